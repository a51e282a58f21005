#pragma once

#include "workspace/autofill/AutoFillRules.h"
#include "catalogue/clsMacro.h"

#include <QString>
#include <optional>

class DocumentSnapshot;

// The choices a user makes by hand in a form (selects, check boxes, radio
// buttons) are learned into the macro offered for it, as pairs of the
// element's name and a marked value name: the mark holds a ";", which no
// submit field identifier can hold, so a reader that does not know it finds
// no such field, and the element, no text entry, is skipped.

// The value name of a select's option or a radio button's value.
QString ChoiceValueName(const QString &value);
// The value name of a check box's state.
QString CheckBoxValueName(bool checked);
bool IsChoiceValueName(const QString &valueName);

// Adds to `recorded` the choices made in its form on `page` (the form of the
// recorded name and element count, in the document of `frameName`): selects,
// check boxes and checked radio buttons whose state is not the one the page
// came with. Elements the program wrote into keep their pair; passwords,
// hidden and file inputs are never learned.
void AddLearnedChoices(clsMacro &recorded, const DocumentSnapshot &page, const QString &frameName);

// The write that sets a learned choice again: the select and the option value,
// the check box and "1" or "0", the radio button of that value and "1".
std::optional<PlannedFill> PlanChoice(const DocumentSnapshot &page, const clsMacro &macro,
                                      const clsMacro::NameValue &pair);
