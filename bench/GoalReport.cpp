#include "GoalReport.h"

#include <cstdio>

GoalReport &GoalReport::instance()
{
    static GoalReport report;
    return report;
}

void GoalReport::addRatio(const QString &name, double numerator, double denominator, double target)
{
    const double ratio = denominator > 0 ? numerator / denominator : 1e9;
    m_goals.append({name, ratio, target});
}

void GoalReport::print() const
{
    for (const Goal &g : m_goals)
        std::printf("GOAL %s %.3f <= %g %s\n", qPrintable(g.name), g.ratio, g.target,
                    g.ratio <= g.target ? "PASS" : "MISS");
}
