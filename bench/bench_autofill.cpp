// The auto-fill check that runs on every 100 ms tick, for an engine with 50
// macros on a page of 2,000 form controls: what the user-interface thread does
// with the page's answer (read the snapshot, look for a fitting macro).
//   find_macro_ui_share_of_tick: that time per tick of a shown page / the 100 ms tick
// The table also shows a tick whose answer changed and is read in full.

#include "BenchContext.h"
#include "GoalReport.h"
#include "catalogue/clsSearchEngine.h"
#include "project/AppContext.h"
#include "workspace/autofill/AutoFillMacroFinder.h"
#include "workspace/browser/DocumentSnapshot.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

constexpr int kElements = 2000;
constexpr int kMacros = 50;
constexpr double kTickSeconds = 0.1;

QString word(QRandomGenerator &random, int length)
{
    QString text;
    for (int i = 0; i < length; ++i)
        text.append(QChar(u'a' + int(random.bounded(26))));
    return text;
}

// A seeded page: a search form, a login form, a large submit form "addurl"
// and loose controls after it; 2,000 controls in all.
DocumentSnapshot makePage(QRandomGenerator &random, QStringList &submitNames)
{
    DocumentSnapshot page;
    page.url = QStringLiteral("https://www.example.com/submit.php?lang=en");
    SnapshotDocument top;
    top.url = page.url;
    top.readable = true;
    const struct {
        const char *name;
        int size;
    } forms[] = {{"search", 20}, {"login", 30}, {"addurl", kElements - 100}};
    static const char *const types[] = {"text", "text", "password", "textarea", "hidden", "submit", "checkbox"};
    int ref = 0;
    auto addElement = [&](int form, int position) {
        SnapshotElement element;
        element.ref = QStringLiteral("e%1").arg(++ref);
        element.name = word(random, 4 + int(random.bounded(8)));
        element.type = QString::fromLatin1(types[random.bounded(7)]);
        element.tag = element.type == QLatin1String("textarea") ? QStringLiteral("TEXTAREA") : QStringLiteral("INPUT");
        element.form = form;
        element.formPosition = position;
        top.elements.append(element);
        return int(top.elements.size()) - 1;
    };
    for (const auto &f : forms) {
        SnapshotForm form;
        form.name = QString::fromLatin1(f.name);
        form.length = f.size;
        const int index = int(top.forms.size());
        for (int p = 0; p < f.size; ++p)
            form.elements.append(addElement(index, p));
        top.forms.append(form);
    }
    for (int i : top.forms.last().elements)
        submitNames << top.elements[i].name;
    while (top.elements.size() < kElements)
        addElement(-1, -1);
    page.documents.append(top);
    return page;
}

// The worst case for the check: every macro names the submit form by name,
// position and length, so each is tested field by field, and each lacks one
// field of the page, so none fits and all 50 are tested on every tick.
void addMacros(clsSearchEngine &engine, QRandomGenerator &random, const QStringList &submitNames)
{
    for (int m = 0; m < kMacros; ++m) {
        clsMacro macro;
        macro.Name = QStringLiteral("Form %1").arg(m);
        macro.URL = QStringLiteral("https://www.example.com/other%1.php").arg(m);
        macro.FormName = QStringLiteral("ADDURL");
        macro.FormOrder = 2;
        macro.FormLength = qint16(kElements - 100);
        for (int p = 0; p < 12; ++p)
            macro.SetNameValue(submitNames.at(int(random.bounded(submitNames.size()))), QStringLiteral("F%1").arg(p));
        macro.SetNameValue(QStringLiteral("not-on-this-page"), QStringLiteral("URL"));
        engine.MacroAdd(macro);
    }
}

struct AutoFillBench {
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<clsSearchEngine> engine;
    // The page's answer, and the same page with the focus on another control.
    QString reply;
    QString changedReply;

    AutoFillBench()
    {
        context = makeBenchContext(dir.path());
        engine = std::make_unique<clsSearchEngine>(*context);
        QRandomGenerator random(20261213);
        QStringList submitNames;
        DocumentSnapshot page = makePage(random, submitNames);
        addMacros(*engine, random, submitNames);
        reply = QString::fromUtf8(page.toJson());
        page.documents[0].focused = 60;
        changedReply = QString::fromUtf8(page.toJson());
    }
};

AutoFillBench &bench()
{
    static AutoFillBench instance;
    return instance;
}

// Ticks of the check: each gets the browser's answer as a string of its own.
// With `changing`, every answer differs from the one before (the user moves
// through the form), so each is read in full; otherwise the page stands still.
double runTicks(benchmark::State &state, bool changing)
{
    AutoFillBench &b = bench();
    AutoFillMacroFinder finder;
    std::chrono::steady_clock::duration total{};
    int found = -1;
    qint64 tick = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QString answer = changing && (tick++ % 2) ? b.changedReply : b.reply;
        answer.detach();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        found = finder.Find(answer, *b.engine);
        total += std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(found);
    }
    if (found != 0)
        state.SkipWithError("a macro fitted where none should");
    const double seconds = std::chrono::duration<double>(total).count() / double(state.iterations());
    state.counters["share_of_tick"] = seconds / kTickSeconds;
    state.counters["reply_kB"] = double(b.reply.size() * 2) / 1024.0;
    return seconds;
}

// A shown page: the answer is the same from tick to tick.
void BM_FindAutoFillMacro_Tick(benchmark::State &state)
{
    const double seconds = runTicks(state, false);
    GoalReport::instance().addRatio(QStringLiteral("find_macro_ui_share_of_tick"), seconds, kTickSeconds, 0.05);
}

// For the table only: a tick whose answer has changed and is read in full.
void BM_FindAutoFillMacro_ChangedPage(benchmark::State &state)
{
    runTicks(state, true);
}

// --goals-only runs what the goal line needs.
const bool registered = [] {
    GoalReport::instance().requireBenchmark(QStringLiteral("BM_FindAutoFillMacro_Tick"));
    return true;
}();

} // namespace

BENCHMARK(BM_FindAutoFillMacro_Tick)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_FindAutoFillMacro_ChangedPage)->Unit(benchmark::kMillisecond)->Iterations(200);
