#pragma once

#include "online/HealthResult.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

// The address check as an HTML page like the other reports: one row per
// engine, every text escaped, no script, links only to web addresses.
namespace HealthReport {

struct Row {
    QString engineName;
    HealthResult result;
};

QString FileName(); // "\reports\health.htm"

QByteArray Html(const QList<Row> &rows, const QDate &day);
// Writes the page atomically; the reports folder is made when missing.
bool Write(const QString &path, const QList<Row> &rows, const QDate &day);

} // namespace HealthReport
