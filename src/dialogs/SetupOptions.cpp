#include "SetupOptions.h"

#include "core/SettingsStore.h"

namespace {

const QString kAskClose = QStringLiteral("BrowserTabsQueryClose");
const QString kQuickOpen = QStringLiteral("SearchQuickOpen");
const QString kOpenLastFile = QStringLiteral("OpenLastFile");
const QString kTooltips = QStringLiteral("DisplaySETooltips");
const QString kBackupDatafiles = QStringLiteral("BackupDatafiles");
const QString kBackupProject = QStringLiteral("BackupProject");
const QString kNewMacroName = QStringLiteral("NewMacroName");

QString orderKey(int position)
{
    return QStringLiteral("SearchQuickOpenOrder%1").arg(position);
}

// The texts the close question stores, by option button.
const QString kAskCloseTexts[] = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0")};

} // namespace

QStringList SetupOptions::pageNames()
{
    return {QStringLiteral("Home page"), QStringLiteral("Login page"), QStringLiteral("Submit page"),
            QStringLiteral("Update page"), QStringLiteral("Search page")};
}

SetupOptions SetupOptions::load(const SettingsStore &settings)
{
    SetupOptions o;
    // Tab closing asks always for any text but "2" and "0"; the dialog shows that.
    const QString askClose = settings.setting(kAskClose);
    o.askClose = askClose == kAskCloseTexts[AskIfUnknown] ? AskIfUnknown
                 : askClose == kAskCloseTexts[AskNever]   ? AskNever
                                                          : AskAlways;
    o.newMacroName = settings.setting(kNewMacroName);
    // A box is ticked exactly when the program treats the option as on.
    o.searchQuickOpen = settings.settingIsOn(kQuickOpen);
    o.openLastFile = settings.settingIsOn(kOpenLastFile);
    o.displayTooltips = settings.settingIsOn(kTooltips);
    o.backupDatafiles = settings.settingIsOn(kBackupDatafiles);
    o.backupProject = settings.settingIsOn(kBackupProject);

    // The stored order, each page once; pages missing from it (a damaged or
    // hand-edited store) follow in their default order, so all five can be ordered.
    const QStringList names = pageNames();
    for (int k = 1; k <= names.size(); ++k) {
        const QString name = settings.setting(orderKey(k));
        if (names.contains(name) && !o.searchOrder.contains(name))
            o.searchOrder << name;
    }
    for (const QString &name : names)
        if (!o.searchOrder.contains(name))
            o.searchOrder << name;
    return o;
}

void SetupOptions::save(SettingsStore &settings) const
{
    settings.WriteSetting(kAskClose, kAskCloseTexts[askClose]);
    const auto state = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    settings.WriteSetting(kQuickOpen, state(searchQuickOpen));
    settings.WriteSetting(kOpenLastFile, state(openLastFile));
    settings.WriteSetting(kTooltips, state(displayTooltips));
    settings.WriteSetting(kBackupDatafiles, state(backupDatafiles));
    settings.WriteSetting(kBackupProject, state(backupProject));
    settings.WriteSetting(kNewMacroName, newMacroName);
    for (int i = 0; i < searchOrder.size(); ++i)
        settings.WriteSetting(orderKey(i + 1), searchOrder.at(i));
}

int moveEntryUp(QStringList &entries, int selected)
{
    if (selected <= 0 || selected >= entries.size())
        return selected;
    entries.swapItemsAt(selected - 1, selected);
    return selected - 1;
}

int moveEntryDown(QStringList &entries, int selected)
{
    if (selected < 0 || selected >= entries.size() - 1)
        return selected;
    entries.swapItemsAt(selected, selected + 1);
    return selected + 1;
}
