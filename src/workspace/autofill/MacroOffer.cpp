/*
 * Turns a tab's recorded form into a macro offer, and carries out the save dialog's rules and its
 * two outcomes without any window. MacroToOffer takes the single recorded macro, adds the choices
 * made by hand on the last page read, and drops the macro when EngineHasMacro finds an equal
 * stored one. macroSaveControls derives the dialog's control states. SaveAsNewMacro or
 * ReplaceStoredMacro then change the engine record.
 */
#include "MacroOffer.h"

#include "workspace/autofill/LearnedChoices.h"
#include "workspace/autofill/MacroMatching.h"
#include "catalogue/clsSearchEngine.h"
#include "workspace/browser/clsMacroRecorder.h"

std::optional<clsMacro> MacroToOffer(const clsMacroRecorder &recorder, const clsSearchEngine *engine,
                                     const DocumentSnapshot *lastPage)
{
    clsMacro recorded;
    if (!engine || recorder.IsEmpty() || !recorder.GetOneMacro(recorded))
        return std::nullopt;
    // Only the recorder's first frame name is used to find the form on that page. The choices are
    // added before the duplicate check, so the comparison sees the macro as it would be saved.
    if (lastPage && !recorder.FrameNames().isEmpty())
        AddLearnedChoices(recorded, *lastPage, recorder.FrameNames().first());
    if (EngineHasMacro(*engine, recorded))
        return std::nullopt;
    return recorded;
}

bool EngineHasMacro(const clsSearchEngine &engine, const clsMacro &recorded)
{
    // Engine macros are 1-based, so the loop runs from 1 to MacroCount inclusive.
    for (int i = 1; i <= engine.MacroCount(); ++i)
        if (MacroMatching::EqualsTo(*engine.Macro(i), recorded))
            return true;
    return false;
}

bool IsDuplicitMacroName(const QStringList &storedNames, const QString &name)
{
    return storedNames.contains(name, Qt::CaseInsensitive);
}

QStringList MacroNames(const clsSearchEngine &engine)
{
    QStringList names;
    for (int i = 1; i <= engine.MacroCount(); ++i)
        names.append(engine.Macro(i)->Name);
    return names;
}

MacroSaveControls macroSaveControls(bool replaceExisting, const QString &newName, const QStringList &storedNames,
                                    bool listItemSelected)
{
    MacroSaveControls controls;
    controls.newNameEnabled = !replaceExisting;
    controls.listEnabled = replaceExisting;
    // When replacing, only a selected stored macro matters, and the typed name is not checked.
    if (replaceExisting) {
        controls.okEnabled = listItemSelected;
        return controls;
    }
    // An empty name keeps the defaults: OK disabled and the duplicate warning hidden.
    if (newName.isEmpty())
        return controls;
    controls.duplicitVisible = IsDuplicitMacroName(storedNames, newName);
    controls.okEnabled = !controls.duplicitVisible;
    return controls;
}

void SaveAsNewMacro(clsSearchEngine &engine, clsMacro recorded, const QString &name)
{
    recorded.Name = name;
    engine.MacroAdd(recorded);
}

bool ReplaceStoredMacro(clsSearchEngine &engine, int position, const clsMacro &recorded)
{
    clsMacro *stored = engine.EditMacro(position);
    if (!stored)
        return false;
    // Replace copies the name as well, so the stored name is kept aside first and put back
    // afterwards.
    const QString name = stored->Name;
    MacroMatching::Replace(*stored, recorded);
    stored->Name = name;
    return true;
}
