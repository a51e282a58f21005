/*
 * Learns the selects, check boxes and radio buttons a user changed into a macro as marked value
 * names, and turns such names back into writes. A choice name is the mark followed either by '='
 * and the percent-coded option value, or by "checked" or "unchecked". AddLearnedChoices adds these
 * names to the recorded macro for its form. PlanChoice later decodes one pair, finds its element
 * through FindMacroFieldElement, and checks that the element is of the matching kind.
 */
#include "LearnedChoices.h"

#include "workspace/browser/DocumentSnapshot.h"

#include <QUrl>

namespace {

const QString kChoiceMark = QStringLiteral(";choice;");
const QString kValuePrefix = kChoiceMark + QLatin1Char('=');
const QString kChecked = kChoiceMark + QStringLiteral("checked");
const QString kUnchecked = kChoiceMark + QStringLiteral("unchecked");

bool isType(const SnapshotElement &element, const char *type)
{
    return element.tag == QLatin1String("INPUT") && element.type == QLatin1String(type);
}

// The no-frame name means the top document. Otherwise it is the first document with a path and
// that frame name, or null when there is none.
const SnapshotDocument *documentOfFrame(const DocumentSnapshot &page, const QString &frameName)
{
    if (frameName == DocumentSnapshot::NoFrameName())
        return page.top();
    for (const SnapshotDocument &document : page.documents)
        if (!document.path.isEmpty() && document.frameName == frameName)
            return &document;
    return nullptr;
}

} // namespace

QString ChoiceValueName(const QString &value)
{
    // Percent-coded: a stored pair is split at its commas.
    return kValuePrefix + QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString CheckBoxValueName(bool checked)
{
    return checked ? kChecked : kUnchecked;
}

bool IsChoiceValueName(const QString &valueName)
{
    return valueName.startsWith(kChoiceMark);
}

void AddLearnedChoices(clsMacro &recorded, const DocumentSnapshot &page, const QString &frameName)
{
    const SnapshotDocument *document = documentOfFrame(page, frameName);
    if (!document || !document->readable)
        return;
    for (const SnapshotForm &form : document->forms) {
        // The form is found by its name, ignoring case, and its element count. Only the first such
        // form is handled, because the return below ends the loop.
        if (form.name.compare(recorded.FormName, Qt::CaseInsensitive) != 0 || form.length != recorded.FormLength)
            continue;
        for (int index : form.elements) {
            const SnapshotElement &element = document->elements[index];
            // Skips elements that are not described, have no name, or whose choice did not change.
            if (!element.described || !element.choiceChanged || element.name.isEmpty())
                continue;
            bool written = false;
            // An element that already has a pair that is not a choice, such as a text the program
            // wrote, keeps it.
            for (const clsMacro::NameValue &pair : recorded.NameValues())
                written = written || (pair.fieldName == element.name && !IsChoiceValueName(pair.valueName));
            if (written)
                continue;
            if (element.tag == QLatin1String("SELECT"))
                recorded.SetNameValue(element.name, ChoiceValueName(element.currentValue));
            else if (isType(element, "checkbox"))
                recorded.SetNameValue(element.name, CheckBoxValueName(element.checked));
            else if (isType(element, "radio") && element.checked)
                recorded.SetNameValue(element.name, ChoiceValueName(element.currentValue));
        }
        return;
    }
}

std::optional<PlannedFill> PlanChoice(const DocumentSnapshot &page, const clsMacro &macro,
                                      const clsMacro::NameValue &pair)
{
    const std::optional<FillTarget> first = FindMacroFieldElement(page, pair.fieldName, macro);
    if (!first || !IsChoiceValueName(pair.valueName))
        return std::nullopt;
    const SnapshotDocument &document = page.documents[first->document];
    const SnapshotElement &element = document.elements[first->element];
    // The checked and unchecked names apply only to a check box, which gets "1" or "0".
    if (pair.valueName == kChecked || pair.valueName == kUnchecked) {
        if (!isType(element, "checkbox"))
            return std::nullopt;
        return PlannedFill{*first, pair.valueName == kChecked ? QStringLiteral("1") : QStringLiteral("0"),
                           pair.valueName};
    }
    // Other marked names that lack the "=" form give no write.
    if (!pair.valueName.startsWith(kValuePrefix))
        return std::nullopt;
    // Decodes the percent-coded value: ";choice;=a%2Cb" gives "a,b".
    const QString value = QUrl::fromPercentEncoding(pair.valueName.mid(kValuePrefix.size()).toLatin1());
    if (element.tag == QLatin1String("SELECT"))
        return PlannedFill{*first, value, pair.valueName};
    if (!isType(element, "radio"))
        return std::nullopt;
    // The radio button of that value in the same group and form.
    for (int i = first->element; i < document.elements.size(); ++i) {
        // The search starts at the found element, so buttons of the group placed before it are not
        // considered.
        const SnapshotElement &candidate = document.elements[i];
        if (isType(candidate, "radio") && candidate.name == pair.fieldName && candidate.form == element.form
            && candidate.currentValue == value) {
            // The write keeps the document of the first match, with only the element index
            // changed.
            FillTarget target = *first;
            target.element = i;
            return PlannedFill{target, QStringLiteral("1"), pair.valueName};
        }
    }
    return std::nullopt;
}
