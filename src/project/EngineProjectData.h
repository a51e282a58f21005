#pragma once

class EngineCatalogue;
class clsInifile;
class clsSearchEngine;
class QDate;

// The per-project data of an engine (status with its date, note, and the
// login while CommonLogin is clear) in "[SetupSubmit]" of the project file:
// "E" + id + "_s" = status,day/month/year; "_n" note; "_u", "_p" login.

// Writes the engine's lines; false when a write fails.
bool saveEngineToProject(clsInifile &ini, const clsSearchEngine &engine);
// Reads the engine's lines from the section `ini` stands in. Without a status
// line the engine is left as it is. A damaged status or date piece leaves that
// member as it was (the reset state); the note and login are still read.
void loadEngineFromProject(clsInifile &ini, clsSearchEngine &engine);

// Every engine of the catalogue, in catalogue order.
bool saveEnginesToProject(clsInifile &ini, const EngineCatalogue &catalogue);
void loadEnginesFromProject(clsInifile &ini, EngineCatalogue &catalogue);

// Every engine to status Unknown dated `today`. This is the project's own
// reset, not a change of the open project: it reports to no project, so a
// project being replaced is never rewritten with the reset statuses.
void resetEngineStatuses(EngineCatalogue &catalogue, const QDate &today);
