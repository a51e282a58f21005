#include "SectionValues.h"

#include "core/clsInifile.h"

std::optional<QString> IniFileSection::value(QStringView key)
{
    // ReadValue hands back a copy of the default when the key is missing; a
    // copy shares its data, so identity tells it apart from any stored text.
    static const QString missing = QStringLiteral("\x01<missing>");
    QString found = m_ini.ReadValue(key.toString(), missing);
    if (found.constData() == missing.constData())
        return std::nullopt;
    return found;
}

void SectionLines::clear()
{
    m_lines.clear();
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
inline char16_t asciiLower(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c;
}

// True when `text` begins with `part` at `from`, ASCII letters in any case.
inline bool matchesAt(const QString &text, qsizetype from, QStringView part)
{
    const char16_t *t = reinterpret_cast<const char16_t *>(text.constData()) + from;
    const char16_t *p = part.utf16();
    for (qsizetype i = 0; i < part.size(); ++i)
        if (asciiLower(t[i]) != asciiLower(p[i]))
            return false;
    return true;
}
} // namespace

bool SectionLines::holdsKey(qsizetype index, QStringView prefix, QStringView suffix) const
{
    const QString &line = m_lines.at(index);
    const qsizetype keySize = prefix.size() + suffix.size();
    return line.size() > keySize && line.at(keySize) == QLatin1Char('=') && matchesAt(line, 0, prefix) &&
           matchesAt(line, prefix.size(), suffix);
}

qsizetype SectionLines::find(QStringView prefix, QStringView suffix)
{
    // Keys asked in file order are found at once; others by a search from
    // there on, then from the section's start.
    for (qsizetype i = m_next; i < m_lines.size(); ++i)
        if (holdsKey(i, prefix, suffix))
            return m_next = i + 1, i;
    for (qsizetype i = 0; i < m_next && i < m_lines.size(); ++i)
        if (holdsKey(i, prefix, suffix))
            return m_next = i + 1, i;
    return -1;
}

std::optional<QString> SectionLines::value(QStringView key)
{
    return value(key, QStringView());
}

std::optional<QString> SectionLines::value(QStringView prefix, QStringView suffix)
{
    const qsizetype index = find(prefix, suffix);
    if (index < 0)
        return std::nullopt;
    // The line is ours alone: cutting the key off in place saves a copy.
    QString value = std::move(m_lines[index]);
    value.remove(0, prefix.size() + suffix.size() + 1);
    return value;
}

std::optional<QString> SectionLines::decodedValue(QStringView prefix, QStringView suffix)
{
    const qsizetype index = find(prefix, suffix);
    if (index < 0)
        return std::nullopt;
    // The coded text is only read, so it need not be copied out of the line.
    const QString &line = m_lines.at(index);
    const qsizetype start = prefix.size() + suffix.size() + 1;
    return clsInifile::DecodeStr(QStringView(line).sliced(start));
}
