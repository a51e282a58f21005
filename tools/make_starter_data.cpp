// Writes the catalogue a new installation starts with (data/engines.ini and
// data/cat.ini) from the readable table tools/starter_catalogue.tsv, through
// the program's own SaveEngines and SaveFolders.
//
//   make_starter_data <starter_catalogue.tsv> <data folder>

#include "catalogue/EngineCatalogue.h"
#include "project/AppContext.h"
#include "core/Clock.h"
#include "core/ScriptedPrompts.h"
#include "core/SettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <functional>

namespace {

// Rows are only parsed here; buildCatalogue checks ids, parents and engine columns afterwards.
struct Table {
    QList<CatalogueFolder> folders; // in table order
    QList<QStringList> engines;     // the engine rows' columns after "engine"
};

// Returns false so callers can write "return fail(...)" in one step.
bool fail(const QString &message)
{
    std::fprintf(stderr, "make_starter_data: %s\n", qPrintable(message));
    return false;
}

bool readTable(const QString &path, Table &table)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail(QStringLiteral("cannot read %1").arg(path));
    // Every physical line is counted, including blank and # comment lines, so reported numbers
    // match the file.
    int lineNumber = 0;
    while (!file.atEnd()) {
        QString line = QString::fromUtf8(file.readLine());
        // Both line-end characters are stripped in a loop, so CR LF endings leave no stray CR in
        // the last column.
        while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        ++lineNumber;
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList columns = line.split(QLatin1Char('\t'));
        const QString where = QStringLiteral("line %1: ").arg(lineNumber);
        // split always returns at least one element, so at(0) is valid even on a line of one
        // column.
        if (columns.at(0) == QLatin1String("folder") && columns.size() == 4) {
            bool idOk = false, parentOk = false;
            // The struct takes id, name, parent while the table columns run id, parent, name.
            CatalogueFolder folder{columns.at(1).toInt(&idOk), columns.at(3), columns.at(2).toInt(&parentOk)};
            if (!idOk || !parentOk || folder.name.isEmpty())
                return fail(where + QStringLiteral("bad folder row"));
            table.folders.append(folder);
        } else if (columns.at(0) == QLatin1String("engine") && columns.size() == 9) {
            table.engines.append(columns.mid(1));
        } else {
            // Any row of the wrong shape stops the whole read; main then exits with 1 and writes
            // nothing.
            return fail(where + QStringLiteral("expected a folder row of 4 or an engine row of 9 columns"));
        }
    }
    return true;
}

// Depth first from the root, children in table order: the order of the tree
// SaveFolders expects.
QList<CatalogueFolder> treeOrder(const QList<CatalogueFolder> &folders)
{
    QList<CatalogueFolder> ordered;
    // std::function lets the lambda call itself, since it captures itself by reference.
    std::function<void(qint32)> addChildren = [&](qint32 parent) {
        for (const CatalogueFolder &folder : folders) {
            if (folder.parent == parent) {
                ordered.append(folder);
                addChildren(folder.id);
            }
        }
    };
    addChildren(CatalogueFolder::RootId);
    return ordered;
}

