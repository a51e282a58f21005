// The guess fill on a page of 2,000 form controls in 20 forms, written as
// real forms write them: labels, placeholders, names and ids in several
// languages, e-mail and url inputs, selects, decoys (search, captcha,
// password). Per guess: the window thread's CPU time from the parsed page to
// the proposal (the form that gets the most fields, its writes fitted).
//   guess_ui_share_of_tick: that time / the 100 ms tick
#include "BenchContext.h"
#include "GoalReport.h"
#include "workspace/autofill/GuessFill.h"
#include "workspace/autofill/GuessVocabulary.h"
#include "workspace/browser/DocumentSnapshot.h"

#include <QHash>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

// 20 forms × 100 controls give the 2,000 controls of the page.
constexpr int kForms = 20;
constexpr int kControlsPerForm = 100;
constexpr double kTickSeconds = 0.1;

// CPU time of the calling thread only, so time spent waiting or on other threads does not count.
double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// What a control says about itself: label, placeholder, name, id, type.
struct Control {
    const char *label;
    const char *placeholder;
    // The name also forms the element's id, and it gets a position suffix.
    const char *name;
    const char *type;
};

// Controls as they appear on link directories and submission forms, decoys included.
const Control kControls[] = {
    {"Site title", "", "site_title", "text"},
    {"Site URL", "https://", "url", "url"},
    {"Your e-mail", "", "txtEmail", "email"},
    {"Confirm e-mail", "", "email2", "email"},
    {"Description", "max. 250 characters", "description", "textarea"},
    {"Category", "", "cat_id", "select-one"},
    {"Password", "", "pwd", "password"},
    {"Enter the code shown", "", "captcha", "text"},
    {"Search", "Search...", "q", "search"},
    {"Company name", "", "company", "text"},
    {"Contact person", "", "contactName", "text"},
    {"Phone", "+1 555 0100", "phone", "tel"},
    {"Keywords", "comma separated", "keywords", "text"},
    {"Titel der Webseite", "", "titel", "text"},
    {"Beschreibung", "", "beschreibung", "textarea"},
    {"Adresse du site", "", "adresse_site", "text"},
    {"Nom du site", "", "nom_site", "text"},
    {"Descripción", "", "descripcion", "textarea"},
    {"", "Your name", "author_name", "text"},
    {"", "Short description (max 80 chars)", "short_desc", "text"},
    {"RSS feed", "", "rss", "url"},
    {"City", "", "city", "text"},
    {"Zip code", "", "zip", "text"},
    {"Country", "", "country", "select-one"},
    {"Message", "", "message", "textarea"},
    {"Leave this field empty", "", "hp_field", "text"},
    {"Reciprocal link URL", "", "reciprocal", "url"},
    {"Anchor text", "", "anchor", "text"},
    {"", "", "field_17", "text"},
    {"Subject", "", "subject", "text"},
};

SnapshotElement makeElement(QRandomGenerator &random, int ref, int form, int position)
{
    // Each control is drawn with equal chance from the 30 entries, so a form can hold the same
    // control more than once.
    const Control &control = kControls[random.bounded(int(std::size(kControls)))];
    SnapshotElement element;
    element.ref = QStringLiteral("r:%1").arg(ref);
    // Positions divisible by 7 get the suffix 0: "url" at position 12 becomes "url12", while at
    // positions 0 and 7 it becomes "url0", so names repeat within a form.
    element.name = QString::fromLatin1(control.name) + QString::number(position % 7 ? position : 0);
    // The id is the form number plus the control's name, such as "f3_url", so a control drawn
    // twice in one form gives two elements the same id.
    element.id = QStringLiteral("f%1_%2").arg(form).arg(QString::fromLatin1(control.name));
    const QString type = QString::fromLatin1(control.type);
    element.tag = type == QLatin1String("textarea") ? QStringLiteral("TEXTAREA")
        : type.startsWith(QLatin1String("select")) ? QStringLiteral("SELECT")
                                                    : QStringLiteral("INPUT");
    element.type = type;
    element.form = form;
    element.formPosition = position;
    // Set once tag and type are filled in, before the label and placeholder.
    element.textEntry = IsTextEntry(element);
    // Password controls are the only ones marked as not described.
    element.described = type != QLatin1String("password");
    element.label = QString::fromUtf8(control.label);
    element.placeholder = QString::fromUtf8(control.placeholder);
    if (element.tag == QLatin1String("SELECT")) {
        // An empty-valued placeholder option plus four real ones; "Business" and "Germany" are the
        // texts the project values below ask for.
        element.options = {{QString(), QStringLiteral("-- choose --")},
                           {QStringLiteral("7"), QStringLiteral("Arts")},
                           {QStringLiteral("8"), QStringLiteral("Business")},
                           {QStringLiteral("de"), QStringLiteral("Germany")},
                           {QStringLiteral("us"), QStringLiteral("United States")}};
        element.currentValue = QString();
    }
    return element;
}

