#pragma once

#include <QString>
#include <QList>

// Collects the goal lines printed after the benchmark table:
// "GOAL <name> <measured ratio> <= <target> <PASS|MISS>".
class GoalReport
{
public:
    static GoalReport &instance();
    // Records a ratio of two times measured in the same run.
    void addRatio(const QString &name, double numerator, double denominator, double target);
    void print() const;

private:
    struct Goal {
        QString name;
        double ratio;
        double target;
    };
    QList<Goal> m_goals;
};
