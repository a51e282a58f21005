/*
 * Keeps the last check result per engine in a map, plus a list of ids that records the order in
 * which engines first appeared. Load fills both from an ini-style file with one [E<id>] section
 * per engine. Save writes them back in that order, and setResult and remove keep map and list in
 * step.
 */
#include "HealthStore.h"

#include "core/AppEnvironment.h"
#include "core/clsInifile.h"

#include <QFileInfo>

HealthStore::HealthStore(const AppEnvironment &environment) : m_environment(environment) {}

bool HealthStore::Load()
{
    m_results.clear();
    m_order.clear();
    // A missing file is no error: the store stays empty and Load reports success.
    if (!QFileInfo::exists(m_environment.filePath(FileName())))
        return true;
    clsInifile file(m_environment.programFolder(), nullptr);
    if (!file.OpenFile(FileName(), false))
        return false;
    QString header;
    while (file.ReadNextHeader(header)) {
        bool ok = false;
        // The header must be "E" and a number, e.g. E12 gives id 12. A section whose verdict key
        // is unknown is skipped along with bad headers.
        const qint32 id = header.mid(1).toInt(&ok);
        const std::optional<HealthVerdict> verdict = HealthVerdictFromKey(file.ReadValue(QStringLiteral("Verdict"), QString()));
        if (!header.startsWith(QLatin1Char('E')) || !ok || !verdict)
            continue; // a damaged section is passed over
        HealthResult result;
        result.engineId = id;
        result.verdict = *verdict;
        // An unknown page key falls back to Submit, a missing status to 0, and a bad date to a
        // null QDate.
        result.page = PageKindFromKey(file.ReadValue(QStringLiteral("Page"), QString())).value_or(PageKind::Submit);
        result.url = file.ReadValue(QStringLiteral("URL"), QString());
        result.newUrl = file.ReadValue(QStringLiteral("NewURL"), QString());
        result.reason = file.ReadValue(QStringLiteral("Reason"), QString());
        result.httpStatus = file.ReadValue(QStringLiteral("Status"), QStringLiteral("0")).toInt();
        result.checked = QDate::fromString(file.ReadValue(QStringLiteral("Checked"), QString()), Qt::ISODate);
        // A second section for the same id replaces the first one's values but keeps its place in
        // the order.
        setResult(result);
    }
    file.CloseFile();
    return true;
}

bool HealthStore::Save() const
{
    clsInifile file(m_environment.programFolder(), nullptr);
    if (!file.OpenFileWrite(FileName(), false))
        return false;
    bool ok = file.WriteLine(QStringLiteral("* Results of the last address check of each engine."));
    for (const qint32 id : m_order) {
        const HealthResult &r = m_results.value(id);
        // The && chain stops writing after the first failed line, but CloseFile still runs.
        ok = ok && file.WriteLine(QStringLiteral("[E%1]").arg(id));
        ok = ok && file.WriteLine(QStringLiteral("Verdict=") + HealthVerdictKey(r.verdict));
        ok = ok && file.WriteLine(QStringLiteral("Page=") + PageKindInfoOf(r.page).key);
        ok = ok && file.WriteLine(QStringLiteral("URL=") + r.url);
        if (!r.newUrl.isEmpty())
            ok = ok && file.WriteLine(QStringLiteral("NewURL=") + r.newUrl);
        ok = ok && file.WriteLine(QStringLiteral("Reason=") + r.reason);
        ok = ok && file.WriteLine(QStringLiteral("Status=%1").arg(r.httpStatus));
        ok = ok && file.WriteLine(QStringLiteral("Checked=") + r.checked.toString(Qt::ISODate));
    }
    // Closing commits the new file only when every line was written.
    return file.CloseFile() && ok;
}

const HealthResult *HealthStore::result(qint32 engineId) const
{
    const auto it = m_results.constFind(engineId);
    // The pointer points into the map, so a later setResult or remove may leave it dangling.
    return it == m_results.constEnd() ? nullptr : &it.value();
}

void HealthStore::setResult(const HealthResult &result)
{
    // An id keeps its first place; a replaced result does not move in the order.
    if (!m_results.contains(result.engineId))
        m_order.append(result.engineId);
    m_results.insert(result.engineId, result);
}

void HealthStore::remove(qint32 engineId)
{
    if (m_results.remove(engineId))
        m_order.removeOne(engineId);
}

QList<HealthResult> HealthStore::results() const
{
    QList<HealthResult> list;
    list.reserve(m_order.size());
    for (const qint32 id : m_order)
        list.append(m_results.value(id));
    return list;
}
