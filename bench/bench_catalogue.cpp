// LoadEngines and SaveEngines on the generated 20,000-engine catalogue (every
// engine with one five-pair macro), each against a peer of the same run:
//   load_engines_vs_qsettings: LoadEngines / QSettings (INI) parsing the same file
//   save_engines_vs_raw_write: SaveEngines after one engine's change / one
//     QSaveFile write of as many bytes

#include "CatalogueFileGenerator.h"
#include "BenchContext.h"
#include "GoalReport.h"

#include "catalogue/EngineCatalogue.h"
#include "project/AppContext.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <memory>

namespace {

const bool goalsDeclared = [] {
    GoalReport &goals = GoalReport::instance();
    goals.declare(QStringLiteral("load_engines_vs_qsettings"), QStringLiteral("BM_LoadEngines"),
                  QStringLiteral("BM_LoadEnginesQSettingsPeer"), 0.33);
    goals.declare(QStringLiteral("save_engines_vs_raw_write"), QStringLiteral("BM_SaveEngines"),
                  QStringLiteral("BM_SaveEnginesRawWritePeer"), 3);
    return true;
}();

constexpr int kEngines = 20000;

// A program folder of its own holding the generated catalogue file, and a
// context whose catalogue has loaded it (what SaveEngines writes).
struct CatalogueBench {
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;
    QString enginesFile;
    bool ready = false;

    CatalogueBench()
    {
        context = makeBenchContext(dir.path());
        enginesFile = dir.filePath(QStringLiteral("engines.ini"));
        ready = writeCatalogueFile(enginesFile, {kEngines}) && context->catalogue().LoadEnginesFrom(enginesFile) &&
                context->catalogue().count() == kEngines;
    }
};

// Both loaders are measured from the state of a fresh start: what the previous
// iteration built is freed, and the allocator tidied, outside the measured time.
void freshHeap()
{
    malloc_trim(0);
}

CatalogueBench &bench(benchmark::State &state)
{
    static CatalogueBench instance;
    if (!instance.ready)
        state.SkipWithError("the generated catalogue did not load whole");
    return instance;
}

void BM_LoadEngines(benchmark::State &state)
{
    CatalogueBench &b = bench(state);
    // As at start-up: an empty catalogue of its own (so the shared one stays
    // as loaded); the one filled before is emptied outside the measured time.
    EngineCatalogue catalogue(*b.context);
    for (auto _ : state) {
        state.PauseTiming();
        catalogue.clear();
        freshHeap();
        state.ResumeTiming();
        catalogue.LoadEnginesFrom(b.enginesFile);
        benchmark::DoNotOptimize(catalogue.count());
    }
    if (catalogue.count() != kEngines)
        state.SkipWithError("the catalogue did not load whole");
    state.SetBytesProcessed(state.iterations() * QFile(b.enginesFile).size());
}
BENCHMARK(BM_LoadEngines)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The peer: QSettings parses the same file; listing the sections makes it
// parse every one of them. (Reading the values as well would only add to it.)
void BM_LoadEnginesQSettingsPeer(benchmark::State &state)
{
    CatalogueBench &b = bench(state);
    std::unique_ptr<QSettings> settings;
    for (auto _ : state) {
        // A new time stamp keeps QSettings from reusing a file it parsed before.
        state.PauseTiming();
        settings.reset();
        freshHeap();
        QFile file(b.enginesFile);
        file.open(QIODevice::ReadWrite);
        file.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
        file.close();
        state.ResumeTiming();

        settings = std::make_unique<QSettings>(b.enginesFile, QSettings::IniFormat);
        if (settings->childGroups().size() != kEngines) {
            state.SkipWithError("QSettings did not find every section");
            break;
        }
    }
}
BENCHMARK(BM_LoadEnginesQSettingsPeer)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// As the program saves: one engine has just changed (its note here), then
// the whole catalogue is rewritten.
void BM_SaveEngines(benchmark::State &state)
{
    CatalogueBench &b = bench(state);
    EngineCatalogue &catalogue = b.context->catalogue();
    const QString target = b.dir.filePath(QStringLiteral("saved.ini"));
    int changed = 0;
    for (auto _ : state) {
        clsSearchEngine &engine = catalogue.at(changed++ % catalogue.count());
        engine.SetNote(engine.Note() + QLatin1Char('.'));
        if (!catalogue.SaveEnginesTo(target)) {
            state.SkipWithError("SaveEngines failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * QFile(target).size());
}
BENCHMARK(BM_SaveEngines)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Not a goal: the first save after loading, when every record is written anew.
void BM_SaveEngines_FirstSave(benchmark::State &state)
{
    CatalogueBench &b = bench(state);
    EngineCatalogue &catalogue = b.context->catalogue();
    const QString target = b.dir.filePath(QStringLiteral("first.ini"));
    for (auto _ : state) {
        state.PauseTiming();
        catalogue.forEachEngine([](clsSearchEngine &engine) { engine.SetName(engine.Name()); });
        state.ResumeTiming();
        if (!catalogue.SaveEnginesTo(target)) {
            state.SkipWithError("SaveEngines failed");
            break;
        }
    }
}
BENCHMARK(BM_SaveEngines_FirstSave)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The peer: as many bytes as SaveEngines writes, to a QSaveFile in one call.
void BM_SaveEnginesRawWritePeer(benchmark::State &state)
{
    CatalogueBench &b = bench(state);
    const QString saved = b.dir.filePath(QStringLiteral("saved.ini"));
    if (!QFile::exists(saved))
        b.context->catalogue().SaveEnginesTo(saved);
    const QByteArray bytes(QFile(saved).size(), 'x');
    const QString target = b.dir.filePath(QStringLiteral("raw.ini"));
    for (auto _ : state) {
        QSaveFile file(target);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
            state.SkipWithError("raw write failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_SaveEnginesRawWritePeer)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace
