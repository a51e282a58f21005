// The program at rest: the real main window, started as the program starts it
// on a throw-away program folder, with three engine tabs on local form pages
// and the selected one showing a form. After the pages have settled, the CPU
// time of this process and of every process it started (the browser's
// renderers, GPU and utility processes) over 20 s, as a share of one core.
#include "BenchContext.h"
#include "GoalReport.h"
#include "app/StartupRoutine.h"
#include "app/frmMain.h"
#include "catalogue/EngineCatalogue.h"
#include "workspace/browser/BrowserHost.h"
#include "workspace/browser/BrowserTabs.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <memory>
#include <unistd.h>

namespace {

constexpr int kRestMs = 20000;
constexpr int kSettleMs = 5000;

// Runs the event loop for `ms`, as the program's own loop runs at rest.
void restFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until `done` holds or `ms` have passed.
template <typename Predicate>
bool waitFor(Predicate done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        restFor(20);
    return done();
}

// User and system CPU time of the process `root` and all its descendants,
// from /proc, in seconds; `own` gets the root process's share.
double processTreeCpuSeconds(pid_t root, double *own = nullptr)
{
    struct Times {
        pid_t parent = 0;
        qint64 ticks = 0;
    };
    QHash<pid_t, Times> processes;
    QDirIterator proc(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (proc.hasNext()) {
        proc.next();
        bool numeric = false;
        const pid_t pid = proc.fileName().toInt(&numeric);
        if (!numeric)
            continue;
        QFile stat(proc.filePath() + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue; // gone meanwhile
        const QByteArray line = stat.readAll();
        // The command name may hold spaces and parentheses: fields follow the last ')'.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 13)
            continue;
        // After the name: state, ppid, ... utime is the 12th, stime the 13th.
        processes.insert(pid, {pid_t(fields[1].toInt()), fields[11].toLongLong() + fields[12].toLongLong()});
    }
    const double tick = double(sysconf(_SC_CLK_TCK));
    qint64 total = 0;
    for (auto it = processes.cbegin(); it != processes.cend(); ++it) {
        // Walks up to the root; the depth bound guards against a reused pid loop.
        pid_t pid = it.key();
        for (int depth = 0; depth < 64 && pid > 1 && pid != root; ++depth)
            pid = processes.value(pid).parent;
        if (pid == root)
            total += it->ticks;
    }
    if (own)
        *own = double(processes.value(root).ticks) / tick;
    return double(total) / tick;
}

// Copies the repository's data folder: the program folder a fresh installation has.
bool copyFolder(const QString &from, const QString &to)
{
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString target = to + source.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        // Writable, as an installation's data is, and removable afterwards.
        if (!QFile::copy(source, target)
            || !QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup))
            return false;
    }
    return true;
}

struct IdleWindow {
    QTemporaryDir folder;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<frmMain> window;
    bool ready = false;

    IdleWindow()
    {
        static int argc = 1;
        static char name[] = "quillmark-bench-idle";
        static char *argv[] = {name, nullptr};
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        if (!QCoreApplication::instance())
            new QApplication(argc, argv);

        if (!copyFolder(QStringLiteral(QUILLMARK_SOURCE_ROOT "/data"), folder.filePath(QStringLiteral("data"))))
            return;
        context = makeBenchContext(folder.path());
        context->setBrowserStorage(folder.filePath(QStringLiteral("browser")));
        window = StartupRoutine(*context).run();
        window->resize(1100, 750);

        auto *tabs = window->findChild<BrowserTabs *>();
        if (!tabs)
            return;
        // The selected tab, opened last, shows the guess form.
        const char *pages[] = {"forms/submit.htm", "forms/twoforms.htm", "forms/guess.htm"};
        qint32 id = 900001;
        for (const char *page : pages) {
            clsSearchEngine engine = context->catalogue().newEngine();
            engine.SetId(id);
            engine.SetName(QStringLiteral("Form %1").arg(id));
            engine.SetSubmitURL(QStringLiteral(QUILLMARK_FIXTURES "/") + QLatin1String(page));
            context->catalogue().append(engine);
            tabs->openEngineById(id++);
            BrowserHost *browser = tabs->activeBrowser();
            if (!browser || !waitFor([&] { return !browser->Busy() && browser->LocationURL().endsWith(QLatin1String(page)); },
                                     30000))
                return;
        }
        restFor(kSettleMs);
        ready = tabs->count() == 3;
    }
};

IdleWindow &idleWindow()
{
    static IdleWindow instance;
    return instance;
}

void BM_IdleThreeFormTabs(benchmark::State &state)
{
    IdleWindow &idle = idleWindow();
    if (!idle.ready) {
        state.SkipWithError("the main window did not open its three form tabs");
        return;
    }
    BrowserHost *shown = idle.window->findChild<BrowserTabs *>()->activeBrowser();
    const quint64 changesBefore = shown->pageChanges();
    const pid_t self = getpid();
    double cpuSeconds = 0;
    double ownSeconds = 0;
    double wallSeconds = 0;
    for (auto _ : state) {
        double ownStart = 0;
        double ownEnd = 0;
        const double start = processTreeCpuSeconds(self, &ownStart);
        QElapsedTimer wall;
        wall.start();
        restFor(kRestMs);
        const double seconds = double(wall.nsecsElapsed()) / 1e9;
        const double end = processTreeCpuSeconds(self, &ownEnd);
        cpuSeconds += end - start;
        ownSeconds += ownEnd - ownStart;
        wallSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    // A page that does not watch itself is read on every tick.
    state.counters["watched"] = shown->watchesPage();
    state.counters["page_changes"] = double(shown->pageChanges() - changesBefore);
    state.counters["cpu_ms"] = cpuSeconds * 1000.0;
    state.counters["window_ms"] = ownSeconds * 1000.0;
    state.counters["browser_ms"] = (cpuSeconds - ownSeconds) * 1000.0;
    GoalReport::instance().addRatio(QStringLiteral("idle_cpu_share_three_form_tabs"), cpuSeconds, wallSeconds, 0.005);
}
BENCHMARK(BM_IdleThreeFormTabs)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

const bool registered = [] {
    GoalReport::instance().requireBenchmark(QStringLiteral("BM_IdleThreeFormTabs"));
    return true;
}();

} // namespace
