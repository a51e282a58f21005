/*
 * Writes and reads the per-project lines of every catalogue engine. Saving replays the lines an
 * engine captured at its last successful write when the file's coding is unchanged, and otherwise
 * writes and captures them afresh. Loading hands each section line to ProjectEngineLines and lets
 * it finish the engines the file left out.
 */
#include "EngineProjectData.h"

#include "project/ProjectEngineLines.h"
#include "catalogue/EngineCatalogue.h"
#include "core/Clock.h"
#include "core/clsInifile.h"

#include <QDate>

namespace {
bool writeEngineLines(clsInifile &ini, const clsSearchEngine &engine)
{
    // Written in parts: a project over a large catalogue has tens of thousands of these lines.
    const clsInifile::Number id(engine.id());
    bool ok = ini.WriteLine({u"E", id, u"_s=", clsInifile::Number(engine.SubmitStatus()), u",",
                             clsInifile::Number(engine.SubmitDay()), u"/", clsInifile::Number(engine.SubmitMonth()),
                             u"/", clsInifile::Number(engine.SubmitYear())});
    // Each later write runs only while the earlier ones succeeded, so the first failure stops the
    // engine's remaining lines.
    ok = ok && ini.WriteLine({u"E", id, u"_n=", engine.ProjectNote()});
    // An engine with CommonLogin set writes no _u and _p lines.
    if (ok && !engine.CommonLogin()) {
        ok = ini.WriteLine({u"E", id, u"_u=", engine.Username()});
        ok = ok && ini.WriteLine({u"E", id, u"_p=", engine.Password()});
    }
    return ok;
}
} // namespace

// The project is rewritten after every change, usually of one engine: the
// others write their lines of the last save again.
bool saveEngineToProject(clsInifile &ini, const clsSearchEngine &engine)
{
    const StoredLines &stored = engine.StoredProjectLines();
    // Captured lines are replayed only when they were written under the coding the file uses now;
    // otherwise they are written and captured again.
    if (!stored.isNull() && stored.coded == ini.Coded())
        return ini.WriteCaptured(stored);
    ini.BeginCapture();
    const bool ok = writeEngineLines(ini, engine);
    StoredLines lines = ini.EndCapture();
    // A capture from a failed write is dropped, so the next save writes that engine afresh.
    if (ok)
        engine.KeepStoredProjectLines(std::move(lines));
    return ok;
}

bool saveEnginesToProject(clsInifile &ini, const EngineCatalogue &catalogue)
{
    bool ok = true;
    // After the first failure the remaining engines are passed over and false is returned.
    catalogue.forEachEngine([&](const clsSearchEngine &engine) { ok = ok && saveEngineToProject(ini, engine); });
    return ok;
}

void loadEnginesFromProject(clsInifile &ini, EngineCatalogue &catalogue, const QDate &today)
{
    ProjectEngineLines lines(catalogue, today);
    QByteArray line;
    while (ini.ReadSectionLine(line))
        lines.take(line);
    lines.finish();
}

void resetEngineStatuses(EngineCatalogue &catalogue, const QDate &today)
{
    const qint16 day = qint16(today.day());
    const qint16 month = qint16(today.month());
    const qint16 year = qint16(today.year());
    catalogue.forEachEngine([&](clsSearchEngine &engine) {
        engine.RestoreSubmitStatus(clsSearchEngine::StatusUnknown, day, month, year);
    });
}

void CatalogueProjectEngines::reset()
{
    // The date comes from the clock when the call runs, not when this object was built.
    resetEngineStatuses(m_catalogue, m_clock.today());
}

void CatalogueProjectEngines::read(clsInifile &ini)
{
    loadEnginesFromProject(ini, m_catalogue, m_clock.today());
}

bool CatalogueProjectEngines::write(clsInifile &ini) const
{
    return saveEnginesToProject(ini, m_catalogue);
}
