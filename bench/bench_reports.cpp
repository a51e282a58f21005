// The submission report of the generated 20,000-engine catalogue (statuses
// and dates of every kind set), against one SaveEngines of the same catalogue
// in the same run:
//   report_vs_save_engines: writing the submission report / BM_SaveEngines

#include "BenchContext.h"
#include "CatalogueFileGenerator.h"
#include "GoalReport.h"

#include "catalogue/EngineCatalogue.h"
#include "reports/SubmissionReports.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kEngines = 20000;

// Compares the time of writing the submission report with the time of BM_SaveEngines. The last
// argument is the bound handed to the goal.
const bool kGoalsDeclared = [] {
    GoalReport::instance().declare(QStringLiteral("report_vs_save_engines"), QStringLiteral("BM_SubmissionReport"),
                                   QStringLiteral("BM_SaveEngines"), 1.5);
    return true;
}();

struct ReportBench {
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;
    bool ready = false;

    ReportBench()
    {
        context = makeBenchContext(dir.path());
        const QString enginesFile = dir.filePath(QStringLiteral("engines.ini"));
        ready = writeCatalogueFile(enginesFile, {kEngines}) && context->catalogue().LoadEnginesFrom(enginesFile) &&
                context->catalogue().count() == kEngines;
        // Statuses are set after the load, even when ready is false. Example: i = 10 gives status
        // 2, day 11, month 11 and year 0, since every fifth engine (i % 5 == 0) has year 0; i = 13
        // gives status 1, day 14, month 2 and year 2026.
        int i = 0;
        context->catalogue().forEachEngine([&i](clsSearchEngine &engine) {
            const qint16 status = qint16(i % 4);
            engine.RestoreSubmitStatus(status, qint16(1 + i % 28), qint16(1 + i % 12), i % 5 ? 2026 : 0);
            ++i;
        });
    }
};

void BM_SubmissionReport(benchmark::State &state)
{
    static ReportBench b;
    if (!b.ready) {
        state.SkipWithError("the generated catalogue did not load whole");
        return;
    }
    const QString target = b.dir.filePath(QStringLiteral("report.htm"));
    // The loop stops at the first failed write, so later iterations are not timed against a report
    // that was never written.
    for (auto _ : state) {
        if (!writeReport(ReportKind::Submission, b.context->catalogue(), QStringLiteral("site"), b.dir.path(),
                         target)) {
            state.SkipWithError("the report was not written");
            break;
        }
    }
    // Bytes processed are the iteration count times the size of the last report written, which is
    // read once after the loop.
    state.SetBytesProcessed(state.iterations() * QFile(target).size());
}
BENCHMARK(BM_SubmissionReport)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace
