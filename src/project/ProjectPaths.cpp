/*
 * Path helpers for project files that treat both '\' and '/' as separators on every platform.
 */
#include "ProjectPaths.h"

#include "core/AppEnvironment.h"

namespace {
qsizetype lastSeparator(const QString &path)
{
    // lastIndexOf gives -1 when the character is absent, so the larger result is the last
    // separator of either kind, or -1 when there is none.
    return qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
}

QString fileNamePart(const QString &path)
{
    return path.mid(lastSeparator(path) + 1);
}
} // namespace

QString projectsFolder(const AppEnvironment &environment)
{
    return environment.programFolder() + QStringLiteral("/projects");
}

bool hasPathSeparator(const QString &path)
{
    return lastSeparator(path) >= 0;
}

QString projectShortName(const QString &path)
{
    const QString name = fileNamePart(path);
    // Only the last dot is cut: "a.b.qkp" gives "a.b", and a name without a dot is returned whole.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 ? name.left(dot) : name;
}

QString withProjectExtension(const QString &path)
{
    // Only the file name part is checked for a dot, so "/my.dir/site" still gets ".qkp"; empty
    // text stays empty.
    if (path.isEmpty() || fileNamePart(path).contains(QLatin1Char('.')))
        return path;
    return path + QStringLiteral(".qkp");
}
