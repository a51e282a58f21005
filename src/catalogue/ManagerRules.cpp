/*
 * Picks the engines the manager lists for a folder, writes its quick-view text and chooses the id
 * of a new folder. The engine list is collected through forEachEngine and then sorted.
 */
#include "ManagerRules.h"

#include "catalogue/EngineCatalogue.h"
#include "catalogue/clsSearchEngine.h"

#include <algorithm>

QList<const clsSearchEngine *> ManagerEngines(const EngineCatalogue &catalogue, qint32 folder)
{
    QList<const clsSearchEngine *> engines;
    catalogue.forEachEngine([&](const clsSearchEngine &engine) {
        // Folder 0 takes every disabled engine whatever its category; any other folder takes only
        // enabled engines in it.
        if (folder == 0 ? !engine.Enabled() : (engine.Category() == folder && engine.Enabled()))
            engines.append(&engine);
    });
    // The stable sort keeps the visiting order among names that are equal when case is ignored.
    std::stable_sort(engines.begin(), engines.end(), [](const clsSearchEngine *a, const clsSearchEngine *b) {
        return a->Name().compare(b->Name(), Qt::CaseInsensitive) < 0;
    });
    return engines;
}

QString QuickViewText(const clsSearchEngine &engine)
{
    const QString end = QStringLiteral("\r\n");
    return engine.Name() + end + QStringLiteral("[ ") + engine.BaseURL() + QStringLiteral(" ] ") + end +
           QStringLiteral("Priority: ") + engine.PriorityString() + end + QStringLiteral("Paid submission: ") +
           (engine.PaidSubmission() ? QStringLiteral("Yes") : QStringLiteral("No")) + end + end +
           QStringLiteral("User notes: ") + end + engine.Note() + end;
}

qint32 NewFolderId(const QList<qint32> &ids)
{
    qint64 largest = EngineCatalogue::FirstOwnId;
    for (qint32 id : ids)
        largest = qMax<qint64>(largest, id);
    // 64-bit arithmetic keeps largest + 1 from overflowing, and the result is capped at the qint32
    // maximum.
    return qint32(qMin<qint64>(largest + 1, std::numeric_limits<qint32>::max()));
}
