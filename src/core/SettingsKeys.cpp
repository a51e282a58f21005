#include "SettingsKeys.h"

#include <QHash>

namespace SettingsKeys {

QString defaultValue(const QString &name)
{
    static const QHash<QString, QString> defaults = {
        {QStringLiteral("MainLeft"), QStringLiteral("1000")},
        {QStringLiteral("MainTop"), QStringLiteral("1000")},
        {QStringLiteral("MainWidth"), QStringLiteral("6500")},
        {QStringLiteral("MainHeight"), QStringLiteral("6500")},
        {QStringLiteral("OpenLastFile"), QStringLiteral("0")},
        {QStringLiteral("BackupDatafiles"), QStringLiteral("1")},
        {QStringLiteral("BackupProject"), QStringLiteral("1")},
        {QStringLiteral("DisplaySETooltips"), QStringLiteral("1")},
        {QStringLiteral("BrowserTabsQueryClose"), QStringLiteral("1")},
        {QStringLiteral("SearchQuickOpen"), QStringLiteral("1")},
        {QStringLiteral("SearchQuickOpenOrder1"), QStringLiteral("Home page")},
        {QStringLiteral("SearchQuickOpenOrder2"), QStringLiteral("Login page")},
        {QStringLiteral("SearchQuickOpenOrder3"), QStringLiteral("Submit page")},
        {QStringLiteral("SearchQuickOpenOrder4"), QStringLiteral("Update page")},
        {QStringLiteral("SearchQuickOpenOrder5"), QStringLiteral("Search page")},
        {QStringLiteral("NewMacroName"), QStringLiteral("New form")},
        {QStringLiteral("LastNews"), QStringLiteral("100")},
        {QStringLiteral("LastNewsID"), QStringLiteral("0")},
        // Our own: the embedded browser's preferences.
        {QStringLiteral("BrowserJavaScript"), QStringLiteral("1")},
        {QStringLiteral("BrowserImages"), QStringLiteral("1")},
    };
    return defaults.value(name);
}

} // namespace SettingsKeys
