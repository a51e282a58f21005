/*
 * Reads trimmed decimal fields with a fallback, and splits a value at its commas by keeping only
 * each field's end position, so at() returns views.
 */
#include "StoredFields.h"

qint16 ParseInt16(QStringView field, qint16 fallback)
{
    bool ok = false;
    const short value = field.trimmed().toShort(&ok);
    return ok ? value : fallback;
}

qint32 ParseInt32(QStringView field, qint32 fallback)
{
    bool ok = false;
    const int value = field.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

CommaFields::CommaFields(QStringView value) : m_value(value)
{
    for (qsizetype i = 0; i < value.size(); ++i)
        if (value.at(i) == u',')
            m_ends.append(i);
    m_ends.append(value.size());
}

QStringView CommaFields::at(qsizetype index) const
{
    // Each field starts after the comma that ends the one before it. For example, "2,0" has ends 1
    // and 3, so field 1 is the slice from 2 to 3.
    const qsizetype begin = index == 0 ? 0 : m_ends.at(index - 1) + 1;
    return m_value.sliced(begin, m_ends.at(index) - begin);
}
