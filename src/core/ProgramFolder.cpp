#include "ProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

QString absoluteClean(const QString &path)
{
    return QDir::cleanPath(QDir(path).absolutePath());
}

bool isWritableDataFolder(const QString &folder)
{
    const QFileInfo data(folder + QStringLiteral("/data"));
    return data.isDir() && data.isWritable();
}

} // namespace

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
        if (it.fileInfo().isDir())
            ok = QDir().mkpath(target) && ok;
        else if (!QFileInfo::exists(target))
            ok = QFile::copy(path, target) && ok;
    }
    return ok;
}

QString installedDataFolder(const QString &executableFolder, const QString &fromExecutable, const QString &configured)
{
    if (!executableFolder.isEmpty() && !fromExecutable.isEmpty()) {
        const QString relative = absoluteClean(executableFolder + QLatin1Char('/') + fromExecutable);
        if (QFileInfo::exists(relative + QStringLiteral("/engines.ini")))
            return relative;
    }
    return configured;
}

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
        if (!QFileInfo::exists(home + QStringLiteral("/data/engines.ini")) && !inputs.installedData.isEmpty())
            copyFolderTree(inputs.installedData, home + QStringLiteral("/data"));
        else if (!inputs.installedData.isEmpty() && QFileInfo::exists(inputs.installedData + QStringLiteral("/help")))
            copyFolderTree(inputs.installedData + QStringLiteral("/help"), home + QStringLiteral("/data/help"));
    }
    // Reports are written to reports/ and the file dialogs start in projects/.
    for (const char *folder : {"data", "reports", "projects"})
        QDir().mkpath(home + QLatin1Char('/') + QLatin1String(folder));
    return home;
}

QString resolveDataFileName(const QString &programFolder, const QString &name)
{
    // A leading backslash marks a name relative to the program folder; a real
    // absolute path is used as it stands.
    if (!name.startsWith(QLatin1Char('\\')) && QDir::isAbsolutePath(name))
        return name;
    QString path = name;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char('/'));
    return programFolder + path;
}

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
