#pragma once

#include <QStringView>
#include <QVarLengthArray>

// A decimal field of a stored value; `fallback` when it is not a number that
// fits the type (hand-edited or damaged files).
qint16 ParseInt16(QStringView field, qint16 fallback);
qint32 ParseInt32(QStringView field, qint32 fallback);

// The comma-separated fields of a stored value, numbered from 0: n commas give
// n + 1 fields, an empty value one empty field. Views into the value, and no
// allocation for the short values of the catalogue.
class CommaFields
{
public:
    explicit CommaFields(QStringView value);
    qsizetype size() const { return m_ends.size(); }
    QStringView at(qsizetype index) const;

private:
    QStringView m_value;
    QVarLengthArray<qsizetype, 8> m_ends; // position after each field
};
