/*
 * Maps each verdict to its stored key and its display text through one table, and builds the
 * tool-tip line from a result. Lookups scan the table; a verdict missing from it gives an empty
 * string.
 */
#include "HealthResult.h"

namespace {
struct VerdictNames {
    HealthVerdict verdict;
    const char *key;
    const char *text;
};
constexpr VerdictNames kNames[] = {
    {HealthVerdict::Alive, "alive", "alive"},       {HealthVerdict::Moved, "moved", "moved"},
    {HealthVerdict::Gone, "gone", "gone"},          {HealthVerdict::Broken, "broken", "broken"},
    {HealthVerdict::Parked, "parked", "parked"},    {HealthVerdict::LoginNeeded, "login", "login needed"},
};
} // namespace

QString HealthVerdictText(HealthVerdict verdict)
{
    for (const VerdictNames &names : kNames)
        if (names.verdict == verdict)
            return QString::fromLatin1(names.text);
    return QString();
}

QString HealthVerdictKey(HealthVerdict verdict)
{
    for (const VerdictNames &names : kNames)
        if (names.verdict == verdict)
            return QString::fromLatin1(names.key);
    return QString();
}

// The match ignores case, so "LOGIN" gives LoginNeeded. The display text "login needed" is no key
// and gives nullopt.
std::optional<HealthVerdict> HealthVerdictFromKey(const QString &key)
{
    for (const VerdictNames &names : kNames)
        if (key.compare(QLatin1String(names.key), Qt::CaseInsensitive) == 0)
            return names.verdict;
    return std::nullopt;
}

// The reason is added in parentheses only when it is set; the new address is added only for Moved.
QString HealthSummaryLine(const HealthResult &result)
{
    QString line = QStringLiteral("Check of ") + result.checked.toString(QStringLiteral("dd.MM.yyyy"))
        + QStringLiteral(": ") + HealthVerdictText(result.verdict);
    if (!result.reason.isEmpty())
        line += QStringLiteral(" (") + result.reason + QStringLiteral(")");
    if (result.verdict == HealthVerdict::Moved && !result.newUrl.isEmpty())
        line += QStringLiteral(" to ") + result.newUrl;
    return line;
}
