/*
 * Builds the entries of the submit fields list, and the hints for them, from a clsProject,
 * addressing each field by its 1-based index.
 */
#include "SubmitFieldsList.h"

#include "project/clsProject.h"

QList<SubmitFieldsListEntry> SubmitFieldsListEntries(const clsProject &project, bool showHidden)
{
    QList<SubmitFieldsListEntry> entries;
    const int count = project.SubmitFieldsCount();
    entries.reserve(count);
    // The index stays the field's position in the full list even when hidden fields are left out,
    // so an entry maps back to the right field.
    for (int i = 1; i <= count; ++i) {
        const bool visible = project.SubmitFieldVisible(i);
        if (showHidden || visible)
            entries.append({project.SubmitFieldName(i), i, visible});
    }
    return entries;
}

QString SubmitFieldHint(const clsProject &project, const QString &text, int index)
{
    // An index out of range has no value, so the hint ends in ": " with nothing after it.
    return text + QStringLiteral(": ") + project.SubmitFieldValue(index).value_or(QString());
}

QString OneLineHint(const QString &hint)
{
    QString oneLine = hint;
    // "\r\n" is replaced first so that such a line break becomes one space, not two.
    oneLine.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
    oneLine.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return oneLine;
}
