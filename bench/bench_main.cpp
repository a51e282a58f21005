#include "GoalReport.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The console table as usual, and each benchmark's time for the goal lines.
// Goals use CPU time: every measured task is single-threaded work on a file in
// the page cache, and CPU time does not swing with other load on the machine.
class GoalRecordingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            const double seconds = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            GoalReport::instance().recordTime(QString::fromStdString(run.run_name.function_name), seconds);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char **argv)
{
    // --goals-only: run just the benchmarks the goal lines need.
    std::vector<char *> args;
    std::string filter;
    bool repetitionsGiven = false;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--goals-only") == 0) {
            filter = "--benchmark_filter=" + GoalReport::instance().goalsFilter().toStdString();
            continue;
        }
        repetitionsGiven = repetitionsGiven || std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
        args.push_back(argv[i]);
    }
    if (!filter.empty())
        args.push_back(filter.data());
    // A goal compares two benchmarks of one run. On a shared machine one
    // measurement of each can catch a slow moment for one side only, so each
    // is measured three times, the runs of all benchmarks shuffled together,
    // and the goal lines use the medians.
    static char repetitions[] = "--benchmark_repetitions=3";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    if (!repetitionsGiven) {
        args.push_back(repetitions);
        args.push_back(interleaving);
    }
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    GoalRecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    GoalReport::instance().print();
    return 0;
}
