// The address check over 1,000 engines, each on a host name of its own that
// the replaced name lookup sends to one loopback server answering every
// request after 200 ms:
//   health_check_vs_ideal: the whole check's wall time / the time the allowed
//   number of connections needs at best (1,000 x 0.2 s / connections).
//   health_check_longest_tick_vs_50ms: the longest stretch the event loop's
//   thread worked without coming back to a 5 ms timer while the check ran,
//   in thread CPU time, / 50 ms. On a shared machine a gap in wall time also
//   holds the time the thread waited for a processor; that longest wall gap
//   is shown as the counter "longest_wall_gap_ms".
// The goals take the default, one capped GET per page. The run with HEAD
// first (a second request to every live page) shows its ratio as the
// counter "vs_ideal" only.

#include "GoalReport.h"
#include "online/HealthChecker.h"

#include "ScriptedHttpServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

constexpr int kEngines = 1000;
constexpr int kAnswerMs = 200;

void ensureApplication()
{
    static int argc = 1;
    static char name[] = "quillmark-bench";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

const bool kGoalsDeclared = [] {
    GoalReport::instance().requireBenchmark(QStringLiteral("BM_HealthCheck"));
    return true;
}();

// state.range(0): 0 one GET per page (the default), 1 HEAD before GET.
void BM_HealthCheck(benchmark::State &state)
{
    const bool headFirst = state.range(0) != 0;
    ensureApplication();
    const QByteArray page = "<html><head><title>Submit your site</title></head><body><form action=\"/add\">"
                            "<input name=\"url\"><input name=\"title\"><textarea name=\"d\"></textarea></form></body></html>";
    ScriptedHttpServer server([&page](const ScriptedHttpServer::Request &) {
        ScriptedAnswer a = htmlAnswer(page);
        a.delayMs = kAnswerMs;
        return a;
    });
    auto lookup = std::make_shared<TableHostLookup>();
    lookup->addSuffix(QStringLiteral(".test"));
    QList<HealthJob> jobs;
    for (int i = 0; i < kEngines; ++i)
        jobs.append({i + 1, PageKind::Submit, server.url(QStringLiteral("add"), QStringLiteral("e%1.test").arg(i)).toString()});

    for (auto _ : state) {
        HealthOptions options;
        options.headFirst = headFirst;
        HealthChecker checker(lookup, options);
        QEventLoop loop;
        QObject::connect(&checker, &HealthChecker::finished, &loop, &QEventLoop::quit);
        QElapsedTimer tick;
        qint64 longestWallGap = 0;
        double lastCpu = threadCpuMs();
        double longestTick = 0;
        QTimer ticker;
        ticker.setInterval(5);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longestWallGap = qMax(longestWallGap, tick.restart());
            const double cpu = threadCpuMs();
            longestTick = qMax(longestTick, cpu - lastCpu);
            lastCpu = cpu;
        });
        QElapsedTimer clock;
        clock.start();
        tick.start();
        lastCpu = threadCpuMs();
        ticker.start();
        checker.start(jobs);
        loop.exec();
        ticker.stop();
        const double seconds = clock.elapsed() / 1000.0;
        state.SetIterationTime(seconds);
        const double ideal = kEngines * (kAnswerMs / 1000.0) / checker.options().maxConnections;
        if (!headFirst) {
            GoalReport::instance().addRatio(QStringLiteral("health_check_vs_ideal"), seconds, ideal, 1.5);
            GoalReport::instance().addRatio(QStringLiteral("health_check_longest_tick_vs_50ms"), longestTick, 50.0, 1.0);
        }
        state.counters["vs_ideal"] = seconds / ideal;
        state.counters["requests"] = checker.requestCount();
        state.counters["longest_tick_cpu_ms"] = longestTick;
        state.counters["longest_wall_gap_ms"] = double(longestWallGap);
    }
}
BENCHMARK(BM_HealthCheck)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace
