// The page snapshot on a real browser: a generated page of 2,000 form
// controls in 20 forms that stands still, and one of 20,000 controls whose
// script renames a control every 100 ms, so every read gets a new answer.
// Per call: the round trip (wall time) and the time the UI thread spends on
// it (its CPU time from the call to the parsed snapshot: building the call,
// receiving the answer, parsing it). The goals compare the UI thread's share
// with the 100 ms tick of the tab monitor.
#include "GoalReport.h"
#include "workspace/browser/BrowserHost.h"
#include "workspace/browser/BrowserHostProfile.h"
#include "workspace/browser/PageReadPacer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

namespace {

// A page of `forms` forms of `controls` controls each.
struct PageShape {
    const char *file;
    int forms;
    int controls;
    // A script renames one control every 100 ms.
    bool changing;
    int elements() const { return forms * controls; }
};

constexpr PageShape kStill{"big.htm", 20, 100, false};
constexpr PageShape kChanging{"changing.htm", 20, 1000, true};

double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The renaming changes what the page answers without changing what it shows.
const char kRenamingScript[] = R"(<script>
let tick = 0;
setInterval(() => {
  const inputs = document.getElementsByTagName('input');
  const input = inputs[tick % inputs.length];
  input.name = input.name.split('~')[0] + '~' + (++tick);
}, 100);
</script>
)";

QByteArray generatedPage(const PageShape &shape)
{
    QRandomGenerator random(20240601);
    QByteArray html = "<html><head><title>Big form</title></head><body>\n";
    const char *kinds[] = {"<input type=\"text\" name=\"%1\">", "<input type=\"password\" name=\"%1\">",
                           "<textarea name=\"%1\"></textarea>", "<select name=\"%1\"><option>a</option></select>",
                           "<input type=\"checkbox\" name=\"%1\">", "<input type=\"hidden\" name=\"%1\">"};
    for (int f = 0; f < shape.forms; ++f) {
        html += QStringLiteral("<form name=\"form%1\" id=\"f%1\">\n").arg(f).toUtf8();
        for (int c = 0; c < shape.controls; ++c) {
            const char *kind = kinds[random.bounded(6)];
            html += QStringLiteral("<label>Field %1</label> ").arg(c).toUtf8()
                + QString::fromLatin1(kind).arg(QStringLiteral("f%1_field%2").arg(f).arg(c)).toUtf8() + "<br>\n";
        }
        html += "</form>\n";
    }
    if (shape.changing)
        html += kRenamingScript;
    return html + "</body></html>\n";
}

void makeApplication()
{
    static int argc = 1;
    static char name[] = "quillmark-bench-browser";
    static char *argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (!QCoreApplication::instance())
        new QApplication(argc, argv);
}

// One browser per page for the whole run, created on first use (after the application).
struct BrowserFixture {
    QTemporaryDir folder;
    std::unique_ptr<QWebEngineProfile> profile;
    std::unique_ptr<BrowserHost> host;
    bool ready = false;

    explicit BrowserFixture(const PageShape &shape)
    {
        makeApplication();
        QFile page(folder.filePath(QString::fromLatin1(shape.file)));
        if (!page.open(QIODevice::WriteOnly) || page.write(generatedPage(shape)) < 0)
            return;
        page.close();
        profile = BrowserHostProfile::create(QString());
        host = std::make_unique<BrowserHost>(profile.get(), 1);
        QEventLoop loop;
        bool loaded = false;
        QObject::connect(host->view()->page(), &QWebEnginePage::loadFinished, &loop, [&](bool ok) {
            loaded = ok;
            loop.quit();
        });
        host->Navigate(page.fileName());
        loop.exec();
        ready = loaded;
    }
    ~BrowserFixture()
    {
        host.reset();
        profile.reset();
    }
};

BrowserFixture &fixture(const PageShape &shape)
{
    static BrowserFixture still(kStill);
    if (!shape.changing)
        return still;
    static BrowserFixture changing(kChanging);
    return changing;
}

