// Save and Load of a project over a 20,000-engine catalogue (every status
// set, notes on a quarter of the engines), each against the same logical
// text written and read as a plain data file in the same run:
//   project_save_vs_plain: Save (coded) after one engine's change / plain
//     write of the same lines
//   project_load_vs_plain: Load (coded, checksum tested) / plain read of them
// The copy to .bak on loading is switched off: it is an option, not reading.

#include "BenchContext.h"
#include "GoalReport.h"
#include "catalogue/EngineCatalogue.h"
#include "project/AppContext.h"
#include "core/clsInifile.h"
#include "project/clsProject.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kEngines = 20000;

const bool kGoalsDeclared = [] {
    GoalReport::instance().declare(QStringLiteral("project_save_vs_plain"), QStringLiteral("BM_ProjectSave"),
                                   QStringLiteral("BM_ProjectSave_Plain"), 6);
    GoalReport::instance().declare(QStringLiteral("project_load_vs_plain"), QStringLiteral("BM_ProjectLoad"),
                                   QStringLiteral("BM_ProjectLoad_Plain"), 6);
    return true;
}();

// A program folder of its own with the catalogue in memory, the project
// saved once, and its logical lines written once as a plain file.
struct ProjectBench {
    QTemporaryDir dir;
    ScriptedPrompts *prompts = nullptr;
    std::unique_ptr<AppContext> context;
    QString projectFile;
    QString plainFile;
    QStringList lines;

    ProjectBench()
    {
        context = makeBenchContext(dir.path(), &prompts);
        context->settings().setValue(SettingsKeys::BackupProject, QStringLiteral("0"));
        fill(context->catalogue());
        projectFile = dir.filePath(QStringLiteral("site.qkp"));
        plainFile = dir.filePath(QStringLiteral("site-plain.ini"));
        prompts->addFile(projectFile);
        context->project().Save(true, false);

        clsInifile in(QString(), nullptr);
        in.OpenFile(projectFile, true);
        QString line;
        while (in.ReadLine(line))
            lines << line;
        in.CloseFile();
        writePlain(plainFile);
    }

    bool writePlain(const QString &path) const
    {
        clsInifile out(QString(), nullptr);
        if (!out.OpenFileWrite(path, false))
            return false;
        for (const QString &line : lines)
            out.WriteLine(line);
        return out.CloseFile();
    }

    // Seeded, so every run measures the same work.
    static void fill(EngineCatalogue &catalogue)
    {
        QRandomGenerator random(20260102);
        auto word = [&random](int length) {
            QString text;
            for (int i = 0; i < length; ++i)
                text.append(QChar(u'a' + int(random.bounded(26))));
            return text;
        };
        for (int i = 0; i < kEngines; ++i) {
            clsSearchEngine e = catalogue.newEngine();
            e.SetId(1000 + i);
            e.SetName(word(8));
            e.SetSubmitURL(QStringLiteral("https://www.") + word(10) + QStringLiteral(".com/add"));
            // One engine in ten keeps a login per project.
            e.SetDataValue(random.bounded(10) == 0 ? QStringLiteral("2,0,0,0,0,0") : QStringLiteral("2,0,0,0,0,1"));
            clsSearchEngine &added = catalogue.append(e);
            added.RestoreSubmitStatus(qint16(1 + random.bounded(3)), qint16(1 + random.bounded(28)),
                                      qint16(1 + random.bounded(12)), qint16(2000 + random.bounded(26)));
            if (i % 4 == 0)
                added.RestoreProjectNote(word(12) + QLatin1Char(' ') + word(25) + QStringLiteral("\r\n") + word(20));
            if (!added.CommonLogin())
                added.RestoreLogin(word(8), word(12));
        }
    }
};

ProjectBench &bench()
{
    static ProjectBench instance;
    return instance;
}

// As the program saves: one engine's status has just changed, then the
// whole project is rewritten.
void BM_ProjectSave(benchmark::State &state)
{
    ProjectBench &b = bench();
    EngineCatalogue &catalogue = b.context->catalogue();
    int changed = 0;
    for (auto _ : state) {
        clsSearchEngine &engine = catalogue.at(changed++ % catalogue.count());
        engine.RestoreSubmitStatus(qint16(1 + changed % 3), engine.SubmitDay(), engine.SubmitMonth(),
                                   engine.SubmitYear());
        if (!b.context->project().Save(false, false))
            state.SkipWithError("Save failed");
    }
    state.counters["lines"] = double(b.lines.size());
}

// Not a goal: the first save after loading, when every engine's lines are made anew.
void BM_ProjectSave_FirstSave(benchmark::State &state)
{
    ProjectBench &b = bench();
    EngineCatalogue &catalogue = b.context->catalogue();
    for (auto _ : state) {
        state.PauseTiming();
        catalogue.forEachEngine([](clsSearchEngine &engine) { engine.RestoreProjectNote(engine.ProjectNote()); });
        state.ResumeTiming();
        if (!b.context->project().Save(false, false))
            state.SkipWithError("Save failed");
    }
}

void BM_ProjectSave_Plain(benchmark::State &state)
{
    ProjectBench &b = bench();
    const QString target = b.dir.filePath(QStringLiteral("written-plain.ini"));
    for (auto _ : state)
        if (!b.writePlain(target))
            state.SkipWithError("plain write failed");
}

void BM_ProjectLoad(benchmark::State &state)
{
    ProjectBench &b = bench();
    for (auto _ : state)
        if (!b.context->project().Load(b.projectFile, QStringLiteral("site")))
            state.SkipWithError("Load failed");
}

// Opens the file with its checksum test and reads every line; returns the characters read.
qsizetype readEveryLine(const QString &path)
{
    clsInifile in(QString(), nullptr);
    in.OpenFile(path, true);
    QString line;
    qsizetype count = 0;
    while (in.ReadLine(line))
        count += line.size();
    in.CloseFile();
    return count;
}

void BM_ProjectLoad_Plain(benchmark::State &state)
{
    ProjectBench &b = bench();
    for (auto _ : state)
        benchmark::DoNotOptimize(readEveryLine(b.plainFile));
}

// Not a goal: the coded file read line by line with nothing looked up, the
// part of Load that the data file engine does on its own.
void BM_ProjectLoad_CodedLines(benchmark::State &state)
{
    ProjectBench &b = bench();
    for (auto _ : state)
        benchmark::DoNotOptimize(readEveryLine(b.projectFile));
}
} // namespace

BENCHMARK(BM_ProjectSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectSave_FirstSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectSave_Plain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectLoad_Plain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectLoad_CodedLines)->Unit(benchmark::kMillisecond);
