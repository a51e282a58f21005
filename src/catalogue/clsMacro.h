#pragma once

#include <QHash>
#include <QList>
#include <QString>

class clsInifile;
class SectionValues;

// The highest macro group and pair numbers that an engine section's keys
// ("M_3_Name", "M_3_7") hold, found in one pass over them.
class MacroKeyBounds
{
public:
    explicit MacroKeyBounds(const SectionValues &section);
    int lastGroup() const { return m_lastGroup; }
    int lastPair(int group) const { return m_lastPair.value(group, 0); }

private:
    int m_lastGroup = 0;
    QHash<int, int> m_lastPair;
};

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

    // The macro's group of keys at 1-based `position` in an engine section;
    // pairs are read up to `lastPair` at most (see MacroKeyBounds). Load
    // returns false when the section holds no key of that group at all.
    bool Load(SectionValues &section, int position, int lastPair);
    bool Save(clsInifile &c, int position) const;

    bool operator==(const clsMacro &other) const = default;

private:
    qsizetype indexOfPair(const QString &fieldName, QHash<QString, qsizetype> &index) const;

    QList<NameValue> m_pairs;
};
