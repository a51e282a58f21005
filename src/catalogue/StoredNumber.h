#pragma once

#include <QList>
#include <QStringView>

// A decimal field of a stored value; `fallback` when it is not a number that
// fits the type (hand-edited or damaged files).
qint16 ParseInt16(QStringView field, qint16 fallback);
qint32 ParseInt32(QStringView field, qint32 fallback);

// The comma-separated fields of a stored value, without copying them.
QList<QStringView> CommaFields(QStringView value);