DocumentSnapshot makePage()
{
    // The fixed seed builds the same page on every run.
    QRandomGenerator random(20261213);
    DocumentSnapshot page;
    page.url = QStringLiteral("https://directory.example/submit.php");
    SnapshotDocument top;
    top.url = page.url;
    top.readable = true;
    int ref = 0;
    for (int f = 0; f < kForms; ++f) {
        SnapshotForm form;
        form.name = QStringLiteral("form%1").arg(f);
        form.length = kControlsPerForm;
        for (int p = 0; p < kControlsPerForm; ++p) {
            // The index is taken before the append, so it is the new element's position in the
            // page's list.
            form.elements.append(int(top.elements.size()));
            top.elements.append(makeElement(random, ++ref, f, p));
        }
        top.forms.append(form);
    }
    // The text-entry list is built only after every form is in place, as indices into the page's
    // elements.
    for (int i = 0; i < top.elements.size(); ++i)
        if (top.elements[i].textEntry)
            top.textEntries.append(i);
    page.documents.append(top);
    return page;
}

struct GuessBench {
    DocumentSnapshot page = makePage();
    // Member initialisers run before the constructor body, so the vocabulary is loaded when the
    // loops below read it.
    GuessVocabulary vocabulary =
        GuessVocabulary::loadFile(QStringLiteral(QUILLMARK_SOURCE_ROOT), QStringLiteral("\\data\\guessfill.ini"));
    // A project that fills every field the vocabulary knows.
    QHash<QString, QString> values;

    GuessBench()
    {
        // Each field gets "Value of <id>"; each description size gets exactly that many 'd'
        // characters, such as 250 for a size of 250.
        for (const GuessVocabulary::Field &field : vocabulary.fields())
            values.insert(field.id, QStringLiteral("Value of ") + field.id);
        for (const GuessVocabulary::DescriptionSize &size : vocabulary.descriptionSizes())
            values.insert(size.id, QString(size.length, QLatin1Char('d')));
        // These match option texts of the generated selects, so those selects can be filled too.
        values.insert(QStringLiteral("Website_Category"), QStringLiteral("Business"));
        values.insert(QStringLiteral("Company_Country"), QStringLiteral("Germany"));
    }
};

void BM_GuessFill2000(benchmark::State &state)
{
    // Built on the first call, before the timed loop, so building the page and loading the
    // vocabulary are never measured; the lambda needs no capture because it reads this static.
    static const GuessBench bench;
    const ValueLookup lookup = [](const QString &id) -> std::optional<QString> {
        const auto found = bench.values.constFind(id);
        return found == bench.values.constEnd() ? std::nullopt : std::optional<QString>(found.value());
    };
    if (bench.vocabulary.isEmpty()) {
        state.SkipWithError("no vocabulary in data/guessfill.ini");
        return;
    }
    double uiSeconds = 0;
    int fields = 0;
    for (auto _ : state) {
        // The measured span covers guessing, planning and fitting together.
        const double start = threadCpuSeconds();
        const std::optional<FormGuess> guess = GuessPage(bench.page, bench.vocabulary, lookup);
        // With no guess the plan is empty, and it still goes through the fitting step.
        QVector<PlannedFill> fills = guess ? PlanGuessFill(bench.page, *guess) : QVector<PlannedFill>();
        FitPlannedFills(bench.page, fills, bench.vocabulary, lookup);
        uiSeconds += threadCpuSeconds() - start;
        // Only the last iteration's count is kept; the page never changes, so every iteration
        // plans the same number.
        fields = int(fills.size());
        benchmark::DoNotOptimize(fills);
    }
    if (fields == 0) {
        state.SkipWithError("the guess filled nothing");
        return;
    }
    // Twenty guesses taking 0.04 s of thread CPU give 0.002 s each, a share of 0.02 of the tick,
    // which passes the 0.05 target.
    const double perGuess = uiSeconds / double(state.iterations());
    state.counters["fields"] = fields;
    state.counters["share_of_tick"] = perGuess / kTickSeconds;
    GoalReport::instance().addRatio(QStringLiteral("guess_ui_share_of_tick"), perGuess, kTickSeconds, 0.05);
}
// A fixed 20 iterations, so the median rests on one ratio per run.
BENCHMARK(BM_GuessFill2000)->Unit(benchmark::kMillisecond)->Iterations(20);

// No goal is declared over this benchmark, so it is named here to be kept by the --goals-only
// filter.
const bool registered = [] {
    GoalReport::instance().requireBenchmark(QStringLiteral("BM_GuessFill2000"));
    return true;
}();

} // namespace
