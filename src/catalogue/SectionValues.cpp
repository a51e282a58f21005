#include "SectionValues.h"

#include "core/AsciiText.h"
#include "core/TextEncoding.h"
#include "core/clsInifile.h"

#include <algorithm>

void SectionLines::readFrom(clsInifile &ini)
{
    clear();
    QByteArray line;
    while (ini.ReadSectionLine(line))
        append(line);
}

void SectionLines::visitKeys(const std::function<void(QByteArrayView key)> &visit) const
{
    for (const QByteArray &line : m_lines) {
        const qsizetype equals = line.indexOf('=');
        if (equals >= 0)
            visit(QByteArrayView(line).first(equals));
    }
}

void SectionLines::clear()
{
    m_lines.clear();
    m_byKey.clear();
    m_next = 0;
}

std::optional<QString> SectionValues::decodedValue(QStringView prefix, QStringView suffix)
{
    const std::optional<QString> coded = value(prefix, suffix);
    return coded ? std::optional<QString>(clsInifile::DecodeStr(*coded)) : std::nullopt;
}

std::optional<QString> SectionValues::value(QStringView prefix, QStringView suffix)
{
    QString key = prefix.toString();
    key.append(suffix);
    return value(key);
}

namespace {
// True when `line` begins with the ASCII `part` at `from`, letters in any case.
inline bool matchesAt(const QByteArray &line, qsizetype from, QStringView part)
{
    const char *l = line.constData() + from;
    const char16_t *p = part.utf16();
    for (qsizetype i = 0; i < part.size(); ++i)
        if (asciiLower(char16_t(static_cast<unsigned char>(l[i]))) != asciiLower(p[i]))
            return false;
    return true;
}

QByteArray lowerAscii(QByteArrayView text)
{
    QByteArray lower(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        lower[i] = asciiLower(text[i]);
    return lower;
}
} // namespace

bool SectionLines::holdsKey(qsizetype index, QStringView prefix, QStringView suffix) const
{
    const QByteArray &line = m_lines.at(index);
    const qsizetype keySize = prefix.size() + suffix.size();
    return line.size() > keySize && line.at(keySize) == '=' && matchesAt(line, 0, prefix) &&
           matchesAt(line, prefix.size(), suffix);
}

qsizetype SectionLines::find(QStringView prefix, QStringView suffix)
{
    // Keys asked in file order are found at once. A long section asked out of
    // order (a damaged or hostile file) gets an index, so each lookup stays
    // short; a short one is searched from there on, then from its start.
    if (m_next < m_lines.size() && holdsKey(m_next, prefix, suffix))
        return m_next++;
    constexpr qsizetype kIndexFrom = 64;
    if (m_lines.size() >= kIndexFrom)
        return findIndexed(prefix, suffix);
    for (qsizetype i = m_next; i < m_lines.size(); ++i)
        if (holdsKey(i, prefix, suffix))
            return m_next = i + 1, i;
    for (qsizetype i = 0; i < m_next && i < m_lines.size(); ++i)
        if (holdsKey(i, prefix, suffix))
            return m_next = i + 1, i;
    return -1;
}

// The same answer as the search: the first line with the key after the last
// one found, else the first line with it.
qsizetype SectionLines::findIndexed(QStringView prefix, QStringView suffix)
{
    if (m_byKey.isEmpty()) {
        for (qsizetype i = 0; i < m_lines.size(); ++i) {
            const QByteArray &line = m_lines.at(i);
            const qsizetype equals = line.indexOf('=');
            if (equals >= 0)
                m_byKey[lowerAscii(QByteArrayView(line).first(equals))].append(i);
        }
    }
    QByteArray key;
    key.reserve(prefix.size() + suffix.size());
    for (QStringView part : {prefix, suffix})
        for (const QChar c : part)
            key += char(asciiLower(c.unicode())); // keys are ASCII
    const auto found = m_byKey.constFind(key);
    if (found == m_byKey.cend())
        return -1;
    const QList<qsizetype> &lines = *found;
    const auto after = std::lower_bound(lines.cbegin(), lines.cend(), m_next);
    const qsizetype index = after != lines.cend() ? *after : lines.first();
    m_next = index + 1;
    return index;
}

std::optional<QString> SectionLines::value(QStringView key)
{
    return value(key, QStringView());
}

std::optional<QByteArrayView> SectionLines::storedValue(QStringView prefix, QStringView suffix)
{
    const qsizetype index = find(prefix, suffix);
    if (index < 0)
        return std::nullopt;
    return QByteArrayView(m_lines.at(index)).sliced(prefix.size() + suffix.size() + 1);
}

std::optional<QString> SectionLines::value(QStringView prefix, QStringView suffix)
{
    // The key is ASCII, so the value alone reads as the whole line would.
    const std::optional<QByteArrayView> stored = storedValue(prefix, suffix);
    return stored ? std::optional<QString>(decodeFileText(stored->data(), stored->size())) : std::nullopt;
}

std::optional<QString> SectionLines::decodedValue(QStringView prefix, QStringView suffix)
{
    const std::optional<QByteArrayView> coded = storedValue(prefix, suffix);
    if (!coded)
        return std::nullopt;
    // Coded text is ASCII; anything else (damage) is read as text first, as it always was.
    return isAscii(*coded) ? clsInifile::DecodeStr(*coded)
                           : clsInifile::DecodeStr(decodeFileText(coded->data(), coded->size()));
}
