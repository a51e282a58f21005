/*
 * Holds one report for the whole process, built up while benchmarks run and printed once at the
 * end. A goal arrives in one of two ways: declared as a pair of benchmark names, whose recorded
 * times are divided at print time, or added as a ratio a benchmark computes itself. Repeated
 * measurements of the same benchmark or ratio collapse to their median. The filter string names
 * every benchmark these goals need, so a run can be limited to them. Ratio goals print first, then
 * declared goals in the order they were declared.
 */
#include "GoalReport.h"

#include <QRegularExpression>

#include <algorithm>

#include <cstdio>

GoalReport &GoalReport::instance()
{
    static GoalReport report;
    return report;
}

void GoalReport::declare(const QString &name, const QString &numerator, const QString &denominator, double target)
{
    m_goals.append({name, numerator, denominator, target});
}

void GoalReport::addRatio(const QString &name, double numerator, double denominator, double target)
{
    // A zero or negative denominator gives a ratio of 1e9, so its line reads MISS against any
    // target below that.
    const double ratio = denominator > 0 ? numerator / denominator : 1e9;
    // Goals are matched by name in a linear search; a repeat adds its ratio and keeps the target
    // given first.
    for (Ratio &r : m_ratios)
        if (r.name == name) {
            r.ratios.append(ratio);
            return;
        }
    m_ratios.append({name, {ratio}, target});
}

void GoalReport::requireBenchmark(const QString &benchmark)
{
    m_required.append(benchmark);
}

void GoalReport::recordTime(const QString &benchmark, double seconds)
{
    m_times[benchmark].append(seconds);
}



QString GoalReport::goalsFilter() const
{
    QStringList names;
    for (const QString &required : m_required)
        names << QRegularExpression::escape(required);
    for (const Goal &g : m_goals)
        names << QRegularExpression::escape(g.numerator) << QRegularExpression::escape(g.denominator);
    names.removeDuplicates();
    // For example, required "BM_A" and a goal over "BM_B" give "^(BM_A|BM_B)($|/)", which matches
    // "BM_B" and "BM_B/iterations:200" but not "BM_BX".
    return QStringLiteral("^(%1)($|/)").arg(names.join(QLatin1Char('|')));
}

namespace {
// The median of the values; -1 for none.
double median(QList<double> values)
{
    if (values.isEmpty())
        return -1;
    // The list is taken by value, so sorting leaves the recorded times in their order.
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    // With {3,1,2} the result is 2; with {4,1,3,2} it is (2+3)/2 = 2.5.
    return values.size() % 2 ? values.at(middle) : (values.at(middle - 1) + values.at(middle)) / 2;
}

void printGoal(const QString &name, double ratio, double target)
{
    std::printf("GOAL %s %.3f <= %g %s\n", qPrintable(name), ratio, target, ratio <= target ? "PASS" : "MISS");
}
} // namespace

void GoalReport::print() const
{
    for (const Ratio &r : m_ratios)
        printGoal(r.name, median(r.ratios), r.target);
    for (const Goal &g : m_goals) {
        const double numerator = median(m_times.value(g.numerator));
        const double denominator = median(m_times.value(g.denominator));
        // A benchmark never recorded gives -1 from median, and a zero time would divide by zero;
        // both report as not measured.
        if (numerator < 0 || denominator <= 0) {
            std::printf("GOAL %s not measured <= %g MISS\n", qPrintable(g.name), g.target);
            continue;
        }
        printGoal(g.name, numerator / denominator, g.target);
    }
}
