// A text import of 10,000 pasted addresses (1,000 of them duplicates of
// catalogue engines) into the generated 20,000-engine catalogue, against one
// LoadEngines of that catalogue in the same run:
//   import_10k_vs_load_engines: ImportText / LoadEngines

#include "BenchContext.h"
#include "CatalogueFileGenerator.h"
#include "GoalReport.h"

#include "catalogue/CatalogueImport.h"
#include "catalogue/EngineCatalogue.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Registers a goal that compares BM_ImportText10k with BM_LoadEngines. The lambda runs during
// static initialization, so the goal exists before any benchmark reports its time.
const bool goalsDeclared = [] {
    GoalReport::instance().declare(QStringLiteral("import_10k_vs_load_engines"), QStringLiteral("BM_ImportText10k"),
                                   QStringLiteral("BM_LoadEngines"), 3);
    return true;
}();

constexpr int kEngines = 20000;
constexpr int kPasted = 10000;
constexpr int kDuplicates = 1000;

struct ImportBench {
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;
    QString enginesFile;
    QString text;
    bool ready = false;

    ImportBench()
    {
        context = makeBenchContext(dir.path());
        enginesFile = dir.filePath(QStringLiteral("engines.ini"));
        EngineCatalogue &catalogue = context->catalogue();
        ready = writeCatalogueFile(enginesFile, {kEngines}) && catalogue.LoadEnginesFrom(enginesFile) &&
                catalogue.count() == kEngines;
        // Pasted as a user would: one address a line, every 10th the home page
        // host of a catalogue engine.
        QStringList lines;
        int duplicates = 0;
        for (int i = 0; i < kPasted; ++i) {
            // With 10,000 lines and 1,000 duplicates, every 10th line (0, 10, ..., 9990) is a
            // duplicate, which gives exactly 1,000 of them. The n-th duplicate takes catalogue
            // engine n × 20 (0, 20, ..., 19980), so the picks spread over all 20,000 engines.
            if (i % (kPasted / kDuplicates) == 0 && duplicates < kDuplicates)
                lines << catalogue.at(duplicates++ * (kEngines / kDuplicates)).BaseURL() + QStringLiteral("submit.php");
            else
                lines << QStringLiteral("http://www.pasted%1.example/add_url.html").arg(i);
        }
        text = lines.join(QLatin1Char('\n'));
    }
};

void BM_ImportText10k(benchmark::State &state)
{
    static ImportBench b;
    if (!b.ready) {
        state.SkipWithError("the generated catalogue did not load whole");
        return;
    }
    // This catalogue belongs to the benchmark but uses the shared context. It is reloaded untimed
    // before each import, so every iteration imports into the same 20,000 engines and not into the
    // previous iteration's result.
    EngineCatalogue catalogue(*b.context);
    ImportCounters counters;
    for (auto _ : state) {
        state.PauseTiming();
        catalogue.LoadEnginesFrom(b.enginesFile);
        // The setting is emptied together with the reload, outside the timed part, so each import
        // starts from the same stored value.
        b.context->settings().setValue(SettingsKeys::LastEngineID, QString());
        state.ResumeTiming();
        int steps = 0;
        counters = ImportText(catalogue, b.text, 5, [&steps](const ImportCounters &, const QString &) { ++steps; });
        benchmark::DoNotOptimize(steps);
    }
    // Only the last iteration's counts are checked: 9,000 new addresses and 1,000 duplicates. A
    // mismatch marks the run as an error after it has already been timed.
    if (counters.imported != kPasted - kDuplicates || counters.duplicates != kDuplicates)
        state.SkipWithError("the import did not give the expected counts");
}
BENCHMARK(BM_ImportText10k)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace
