#include "GoalReport.h"

#include <QRegularExpression>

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
    m_ratios.append({name, denominator > 0 ? numerator / denominator : 1e9, target});
}

void GoalReport::requireBenchmark(const QString &benchmark)
{
    m_required.append(benchmark);
}

void GoalReport::recordTime(const QString &benchmark, double seconds)
{
    m_times.insert(benchmark, seconds);
}

QString GoalReport::goalsFilter() const
{
    QStringList names;
    for (const QString &required : m_required)
        names << QRegularExpression::escape(required);
    for (const Goal &g : m_goals)
        names << QRegularExpression::escape(g.numerator) << QRegularExpression::escape(g.denominator);
    names.removeDuplicates();
    return QStringLiteral("^(%1)($|/)").arg(names.join(QLatin1Char('|')));
}

namespace {
void printGoal(const QString &name, double ratio, double target)
{
    std::printf("GOAL %s %.3f <= %g %s\n", qPrintable(name), ratio, target, ratio <= target ? "PASS" : "MISS");
}
} // namespace

void GoalReport::print() const
{
    for (const Ratio &r : m_ratios)
        printGoal(r.name, r.ratio, r.target);
    for (const Goal &g : m_goals) {
        const double numerator = m_times.value(g.numerator, -1);
        const double denominator = m_times.value(g.denominator, -1);
        if (numerator < 0 || denominator <= 0) {
            std::printf("GOAL %s not measured <= %g MISS\n", qPrintable(g.name), g.target);
            continue;
        }
        printGoal(g.name, numerator / denominator, g.target);
    }
}