bool buildCatalogue(const Table &table, EngineCatalogue &catalogue)
{
    // Every folder must reach the file: ids once each, parents known, no loops.
    QSet<qint32> folderIds;
    for (const CatalogueFolder &folder : table.folders) {
        if (folderIds.contains(folder.id))
            return fail(QStringLiteral("folder %1: id used twice").arg(folder.id));
        folderIds.insert(folder.id);
    }
    for (const CatalogueFolder &folder : table.folders)
        if (folder.parent != CatalogueFolder::RootId && !folderIds.contains(folder.parent))
            return fail(QStringLiteral("folder %1: unknown parent").arg(folder.id));
    if (treeOrder(table.folders).size() != table.folders.size())
        return fail(QStringLiteral("folders in a loop"));
    // Priority columns must match the PriorityString text exactly, from PriorityLow through
    // PriorityHigh.
    QHash<QString, qint16> priorities;
    for (qint16 priority = clsSearchEngine::PriorityLow; priority <= clsSearchEngine::PriorityHigh; ++priority)
        priorities.insert(clsSearchEngine::PriorityString(priority), priority);
    for (const QStringList &row : table.engines) {
        bool idOk = false, folderOk = false;
        clsSearchEngine engine = catalogue.newEngine();
        engine.SetId(row.at(0).toInt(&idOk));
        engine.SetCategory(row.at(1).toInt(&folderOk));
        const QString where = QStringLiteral("engine %1: ").arg(row.at(0));
        // FindEngineById sees only engines already appended, so a repeated id is caught at its
        // second row.
        if (!idOk || catalogue.FindEngineById(engine.id()))
            return fail(where + QStringLiteral("id missing or used twice"));
        if (!folderOk || !folderIds.contains(engine.Category()))
            return fail(where + QStringLiteral("unknown folder"));
        // The paid column must be exactly "yes" or "no", with no other spelling accepted.
        if (!priorities.contains(row.at(2)) || (row.at(3) != QLatin1String("yes") && row.at(3) != QLatin1String("no")))
            return fail(where + QStringLiteral("bad priority or paid column"));
        engine.SetPriority(priorities.value(row.at(2)));
        engine.SetPaidSubmission(row.at(3) == QLatin1String("yes"));
        engine.SetName(row.at(4));
        engine.SetBaseURL(row.at(5));
        // As the program itself would hold it after loading: no submit page means the home page.
        engine.SetSubmitURL(row.at(6).isEmpty() ? row.at(5) : row.at(6));
        engine.SetNote(row.at(7));
        // An engine in folder 0 is written disabled, and every other engine enabled.
        engine.SetEnabled(engine.Category() != 0);
        // The check runs after the submit fallback, so the home address is what is checked when
        // the submit column is empty. Empty addresses are skipped here; an empty home page is
        // caught just below.
        for (const QString &url : {engine.BaseURL(), engine.SubmitURL()})
            if (!url.isEmpty() && !url.startsWith(QLatin1String("https://")))
                return fail(where + QStringLiteral("addresses must be https"));
        if (engine.Name().isEmpty() || engine.BaseURL().isEmpty())
            return fail(where + QStringLiteral("name and home page are needed"));
        // Engines are appended only once every check has passed. Earlier engines stay in the
        // catalogue on a later failure, but main then exits without writing.
        catalogue.append(engine);
    }
    return true;
}

} // namespace

// Exit codes: 2 for wrong usage, 1 for a table, catalogue or write failure, 0 once both files are
// written.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // arguments() includes the program name, hence three entries for two parameters.
    if (args.size() != 3) {
        fail(QStringLiteral("usage: make_starter_data <starter_catalogue.tsv> <data folder>"));
        return 2;
    }
    Table table;
    if (!readTable(args.at(1), table))
        return 1;

    // A context of its own: a throw-away settings file, never the user's.
    QTemporaryDir scratch;
    auto prompts = std::make_unique<ScriptedPrompts>();
    // The raw pointer is kept before ownership moves into the context, so the questions it
    // recorded can still be read after saving.
    ScriptedPrompts *asked = prompts.get();
    AppContext context(scratch.path(), std::make_unique<SettingsStore>(scratch.filePath(QStringLiteral("settings.ini"))),
                       std::move(prompts), std::make_unique<SystemClock>());
    EngineCatalogue &catalogue = context.catalogue();
    if (!buildCatalogue(table, catalogue))
        return 1;

    const QDir out(args.at(2));
    // The && means cat.ini is not attempted when engines.ini fails. Folders are passed in tree
    // order.
    const bool written = catalogue.SaveEnginesTo(out.absoluteFilePath(QStringLiteral("engines.ini"))) &&
                         catalogue.SaveFoldersTo(out.absoluteFilePath(QStringLiteral("cat.ini")), treeOrder(table.folders));
    // Every question the saving asked through the prompts is printed to stderr. The questions
    // alone do not change the exit code; only a failed write does.
    for (const ScriptedPrompts::Asked &question : asked->asked())
        fail(question.text);
    if (!written)
        return 1;
    std::printf("%d engines in %d folders written to %s\n", catalogue.count(), int(table.folders.size()),
                qPrintable(out.absolutePath()));
    return 0;
}
