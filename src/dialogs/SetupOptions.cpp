#include "SetupOptions.h"

#include "catalogue/PageKind.h"
#include "core/SettingsStore.h"

namespace {

using namespace SettingsKeys;

// The texts the close question stores, by option button.
const QString kAskCloseTexts[] = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0")};

} // namespace

QStringList SetupOptions::pageNames()
{
    QStringList names;
    for (const PageKindInfo &page : PageKinds())
        names << page.displayName;
    return names;
}

SetupOptions SetupOptions::load(const SettingsStore &settings)
{
    SetupOptions o;
    // Tab closing asks always for any text but "2" and "0"; the dialog shows that.
    const QString askClose = settings.value(BrowserTabsQueryClose);
    o.askClose = askClose == kAskCloseTexts[AskIfUnknown] ? AskIfUnknown
                 : askClose == kAskCloseTexts[AskNever]   ? AskNever
                                                          : AskAlways;
    o.newMacroName = settings.value(NewMacroName);
    // A box is ticked exactly when the program treats the option as on.
    o.searchQuickOpen = settings.isOn(SearchQuickOpen);
    o.openLastFile = settings.isOn(OpenLastFile);
    o.displayTooltips = settings.isOn(DisplaySETooltips);
    o.backupDatafiles = settings.isOn(BackupDatafiles);
    o.backupProject = settings.isOn(BackupProject);

    // The stored order, each page once; pages missing from it (a damaged or
    // hand-edited store) follow in their default order, so all five can be ordered.
    const QStringList names = pageNames();
    for (int k = 1; k <= kQuickOpenOrderCount; ++k) {
        const QString name = settings.value(SearchQuickOpenOrder(k));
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
    settings.setValue(BrowserTabsQueryClose, kAskCloseTexts[askClose]);
    settings.setOn(SearchQuickOpen, searchQuickOpen);
    settings.setOn(OpenLastFile, openLastFile);
    settings.setOn(DisplaySETooltips, displayTooltips);
    settings.setOn(BackupDatafiles, backupDatafiles);
    settings.setOn(BackupProject, backupProject);
    settings.setValue(NewMacroName, newMacroName);
    for (int i = 0; i < searchOrder.size(); ++i)
        settings.setValue(SearchQuickOpenOrder(i + 1), searchOrder.at(i));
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
