#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class clsProject;

// What the submit fields manager edits: one row per field of the project, in
// field order, each on the tab of its category. Tabs stand in the order in
// which their categories first occur (compared case-sensitively). Nothing
// reaches the project before apply().
class FieldsManagerModel
{
public:
    struct Row {
        int index = 0; // 1-based position of the field in the project
        QString id;
        QString name;
        QString value;
        bool visible = true;
        int tab = 0; // 0-based
    };

    explicit FieldsManagerModel(const clsProject &project);

    // The value to store for a field whose editor showed `shown` for the
    // stored `original` and now holds `edited`: an untouched value comes back
    // exactly as stored; line breaks typed into a value that used CR LF are CR LF too.
    static QString editedValue(const QString &original, const QString &shown, const QString &edited);

    const QStringList &categories() const { return m_categories; }
    const QList<Row> &rows() const { return m_rows; }
    // Rows of one tab, in field order (positions in rows()).
    QList<int> rowsOfTab(int tab) const;

    void setValue(int row, const QString &value);
    void setVisible(int row, bool visible);
    // Clears the mark of every row whose value is empty, on every tab.
    // Returns the rows it changed.
    QList<int> hideEmptyFields();

    // Writes every row back, changed or not, marking the project changed
    // without saving it. A row goes to its own field; should the field there
    // no longer carry the row's id, to the first field that does; else nowhere.
    void apply(clsProject &project) const;
    // apply(), then one save of a project that has a file.
    void accept(clsProject &project) const;

private:
    QStringList m_categories;
    QList<Row> m_rows;
};
