#pragma once

#include <QStringList>

class SettingsStore;

// What the options dialog shows and writes: the program-wide options of the
// settings store, read with their defaults.
struct SetupOptions {
    // The close question's option buttons, top to bottom, and the text each stores.
    enum AskClose { AskAlways = 0, AskIfUnknown = 1, AskNever = 2 };

    AskClose askClose = AskAlways;
    QString newMacroName;
    bool searchQuickOpen = true;
    QStringList searchOrder; // the five page names, first tried first
    bool openLastFile = false;
    bool displayTooltips = true;
    bool backupDatafiles = true;
    bool backupProject = true;

    // The five page names ("Home page" ...) in their default order.
    static QStringList pageNames();

    static SetupOptions load(const SettingsStore &settings);
    // Writes every option, in the dialog's order: close question, the five
    // check boxes, the macro name, the page order.
    void save(SettingsStore &settings) const;
};

// Up and Down of the page order: the selected entry swaps with its
// neighbour; returns the entry's new position (unchanged at either end or
// without a selection, -1).
int moveEntryUp(QStringList &entries, int selected);
int moveEntryDown(QStringList &entries, int selected);