// Reads the page `state.iterations()` times; adds the UI thread's share of
// a tick per read to the goal `goal`.
void measureRoundTrips(benchmark::State &state, const PageShape &shape, const QString &goal)
{
    BrowserFixture &browser = fixture(shape);
    if (!browser.ready) {
        state.SkipWithError("the generated page did not load");
        return;
    }
    double uiSeconds = 0;
    double wallSeconds = 0;
    int elements = 0;
    int changed = 0;
    QString last;
    for (auto _ : state) {
        if (shape.changing) {
            // A tick's time for the page to change before it is read again.
            QEventLoop pause;
            QTimer::singleShot(100, &pause, &QEventLoop::quit);
            pause.exec();
        }
        QElapsedTimer wall;
        wall.start();
        const double cpuStart = threadCpuSeconds();
        bool done = false;
        browser.host->Document([&](std::optional<DocumentSnapshot> snapshot) {
            elements = snapshot ? int(snapshot->top()->elements.size()) : 0;
            if (snapshot && !snapshot->top()->elements.isEmpty()) {
                // The renamed control is one of many: the names tell the answers apart.
                QString names;
                for (const SnapshotElement &element : snapshot->top()->elements)
                    if (element.name.contains(QLatin1Char('~')))
                        names += element.name;
                changed += names != last;
                last = names;
            }
            done = true;
        });
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        uiSeconds += threadCpuSeconds() - cpuStart;
        const double seconds = double(wall.nsecsElapsed()) / 1e9;
        wallSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    if (elements != shape.elements()) {
        state.SkipWithError("the snapshot missed controls");
        return;
    }
    if (shape.changing && changed < state.iterations()) {
        state.SkipWithError("the page did not change between reads");
        return;
    }
    const double calls = double(state.iterations());
    state.counters["ui_ms"] = uiSeconds / calls * 1000.0;
    state.counters["roundtrip_ms"] = wallSeconds / calls * 1000.0;
    state.counters["elements"] = elements;
    if (!goal.isEmpty())
        GoalReport::instance().addRatio(goal, uiSeconds / calls, 0.100, 0.05);
}

void BM_SnapshotRoundTrip(benchmark::State &state)
{
    measureRoundTrips(state, kStill, QStringLiteral("snapshot_ui_share_of_tick"));
}
BENCHMARK(BM_SnapshotRoundTrip)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// A page of 20,000 controls that changes between any two reads: what one
// read costs (no goal: the program paces such reads, measured below).
void BM_SnapshotRoundTripChanging20000(benchmark::State &state)
{
    measureRoundTrips(state, kChanging, QString());
}
BENCHMARK(BM_SnapshotRoundTripChanging20000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The same page read as the auto-fill check reads it: at every 100 ms tick
// when the pacer allows and no read is under way, for 10 s. The goal is the
// UI thread's CPU time per tick against the tick.
void BM_PacedReadsChanging20000(benchmark::State &state)
{
    BrowserFixture &browser = fixture(kChanging);
    if (!browser.ready) {
        state.SkipWithError("the generated page did not load");
        return;
    }
    constexpr int kTicks = 100;
    double uiSeconds = 0;
    int reads = 0;
    for (auto _ : state) {
        PageReadPacer pacer;
        bool reading = false;
        int ticks = 0;
        QEventLoop loop;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
            if (++ticks > kTicks) {
                loop.quit();
                return;
            }
            if (reading || !pacer.mayRead())
                return;
            reading = true;
            pacer.readStarted();
            browser.host->Document([&](std::optional<DocumentSnapshot>) {
                reading = false;
                pacer.readFinished();
                ++reads;
            });
        });
        QElapsedTimer wall;
        wall.start();
        const double cpuStart = threadCpuSeconds();
        tick.start(100);
        loop.exec();
        uiSeconds += threadCpuSeconds() - cpuStart;
        // Let a read still under way finish outside the measured time.
        while (reading)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.SetIterationTime(double(wall.nsecsElapsed()) / 1e9);
    }
    const double ticks = double(state.iterations()) * kTicks;
    state.counters["reads_per_s"] = reads / (ticks / 10.0);
    state.counters["ui_ms_per_tick"] = uiSeconds / ticks * 1000.0;
    GoalReport::instance().addRatio(QStringLiteral("snapshot_ui_share_of_tick_changing_20000"), uiSeconds / ticks, 0.100,
                                    0.05);
}
BENCHMARK(BM_PacedReadsChanging20000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The parse alone, on the answer the page gave: the share of the UI time that is ours.
void BM_SnapshotParse(benchmark::State &state)
{
    BrowserFixture &browser = fixture(kStill);
    if (!browser.ready) {
        state.SkipWithError("the generated page did not load");
        return;
    }
    QVariant reply;
    bool done = false;
    browser.host->view()->page()->runJavaScript(
        QStringLiteral("1"), [&](const QVariant &) { done = true; });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    done = false;
    browser.host->Document([&](std::optional<DocumentSnapshot> snapshot) {
        if (snapshot)
            reply = QString::fromUtf8(snapshot->toJson());
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const QString text = reply.toString();
    for (auto _ : state)
        benchmark::DoNotOptimize(DocumentSnapshot::fromJson(text));
    state.counters["bytes"] = text.toUtf8().size();
}
BENCHMARK(BM_SnapshotParse)->Unit(benchmark::kMillisecond);

const bool registered = [] {
    GoalReport::instance().requireBenchmark(QStringLiteral("BM_SnapshotRoundTrip"));
    GoalReport::instance().requireBenchmark(QStringLiteral("BM_PacedReadsChanging20000"));
    return true;
}();

} // namespace
