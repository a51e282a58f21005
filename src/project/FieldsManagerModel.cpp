/*
 * Copies the project's submit fields into editable rows grouped on category tabs. The manager
 * dialog changes values and visibility only on these copies. apply writes every row back, finding
 * each row's field again by its id.
 */
#include "FieldsManagerModel.h"

#include "project/clsProject.h"

FieldsManagerModel::FieldsManagerModel(const clsProject &project)
{
    const int count = project.SubmitFieldsCount();
    m_rows.reserve(count);
    for (int i = 1; i <= count; ++i) {
        const QString category = project.SubmitFieldCategory(i);
        // A category met for the first time opens the next tab, so a tab number is its category's
        // position in m_categories.
        qsizetype tab = m_categories.indexOf(category);
        if (tab < 0) {
            tab = m_categories.size();
            m_categories.append(category);
        }
        // A field without a value gets an empty row value.
        m_rows.append({i, project.SubmitFieldID(i), project.SubmitFieldName(i),
                       project.SubmitFieldValue(i).value_or(QString()), project.SubmitFieldVisible(i), int(tab)});
    }
}

QList<int> FieldsManagerModel::rowsOfTab(int tab) const
{
    QList<int> rows;
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).tab == tab)
            rows.append(i);
    return rows;
}

void FieldsManagerModel::setValue(int row, const QString &value)
{
    if (row >= 0 && row < m_rows.size())
        m_rows[row].value = value;
}

void FieldsManagerModel::setVisible(int row, bool visible)
{
    if (row >= 0 && row < m_rows.size())
        m_rows[row].visible = visible;
}

QList<int> FieldsManagerModel::hideEmptyFields()
{
    QList<int> changed;
    for (int i = 0; i < m_rows.size(); ++i) {
        Row &row = m_rows[i];
        // Rows that are already hidden are left out of the returned list, so it names only real
        // changes.
        if (row.value.isEmpty() && row.visible) {
            row.visible = false;
            changed.append(i);
        }
    }
    return changed;
}

namespace {

int fieldFor(const clsProject &project, const FieldsManagerModel::Row &row)
{
    // E.g. a row read from field 3 whose field has since moved to 5: position 3 no longer carries
    // its id, so the scan finds 5; 0 means the id is gone.
    if (row.index >= 1 && row.index <= project.SubmitFieldsCount() && project.SubmitFieldID(row.index) == row.id)
        return row.index;
    for (int k = 1; k <= project.SubmitFieldsCount(); ++k)
        if (project.SubmitFieldID(k) == row.id)
            return k;
    return 0;
}

} // namespace

void FieldsManagerModel::apply(clsProject &project) const
{
    for (const Row &row : m_rows) {
        const int k = fieldFor(project, row);
        if (k == 0)
            continue;
        project.SetSubmitFieldValue(k, row.value, true);
        project.SetSubmitFieldVisible(k, row.visible, true);
    }
}

void FieldsManagerModel::accept(clsProject &project) const
{
    apply(project);
    project.Save(false, true);
}

QString FieldsManagerModel::editedValue(const QString &original, const QString &shown, const QString &edited)
{
    // An untouched editor returns the stored text even where the shown text differed from it.
    if (edited == shown)
        return original;
    // E.g. original "a\r\nb", shown "a\nb" and edited to "a\nc" gives "a\r\nc".
    if (original.contains(QStringLiteral("\r\n"))) {
        QString crlf = edited;
        return crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    }
    return edited;
}
