#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Files are bytes. We write UTF-8; a line that is not valid UTF-8 comes from
// the original platform and is read as Windows-1252 so its accents survive.
QString decodeFileText(const QByteArray &bytes);
QString decodeFileText(const char *data, qsizetype size);
QByteArray encodeFileText(const QString &text);
QString fromWindows1252(const char *data, qsizetype size);
bool isAscii(const char *data, qsizetype size);
inline bool isAscii(QByteArrayView bytes)
{
    return isAscii(bytes.data(), bytes.size());
}
