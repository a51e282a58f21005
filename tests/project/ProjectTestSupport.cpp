/*
 * Helpers for the project tests. They add engines to the context's catalogue, put a template
 * fixture in place before a fresh project is opened, and write or read data files line by line
 * through clsInifile.
 */
#include "ProjectTestSupport.h"

#include "DataFileLines.h"
#include "catalogue/EngineCatalogue.h"
#include "core/clsInifile.h"
#include "project/clsProject.h"

namespace ProjectTest {

clsSearchEngine &addEngine(AppContext &context, qint32 id, bool commonLogin)
{
    clsSearchEngine engine = context.catalogue().newEngine();
    engine.SetId(id);
    engine.SetName(QStringLiteral("Engine %1").arg(id));
    engine.SetBaseURL(QStringLiteral("http://e%1.example/").arg(id));
    engine.SetSubmitURL(QStringLiteral("http://e%1.example/add").arg(id));
    clsSearchEngine &added = context.catalogue().append(engine);
    // A plain store here: the login mode is catalogue data, not a project change.
    added.SetDataValue(QStringLiteral("2,0,0,0,0,%1").arg(commonLogin ? 1 : 0));
    return added;
}

clsProject &projectWithTemplate(TestHome &home, const QString &fixture)
{
    // The fixture must be in place before replaceProject, so that the new project is built from
    // it.
    home.addFixture(fixture, QStringLiteral("submitfields.ini"));
    return home.context().replaceProject();
}

bool writeDataFile(const QString &path, const QStringList &lines, bool coded)
{
    clsInifile ini(QString(), nullptr);
    // Stops at the first failed open or write and returns false. Otherwise the result is whether
    // the file closed.
    if (!ini.OpenFileWrite(path, coded))
        return false;
    for (const QString &line : lines)
        if (!ini.WriteLine(line))
            return false;
    return ini.CloseFile();
}

QStringList readDataFile(const QString &path)
{
    clsInifile ini(QString(), nullptr);
    // The single "<not opened>" entry lets a test compare whole lists and still see an open
    // failure in the difference.
    return readAllLines(ini, path, true).value_or(QStringList{QStringLiteral("<not opened>")});
}

QString projectPath(TestHome &home, const QString &name)
{
    return home.path() + QStringLiteral("/projects/") + name;
}

} // namespace ProjectTest
