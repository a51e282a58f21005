/*
 * Builds the settings keys whose names carry a position number.
 */
#include "SettingsKeys.h"

namespace SettingsKeys {

SettingKey SearchQuickOpenOrder(int position)
{
    static const char *const defaults[kQuickOpenOrderCount] = {"Home page", "Login page", "Submit page",
                                                               "Update page", "Search page"};
    // A position outside 1..kQuickOpenOrderCount still gets a key named with the number as given,
    // but with an empty default, and the table is never indexed for it.
    const bool known = position >= 1 && position <= kQuickOpenOrderCount;
    return {Settings, QStringLiteral("SearchQuickOpenOrder%1").arg(position),
            known ? QString::fromLatin1(defaults[position - 1]) : QString()};
}

// There is no range check: any position gives "File<n>" with an empty default.
SettingKey RecentFileEntry(int position)
{
    return {RecentFiles, QStringLiteral("File%1").arg(position), QString()};
}

} // namespace SettingsKeys
