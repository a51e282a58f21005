/*
 * Reads trimmed decimal fields, giving the fallback when a field is not a number of its type.
 * Splits a value at its commas into views.
 */
#include "StoredNumber.h"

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

QList<QStringView> CommaFields(QStringView value)
{
    return value.split(u',');
}
