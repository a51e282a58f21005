/*
 * Decides where the program's working folder lies and keeps its data/ subfolder stocked with
 * installed starter files. resolveProgramFolder picks the folder and creates data/, reports/ and
 * projects/ under it. It then calls addMissingStarterFiles, which copies only the read-only
 * entries that are absent. copyFolderTree does the recursive copy both for first seeding and for
 * this top-up. The remaining functions turn stored data file names and command-line arguments into
 * paths.
 */
#include "ProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

// Makes the path absolute against the current directory and strips ".", ".." and doubled
// separators, so two spellings of one folder compare equal.
QString absoluteClean(const QString &path)
{
    return QDir::cleanPath(QDir(path).absolutePath());
}

// The executable's folder qualifies only when its data/ subfolder exists and is writable; the
// folder itself is not checked.
bool isWritableDataFolder(const QString &folder)
{
    const QFileInfo data(folder + QStringLiteral("/data"));
    return data.isDir() && data.isWritable();
}

// Starter files the program reads but never writes. A folder seeded by an
// older version lacks the newer ones; adding them never touches the user's own
// catalogue, folders or projects, which the program writes.
const char *const kReadOnlyStarterEntries[] = {"guessfill.ini", "submitfields.ini", "startup.htm", "noload.htm",
                                               "startup.bmp",   "about.bmp",        "help",        "images"};

void addMissingStarterFiles(const QString &installedData, const QString &dataFolder)
{
    // Skipped when no installed copy is known, or when it already is the data folder after
    // absoluteClean, since source and target would then be the same files.
    if (installedData.isEmpty() || absoluteClean(installedData) == absoluteClean(dataFolder))
        return;
    for (const char *entry : kReadOnlyStarterEntries) {
        const QString from = installedData + QLatin1Char('/') + QLatin1String(entry);
        const QString to = dataFolder + QLatin1Char('/') + QLatin1String(entry);
        const QFileInfo source(from);
        // Folders are merged entry by entry, so an existing help/ or images/ folder gets only its
        // missing files. A plain file is copied only when the target is absent, so nothing is
        // overwritten.
        if (source.isDir())
            copyFolderTree(from, to);
        else if (source.isFile() && !QFileInfo::exists(to))
            QFile::copy(from, to);
    }
}

} // namespace

// Returns false at once when `from` is missing or `to` cannot be made. Otherwise it walks every
// entry below `from`, hidden ones included, and rebuilds each target from the entry's path
// relative to `from`. A failure does not stop the walk: ok becomes false and stays false. Existing
// target files are skipped and do not count as failures.
bool copyFolderTree(const QString &from, const QString &to)
{
    QDir source(from);
    if (!source.exists() || !QDir().mkpath(to))
        return false;
    bool ok = true;
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + QLatin1Char('/') + source.relativeFilePath(path);
        // Each mkpath or copy is written before `&& ok`, so it still runs after an earlier
        // failure.
        if (it.fileInfo().isDir())
            ok = QDir().mkpath(target) && ok;
        else if (!QFileInfo::exists(target))
            ok = QFile::copy(path, target) && ok;
    }
    return ok;
}

// Prefers the folder derived from the executable, but only when it holds engines.ini. When either
// input is empty or that file is absent, it returns `configured` without checking it.
QString installedDataFolder(const QString &executableFolder, const QString &fromExecutable, const QString &configured)
{
    if (!executableFolder.isEmpty() && !fromExecutable.isEmpty()) {
        const QString relative = absoluteClean(executableFolder + QLatin1Char('/') + fromExecutable);
        if (QFileInfo::exists(relative + QStringLiteral("/engines.ini")))
            return relative;
    }
    return configured;
}

// The precedence is fixed: an explicit argument wins even when its folder has no data/, and only
// the per-user fallback is seeded. Example: with no argument, no environment value and a read-only
// data/ beside the executable, home becomes the per-user folder. Its data/ is then filled from
// installedData when data/engines.ini is missing there.
QString resolveProgramFolder(const ProgramFolderInputs &inputs)
{
    QString home;
    if (!inputs.homeArgument.isEmpty()) {
        home = absoluteClean(inputs.homeArgument);
    } else if (!inputs.homeEnvironment.isEmpty()) {
        home = absoluteClean(inputs.homeEnvironment);
    } else if (!inputs.executableFolder.isEmpty() && isWritableDataFolder(inputs.executableFolder)) {
        home = absoluteClean(inputs.executableFolder);
    } else {
        home = absoluteClean(inputs.userDataFolder);
        // copyFolderTree keeps files already present, so a partly filled folder is completed
        // rather than replaced.
        if (!QFileInfo::exists(home + QStringLiteral("/data/engines.ini")) && !inputs.installedData.isEmpty())
            copyFolderTree(inputs.installedData, home + QStringLiteral("/data"));
    }
    // Reports are written to reports/ and the file dialogs start in projects/.
    for (const char *folder : {"data", "reports", "projects"})
        QDir().mkpath(home + QLatin1Char('/') + QLatin1String(folder));
    // Runs whichever home was chosen, after the loop above has created data/.
    addMissingStarterFiles(inputs.installedData, home + QStringLiteral("/data"));
    return home;
}

QString resolveDataFileName(const QString &programFolder, const QString &name)
{
    // A leading backslash marks a name relative to the program folder; a real
    // absolute path is used as it stands.
    if (!name.startsWith(QLatin1Char('\\')) && QDir::isAbsolutePath(name))
        return name;
    // Backslashes become slashes and a leading slash is added when missing. With folder "/u/q",
    // both "data\x.ini" and "\data\x.ini" give "/u/q/data/x.ini".
    QString path = name;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char('/'));
    return programFolder + path;
}

// Returns the first match in either form, scanning left to right. The separate form takes the next
// argument whatever it looks like. An option written last has no value and is passed over.
// "--homeX" does not match, because '=' must follow the option directly.
QString argumentValue(const QStringList &arguments, const QString &option)
{
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        if (arg == option && i + 1 < arguments.size())
            return arguments.at(i + 1);
        if (arg.startsWith(option + QLatin1Char('=')))
            return arg.mid(option.size() + 1);
    }
    return QString();
}

// Starts at index 1 to skip the program name. Takes the first argument that does not start with
// '-' and ends in .qkp in any letter case, makes it absolute against the current directory and
// gives it native separators.
QString projectFileArgument(const QStringList &arguments)
{
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        if (!arg.startsWith(QLatin1Char('-')) && arg.endsWith(QStringLiteral(".qkp"), Qt::CaseInsensitive))
            return QDir::toNativeSeparators(QFileInfo(arg).absoluteFilePath());
    }
    return QString();
}
