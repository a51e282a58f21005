#pragma once

#include <QHash>
#include <QList>
#include <QString>

class clsInifile;
class SectionValues;

// One recorded auto-fill macro: the page and form it was recorded on and the
// ordered pairs of form element name and submit-field identifier. A plain
// record; deciding whether it fits a page lives with the auto fill.
class clsMacro
{
public:
    struct NameValue {
        QString fieldName;
        QString valueName;
        bool operator==(const NameValue &other) const = default;
    };

    QString Name;
    QString FormName;
    QString URL;
    qint16 FormLength = 0;
    qint16 FormOrder = 0;

    int NameValueCount() const { return int(m_pairs.size()); }
    const QList<NameValue> &NameValues() const { return m_pairs; }

    // Replaces the value of the pair with exactly this field name, else appends a pair.
    void SetNameValue(const QString &strFieldName, const QString &strFieldValue);
    // Pair at 1-based `position`; false (outputs untouched) outside 1..NameValueCount.
    bool GetNameValue(int position, QString &strFieldName, QString &strFieldValue) const;

    // The macro's group of keys at 1-based `position` in an engine section.
    // Load returns false when the section holds no key of that group at all.
    bool Load(clsInifile &cIni, int position);
    bool Load(SectionValues &section, int position);
    bool Save(clsInifile &c, int position) const;

    bool operator==(const clsMacro &other) const = default;

private:
    qsizetype indexOfPair(const QString &fieldName, QHash<QString, qsizetype> &index) const;

    QList<NameValue> m_pairs;
};
