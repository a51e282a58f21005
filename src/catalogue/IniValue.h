#pragma once

#include <QString>
#include <optional>

class clsInifile;

// The value of `key` in the current section, or nullopt when the key is not
// there at all: the catalogue formats treat a missing key differently from an
// empty value (defaults of coded keys are taken without decoding).
std::optional<QString> ReadPresentValue(clsInifile &ini, const QString &key);

// A decimal field of a stored value; `fallback` when it is not a number that
// fits the type (hand-edited or damaged files).
qint16 ParseInt16(const QString &field, qint16 fallback);
qint32 ParseInt32(const QString &field, qint32 fallback);
