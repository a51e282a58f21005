#pragma once

#include <QString>

class AppContext;

// The open project. (Minimal for now: change tracking only.)
class clsProject
{
public:
    explicit clsProject(AppContext &context) : m_context(context) {}

    bool IsSaved() const { return m_saved; }
    QString Filename() const { return m_filename; }
    QString FilenameShort() const;

    // Called after every change of project data: a project with a file is
    // written at once, an unnamed one is marked changed unless fNotSaveIfNoname.
    void EnsureSave(bool fNotSaveIfNoname);

private:
    AppContext &m_context;
    QString m_filename;
    bool m_saved = true;
};
