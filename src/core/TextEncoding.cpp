/*
 * Decodes file bytes by trying the cheapest reading first: pure ASCII goes through Latin-1, other
 * text through strict UTF-8, and only when UTF-8 fails is each byte mapped through the
 * Windows-1252 table. Writing always produces UTF-8.
 */
#include "TextEncoding.h"

#include <QStringDecoder>

#include <cstring>

namespace {

// Code points of Windows-1252's bytes 0x80..0x9F; the five undefined ones map to themselves.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};


} // namespace

bool isAscii(const char *data, qsizetype size)
{
    // Eight bytes at a time: most lines are plain ASCII.
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, data + i, sizeof word);
        // Each 0x80 in the mask tests one byte's high bit, so any byte at or above 0x80 among the
        // eight makes the word non-zero.
        if (word & 0x8080808080808080ull)
            return false;
    }
    // The zero to seven bytes left over are checked one by one.
    for (; i < size; ++i)
        if (static_cast<unsigned char>(data[i]) >= 0x80)
            return false;
    return true;
}

QString fromWindows1252(const char *data, qsizetype size)
{
    // One byte always gives one UTF-16 unit, so the string has exactly `size` characters.
    QString out(size, Qt::Uninitialized);
    QChar *dst = out.data();
    for (qsizetype i = 0; i < size; ++i) {
        const unsigned char c = static_cast<unsigned char>(data[i]);
        // Only bytes 0x80..0x9F use the table, at index c - 0x80 (byte 0x85 reads entry 5). All
        // other bytes keep their own value as a code point.
        dst[i] = (c >= 0x80 && c < 0xA0) ? QChar(kHighControls[c - 0x80]) : QChar(c);
    }
    return out;
}

QString decodeFileText(const char *data, qsizetype size)
{
    if (isAscii(data, size))
        return QString::fromLatin1(data, size);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(QByteArrayView(data, size));
    if (!utf8.hasError())
        return text;
    // `size` covers the whole input, so a single invalid sequence makes all of it read as
    // Windows-1252.
    return fromWindows1252(data, size);
}

QString decodeFileText(const QByteArray &bytes)
{
    return decodeFileText(bytes.constData(), bytes.size());
}

QByteArray encodeFileText(const QString &text)
{
    return text.toUtf8();
}
