#pragma once

#include "catalogue/PageKind.h"

#include <QDate>
#include <QString>
#include <optional>

// What a check of one engine's page found out.
enum class HealthVerdict { Alive, Moved, Gone, Broken, Parked, LoginNeeded };

// "alive", "moved", "gone", "broken", "parked", "login needed": shown to the user.
QString HealthVerdictText(HealthVerdict verdict);
// "alive", ..., "login": stored in the results file.
QString HealthVerdictKey(HealthVerdict verdict);
std::optional<HealthVerdict> HealthVerdictFromKey(const QString &key);

struct HealthResult {
    qint32 engineId = 0;
    PageKind page = PageKind::Submit; // the page that was checked
    QString url;                      // its address
    HealthVerdict verdict = HealthVerdict::Broken;
    QString reason;                   // why, in words
    QString newUrl;                   // where a moved page went
    int httpStatus = 0;               // the last answer's status, 0 without one
    QDate checked;                    // day of the check
};

// One line for the engine's tool tip: "Check of 13.12.2026: gone (404 Not Found)".
QString HealthSummaryLine(const HealthResult &result);
