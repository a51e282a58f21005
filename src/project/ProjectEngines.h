#pragma once

class clsInifile;

// What a project needs of the engines: the reset a new project starts from
// and the engines' lines in its file. The project reaches the engines only
// through this, so it never holds the catalogue.
class ProjectEngines
{
public:
    virtual ~ProjectEngines() = default;
    // Every engine to status Unknown dated today.
    virtual void reset() = 0;
    // Resets the engines, then reads their lines from the rest of the section
    // `ini` stands in.
    virtual void read(clsInifile &ini) = 0;
    // Writes every engine's lines; false when a write fails.
    virtual bool write(clsInifile &ini) const = 0;
};
