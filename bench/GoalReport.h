#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// Collects the goal lines printed after the benchmark table:
// "GOAL <name> <measured ratio> <= <target> <PASS|MISS>".
// A goal is the ratio of the CPU times of two benchmarks of the same run.
class GoalReport
{
public:
    static GoalReport &instance();

    // Goal `name`: time of benchmark `numerator` / time of `denominator`, at most `target`.
    // Benchmarks are named as registered (the function name, without arguments).
    void declare(const QString &name, const QString &numerator, const QString &denominator, double target);
    // A goal whose ratio a benchmark computes itself; one measured more than
    // once counts with the median of its ratios.
    void addRatio(const QString &name, double numerator, double denominator, double target);
    // Adds a benchmark to what --goals-only runs (for goals given through addRatio).
    void requireBenchmark(const QString &benchmark);
    // Records a benchmark's CPU time per iteration, in seconds; a benchmark
    // measured more than once counts with the median of its times.
    void recordTime(const QString &benchmark, double seconds);
    // A benchmark filter that runs only what the declared goals need.
    QString goalsFilter() const;
    void print() const;

private:
    struct Goal {
        QString name;
        QString numerator;
        QString denominator;
        double target;
    };
    struct Ratio {
        QString name;
        QList<double> ratios;
        double target;
    };
    QList<Goal> m_goals;
    QList<Ratio> m_ratios;
    QStringList m_required;
    QMap<QString, QList<double>> m_times;
};
