#pragma once

#include <QByteArrayView>
#include <QStringView>

// Letter case and digits of ASCII only: keys of the data files compare this
// way whatever the locale, and their numbers are plain decimal digits.

constexpr char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
}

// A character beyond ASCII comes back unchanged.
constexpr char16_t asciiLower(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c;
}

constexpr bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

constexpr bool isAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The decimal digits at the start of a text: how many were read and their
// value. Reading stops before a digit that would take the value past
// `limit`, so a long run never overflows; a digit left over tells the caller.
struct LeadingDigits {
    qsizetype count = 0;
    qint64 value = 0;
};

namespace asciitext {
constexpr char16_t code(char c)
{
    return char16_t(static_cast<unsigned char>(c));
}
constexpr char16_t code(QChar c)
{
    return c.unicode();
}
} // namespace asciitext

template <typename Text>
constexpr LeadingDigits leadingDigits(Text text, qint64 limit = 0x7fffffff)
{
    LeadingDigits digits;
    for (; digits.count < text.size(); ++digits.count) {
        const char16_t c = asciitext::code(text[digits.count]);
        if (!isAsciiDigit(c))
            break;
        const qint64 next = digits.value * 10 + (c - u'0');
        if (next > limit)
            break;
        digits.value = next;
    }
    return digits;
}

// A text of digits only (at least one) whose value is within `limit`.
template <typename Text>
constexpr bool isDigitsWithin(Text text, qint64 limit = 0x7fffffff)
{
    return !text.isEmpty() && leadingDigits(text, limit).count == text.size();
}
