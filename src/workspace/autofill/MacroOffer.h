#pragma once

#include "catalogue/clsMacro.h"

#include <QString>
#include <QStringList>
#include <optional>

class clsMacroRecorder;
class clsSearchEngine;
struct DocumentSnapshot;

// What a navigation does with a tab's recorded form, and the rules of the
// dialog that saves it: the parts that need no window.

// The recorded form worth offering to `engine`: exactly one form recorded, and
// no stored macro of the engine already describes it. Nothing without an engine.
// With the page last read from the tab, the choices the user made by hand in
// the recorded form join the macro.
std::optional<clsMacro> MacroToOffer(const clsMacroRecorder &recorder, const clsSearchEngine *engine,
                                     const DocumentSnapshot *lastPage = nullptr);

// True when a stored macro of `engine` already describes `recorded`.
bool EngineHasMacro(const clsSearchEngine &engine, const clsMacro &recorded);

// A new macro's name clashes with a stored one in any letter case.
bool IsDuplicitMacroName(const QStringList &storedNames, const QString &name);
QStringList MacroNames(const clsSearchEngine &engine);

// The save dialog's controls for the chosen action.
struct MacroSaveControls {
    bool newNameEnabled = true;
    bool listEnabled = false;
    bool duplicitVisible = false;
    bool okEnabled = false;
};
MacroSaveControls macroSaveControls(bool replaceExisting, const QString &newName, const QStringList &storedNames,
                                    bool listItemSelected);

// Appends the recorded form under `name`.
void SaveAsNewMacro(clsSearchEngine &engine, clsMacro recorded, const QString &name);
// Gives the stored macro at 1-based `position` the recorded content and keeps
// its name; false when there is no such macro.
bool ReplaceStoredMacro(clsSearchEngine &engine, int position, const clsMacro &recorded);
