// The data file engine on a 20,000-engine catalogue: keys looked up in file
// order and in reverse, the value coding, the QSettings peer and the floor.
#include "CatalogueFileGenerator.h"
#include "GoalReport.h"

#include "core/clsInifile.h"

#include <QDateTime>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// Runs during static initialisation, so the goals are declared before any benchmark runs; the
// stored bool only forces the lambda to run. The targets are: a file-order read at most a third of
// the QSettings time, a reverse read at most twice a file-order read, and a file-order read at
// most eight times the floor.
const bool goalsDeclared = [] {
    GoalReport &goals = GoalReport::instance();
    goals.declare(QStringLiteral("datafile_read_vs_qsettings"), QStringLiteral("BM_DatafileReadFileOrder"),
                  QStringLiteral("BM_DatafileQSettingsPeer"), 0.33);
    goals.declare(QStringLiteral("datafile_reverse_vs_forward"), QStringLiteral("BM_DatafileReadReverseOrder"),
                  QStringLiteral("BM_DatafileReadFileOrder"), 2);
    goals.declare(QStringLiteral("datafile_read_vs_floor"), QStringLiteral("BM_DatafileReadFileOrder"),
                  QStringLiteral("BM_DatafileFloor"), 8);
    return true;
}();

constexpr int kEngines = 20000;

// Generated once per run, shared by the benchmarks.
const QString &catalogueFile()
{
    // The directory is static, so the file stays on disk until the program exits; the path lambda
    // runs only on the first call.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.path() + QStringLiteral("/engines.ini");
        // On failure the path is empty, so every reader later fails to open it and skips with an
        // error.
        if (!writeCatalogueFile(file, {kEngines}))
            return QString();
        return file;
    }();
    return path;
}

// Reads every section with every key, in the given order; returns the number of keys found.
qint64 readCatalogue(benchmark::State &state, const QStringList &keys)
{
    clsInifile ini(QString(), nullptr);
    if (!ini.OpenFile(catalogueFile(), false)) {
        state.SkipWithError("catalogue file not readable");
        return 0;
    }
    const QString missing = QStringLiteral("<missing>");
    qint64 found = 0;
    QString header;
    // Every key is looked up in every section; "<missing>" as the default tells a key that is
    // absent apart from one whose value is empty.
    while (ini.ReadNextHeader(header))
        for (const QString &key : keys)
            found += ini.ReadValue(key, missing) != missing;
    ini.CloseFile();
    return found;
}

void readInOrder(benchmark::State &state, const QStringList &keys)
{
    for (auto _ : state) {
        const qint64 found = readCatalogue(state, keys);
        // Every key must be found: 20,000 sections × 18 keys (13 fixed, 5 pairs) = 360,000.
        if (found != qint64(kEngines) * keys.size()) {
            state.SkipWithError("keys missing");
            break;
        }
    }
    // The file size per iteration lets the table show throughput.
    state.SetBytesProcessed(state.iterations() * QFile(catalogueFile()).size());
}

void BM_DatafileReadFileOrder(benchmark::State &state)
{
    readInOrder(state, catalogueSectionKeys());
}
BENCHMARK(BM_DatafileReadFileOrder)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_DatafileReadReverseOrder(benchmark::State &state)
{
    QStringList keys = catalogueSectionKeys();
    // The same keys asked for back to front, each lookup against the order the file holds them in;
    // compared with the forward read by its goal.
    std::reverse(keys.begin(), keys.end());
    readInOrder(state, keys);
}
BENCHMARK(BM_DatafileReadReverseOrder)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_DatafileCodeDecode(benchmark::State &state)
{
    constexpr qsizetype kSize = 10 * 1024 * 1024;
    QString text(kSize, Qt::Uninitialized);
    for (qsizetype i = 0; i < kSize; ++i)
        text[i] = QLatin1Char(char(' ' + (i * 7919) % 95));
    for (auto _ : state) {
        const QString decoded = clsInifile::DecodeStr(clsInifile::CodeStr(text));
        // Only the length of the round trip is checked, not its content.
        if (decoded.size() != kSize) {
            state.SkipWithError("decoded text differs");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * kSize);
}
BENCHMARK(BM_DatafileCodeDecode)->Unit(benchmark::kMillisecond);

// The peer: QSettings loads the same file and reads one key of every section.
void BM_DatafileQSettingsPeer(benchmark::State &state)
{
    const QString path = catalogueFile();
    for (auto _ : state) {
        // A new time stamp keeps QSettings from reusing a file it parsed before.
        state.PauseTiming();
        QFile file(path);
        file.open(QIODevice::ReadWrite);
        file.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
        file.close();
        state.ResumeTiming();

        QSettings settings(path, QSettings::IniFormat);
        qint64 found = 0;
        // Asks for E1/Name up to E20000/Name, the sections the generator writes; one key per
        // section.
        for (int id = 1; id <= kEngines; ++id)
            found += !settings.value(QStringLiteral("E%1/Name").arg(id)).toString().isEmpty();
        if (found != kEngines) {
            state.SkipWithError("QSettings did not find every section");
            break;
        }
    }
}
BENCHMARK(BM_DatafileQSettingsPeer)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The floor: the file into memory and its lines counted.
void BM_DatafileFloor(benchmark::State &state)
{
    for (auto _ : state) {
        QFile file(catalogueFile());
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("catalogue file not readable");
            break;
        }
        const QByteArray data = file.readAll();
        // Counting newlines reads every byte, and DoNotOptimize keeps the count from being
        // dropped.
        benchmark::DoNotOptimize(std::count(data.cbegin(), data.cend(), '\n'));
    }
    state.SetBytesProcessed(state.iterations() * QFile(catalogueFile()).size());
}
BENCHMARK(BM_DatafileFloor)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace
