// The engine tree over 20,000 engines in 200 folders (a quarter filtered out
// by status, "Hide empty folders" on, some folders left empty):
//   tree_rebuild_vs_bare_tree: RebuildEngineTree / inserting the same visible
//   items (same texts) into a bare QTreeWidget in one batch, clear included.
// BM_StatusChange times a status set from the context menu on that catalogue:
// status with its date, the named project's save, the rebuild and SaveEngines.

#include "BenchContext.h"
#include "GoalReport.h"
#include "catalogue/EngineCatalogue.h"
#include "project/AppContext.h"
#include "project/clsProject.h"
#include "workspace/tree/EngineTree.h"
#include "workspace/tree/EnginesPane.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kEngines = 20000;
constexpr int kFolders = 200;

const bool kGoalsDeclared = [] {
    GoalReport::instance().declare(QStringLiteral("tree_rebuild_vs_bare_tree"), QStringLiteral("BM_TreeRebuild"),
                                   QStringLiteral("BM_BareTreeInsert"), 2);
    return true;
}();

void ensureApplication()
{
    static int argc = 1;
    static char name[] = "quillmark-bench-gui";
    static char *argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!QCoreApplication::instance())
        new QApplication(argc, argv);
}

// A program folder of its own: the folder file, the catalogue in memory and on
// disk, a named project, and the pane shown once.
struct TreeBench {
    QTemporaryDir dir;
    ScriptedPrompts *prompts = nullptr;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<EnginesPane> pane;
    QStringList visibleTexts;

    TreeBench()
    {
        ensureApplication();
        context = makeBenchContext(dir.path(), &prompts);
        context->settings().setValue(SettingsKeys::BackupProject, QStringLiteral("0"));
        QDir(dir.path()).mkpath(QStringLiteral("data"));

        // 40 top folders with four subfolders each; engines go to the first
        // 180 folders only, so 20 stay empty and "Hide empty folders" has work.
        QRandomGenerator random(4101);
        QList<CatalogueFolder> folders;
        for (int i = 0; i < kFolders; ++i) {
            const qint32 id = 1000 + i;
            const qint32 parent = i % 5 == 0 ? 0 : 1000 + (i / 5) * 5;
            folders.append({id, QStringLiteral("Folder %1").arg(i), parent});
        }
        context->catalogue().SaveFolders(folders);
        EngineCatalogue &catalogue = context->catalogue();
        for (int i = 0; i < kEngines; ++i) {
            clsSearchEngine engine = catalogue.newEngine();
            engine.SetId(i + 1);
            engine.SetName(QStringLiteral("Search engine %1").arg(i + 1));
            engine.SetBaseURL(QStringLiteral("http://engine%1.example/").arg(i + 1));
            engine.SetSubmitURL(QStringLiteral("http://engine%1.example/add").arg(i + 1));
            engine.SetCategory(1000 + qint32(random.bounded(kFolders - 20)));
            engine.SetPriority(qint16(1 + random.bounded(3)));
            catalogue.append(engine);
        }
        catalogue.SaveEngines();
        context->replaceProject();
        clsProject &project = context->project();
        // A quarter of the engines are OK, which the default filters hide.
        for (int i = 0; i < kEngines; ++i)
            catalogue.at(i).RestoreSubmitStatus(i % 4 == 0 ? clsSearchEngine::StatusOK : clsSearchEngine::StatusUnknown,
                                                1, 1, 2026);
        project.SetHideEmptyFolders(true);
        prompts->addFile(dir.filePath(QStringLiteral("site.qkp")));
        project.Save(true, false);

        pane = std::make_unique<EnginesPane>(*context);
        pane->resize(300, 700);
        pane->show();
        pane->ApplyViewSettings();

        const EngineTreeContent content =
            BuildEngineTree(catalogue, catalogue.LoadFolders(), EngineTreeFilters::fromProject(project));
        for (const EngineTreeNode &node : content.nodes)
            visibleTexts << node.text;
    }

    // Runs at exit, after the application's own teardown: widgets and
    // settings are left to the process's end, only the folder is removed.
    ~TreeBench()
    {
        (void)pane.release();
        (void)context.release();
    }
};

TreeBench &bench()
{
    static TreeBench instance;
    return instance;
}

void BM_TreeRebuild(benchmark::State &state)
{
    TreeBench &b = bench();
    for (auto _ : state)
        b.pane->RebuildEngineTree();
    state.counters["nodes"] = double(b.visibleTexts.size());
}
BENCHMARK(BM_TreeRebuild)->Unit(benchmark::kMillisecond);

void BM_BareTreeInsert(benchmark::State &state)
{
    TreeBench &b = bench();
    QTreeWidget tree;
    tree.setHeaderHidden(true);
    tree.resize(300, 700);
    tree.show();
    for (auto _ : state) {
        tree.clear();
        QList<QTreeWidgetItem *> items;
        items.reserve(b.visibleTexts.size());
        for (const QString &text : b.visibleTexts)
            items.append(new QTreeWidgetItem(QStringList(text)));
        tree.addTopLevelItems(items);
    }
}
BENCHMARK(BM_BareTreeInsert)->Unit(benchmark::kMillisecond);

void BM_StatusChange(benchmark::State &state)
{
    TreeBench &b = bench();
    QTreeWidget *tree = b.pane->tree();
    // An engine in view that stays in view: Unknown and Later are both shown.
    QTreeWidgetItem *engine = nullptr;
    for (QTreeWidgetItemIterator it(tree); *it && !engine; ++it)
        if ((*it)->data(0, EnginesPane::TagRole).toInt() > 0)
            engine = *it;
    tree->setCurrentItem(engine);
    int status = clsSearchEngine::StatusLater;
    for (auto _ : state) {
        b.pane->SetSelectedEngineStatus(status);
        status = status == clsSearchEngine::StatusLater ? clsSearchEngine::StatusUnknown : clsSearchEngine::StatusLater;
    }
}
BENCHMARK(BM_StatusChange)->Unit(benchmark::kMillisecond);

} // namespace
