#pragma once

#include <QString>
#include <QStringList>

// Where the program's data/, reports/ and projects/ live.
struct ProgramFolderInputs {
    QString homeArgument;      // --home DIR
    QString homeEnvironment;   // QUILLMARK_HOME
    QString executableFolder;  // the folder of the running program
    QString userDataFolder;    // per-user data folder
    QString installedData;     // installed copy of data/ used to seed the per-user folder
};

// Picks the program folder: --home, then QUILLMARK_HOME, then the executable's
// folder when it holds a writable data/, else the per-user folder, which is
// seeded from the installed data on first use. Whichever folder it is, the
// installed starter files the program only reads (guess words, field template,
// help pages, pictures) are added where missing, so a folder seeded by an older
// version still has them; files already there are kept. Returns an absolute path.
QString resolveProgramFolder(const ProgramFolderInputs &inputs);

// The installed copy of data/: found from the running program's folder
// (`fromExecutable`, "../share/quillmark/data" for a standard install), so an
// installation moved to another prefix still finds it; else `configured`, the
// place the build was set up to install to.
QString installedDataFolder(const QString &executableFolder, const QString &fromExecutable, const QString &configured);

// Copies the folder tree `from` into `to`, leaving files that already exist.
bool copyFolderTree(const QString &from, const QString &to);

// "\data\engines.ini" -> <programFolder>/data/engines.ini; absolute paths unchanged.
QString resolveDataFileName(const QString &programFolder, const QString &name);

// The value of "--home DIR" or "--home=DIR" in `arguments`, else "".
QString argumentValue(const QStringList &arguments, const QString &option);
// The project file named on the command line ("site.qkp", made absolute), or "".
QString projectFileArgument(const QStringList &arguments);
