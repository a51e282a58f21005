#pragma once

#include "online/HealthResult.h"

#include <QHash>
#include <QList>
#include <QString>

class AppEnvironment;

// The last check of each engine, kept in a data file of its own beside the
// catalogue ("\data\health.ini"), so a check never rewrites engines.ini.
// One section per engine ("[E42]") with the verdict, reason, addresses and day.
class HealthStore
{
public:
    static QString FileName() { return QStringLiteral("\\data\\health.ini"); }

    explicit HealthStore(const AppEnvironment &environment);

    // Reads the file; a missing file is an empty store. False when it could not be read.
    bool Load();
    // Writes the whole file at once (the old one stays whole when this fails).
    bool Save() const;

    const HealthResult *result(qint32 engineId) const;
    void setResult(const HealthResult &result);
    void remove(qint32 engineId);
    int count() const { return int(m_results.size()); }
    // Results in the order they were first stored.
    QList<HealthResult> results() const;

private:
    const AppEnvironment &m_environment;
    QHash<qint32, HealthResult> m_results;
    QList<qint32> m_order;
};
