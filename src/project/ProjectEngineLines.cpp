/*
 * Reads a project section's engine lines into the catalogue's engines, one line at a time. take
 * parses each line, finds its engine by id and resets that engine the first time it appears, while
 * a flag byte per engine in m_seen records which keys were read. Note and login lines met before
 * their engine's status line wait in m_deferred until the status arrives. finish resets the
 * engines that had no lines and empties missing notes and logins where a status was read.
 */
#include "ProjectEngineLines.h"

#include "catalogue/EngineCatalogue.h"
#include "core/AsciiText.h"
#include "core/TextEncoding.h"

#include <QDate>

#include <limits>
#include <optional>

namespace {

// A decimal whole number as QString::toInt reads one: a sign, then digits.
std::optional<int> wholeNumber(QByteArrayView text)
{
    const bool negative = text.startsWith('-');
    const QByteArrayView digits = text.sliced(negative || text.startsWith('+') ? 1 : 0);
    // A negative number may reach one past INT_MAX, so "-2147483648" reads as the smallest int.
    const qint64 limit = qint64(std::numeric_limits<int>::max()) + (negative ? 1 : 0);
    if (!isDigitsWithin(digits, limit))
        return std::nullopt;
    const qint64 value = leadingDigits(digits, limit).value;
    return int(negative ? -value : value);
}

std::optional<int> wholeNumber(QStringView text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// A whole number within [low, high] replaces `member`; anything else leaves it.
template <typename View>
void readNumber(View text, int low, int high, qint16 &member)
{
    const std::optional<int> value = wholeNumber(text.trimmed());
    // E.g. a month of "13" is outside 1 to 12 and leaves the month as it was.
    if (value && *value >= low && *value <= high)
        member = qint16(*value);
}

// The n-th piece (from 0) of `text` cut at `separator`; empty when there are fewer.
template <typename View, typename Char>
View piece(View text, Char separator, int n)
{
    qsizetype start = 0;
    for (int i = 0; i < n; ++i) {
        const qsizetype next = text.indexOf(separator, start);
        // E.g. piece n 2 of "a,b" cut at ',' finds no second comma and gives an empty view.
        if (next < 0)
            return {};
        start = next + 1;
    }
    const qsizetype end = text.indexOf(separator, start);
    return text.sliced(start, (end < 0 ? text.size() : end) - start);
}

// "status,day/month/year"; a damaged piece leaves that member as it is.
template <typename View, typename Char>
void readStatus(View value, Char comma, Char slash, clsSearchEngine &engine)
{
    // Each member starts from the engine's current, just reset value, so a damaged piece keeps
    // that value: "2,15/13/2024" sets status 2, day 15 and year 2024 but keeps the month.
    const View date = piece(value, comma, 1);
    qint16 status = engine.SubmitStatus();
    qint16 day = engine.SubmitDay();
    qint16 month = engine.SubmitMonth();
    qint16 year = engine.SubmitYear();
    readNumber(piece(value, comma, 0), clsSearchEngine::StatusUnknown, clsSearchEngine::StatusFailed, status);
    readNumber(piece(date, slash, 0), 1, 31, day);
    readNumber(piece(date, slash, 1), 1, 12, month);
    readNumber(piece(date, slash, 2), 0, 9999, year);
    engine.RestoreSubmitStatus(status, day, month, year);
}

enum EngineKey { StatusKey, NoteKey, UsernameKey, PasswordKey, EngineKeyCount };

// A line "E" + id + "_s" / "_n" / "_u" / "_p" + "=" + value, keys compared
// case-blind as the data file does. The id must be written as the program
// writes it ("E07_s" is not engine 7's key); anything else is not ours.
struct EngineLine {
    qint32 id = 0;
    EngineKey key = StatusKey;
    QByteArrayView value;
};

std::optional<EngineLine> parseEngineLine(QByteArrayView line)
{
    if (line.size() < 5 || (line[0] != 'E' && line[0] != 'e'))
        return std::nullopt;
    qsizetype i = 1;
    // An optional minus sign follows the E, then digits up to the qint32 range.
    const bool negative = line[i] == '-';
    i += negative;
    const qsizetype digits = i;
    const qint64 limit = qint64(std::numeric_limits<qint32>::max()) + (negative ? 1 : 0);
    const LeadingDigits read = leadingDigits(line.sliced(digits), limit);
    const qsizetype count = read.count;
    i += count;
    // A leading zero rejects the id unless it is the single digit 0 with no sign, so "E07_s" and
    // "E-0_s" are not engine lines.
    if (count == 0 || (line[digits] == '0' && (count > 1 || negative)))
        return std::nullopt;
    const qint64 id = negative ? -read.value : read.value;
    // After the digits must come '_', one key letter and '='; the value is the rest of the line
    // and may be empty.
    if (i + 3 > line.size() || line[i] != '_' || line[i + 2] != '=')
        return std::nullopt;
    EngineLine parsed;
    switch (asciiLower(line[i + 1])) {
    case 's': parsed.key = StatusKey; break;
    case 'n': parsed.key = NoteKey; break;
    case 'u': parsed.key = UsernameKey; break;
    case 'p': parsed.key = PasswordKey; break;
    default: return std::nullopt;
    }
    parsed.id = qint32(id);
    parsed.value = line.sliced(i + 3);
    return parsed;
}

QString text(QByteArrayView bytes)
{
    return decodeFileText(bytes.data(), bytes.size());
}

} // namespace

ProjectEngineLines::ProjectEngineLines(EngineCatalogue &catalogue, const QDate &today)
    : m_catalogue(catalogue),
      m_day(qint16(today.day())),
      m_month(qint16(today.month())),
      m_year(qint16(today.year())),
      m_seen(size_t(catalogue.count()), 0)
{
}

// The engine after the last one found is the usual answer; an index serves
// a file in any other order.
int ProjectEngineLines::indexOf(qint32 id)
{
    const int count = m_catalogue.count();
    // m_next - 1 catches another line of the same engine, and m_next catches the next engine in
    // catalogue order.
    for (int candidate : {m_next - 1, m_next})
        if (candidate >= 0 && candidate < count && m_catalogue.at(candidate).id() == id) {
            m_next = candidate + 1;
            return candidate;
        }
    if (m_byId.isEmpty())
        for (int i = count - 1; i >= 0; --i) // the first engine with an id wins
            m_byId.insert(m_catalogue.at(i).id(), i);
    const int index = m_byId.value(id, -1);
    if (index >= 0)
        m_next = index + 1;
    return index;
}

void ProjectEngineLines::resetIfNew(int index)
{
    quint8 &seen = m_seen[size_t(index)];
    if (seen & Reset)
        return;
    seen |= Reset;
    // An engine is reset once before its first line is used, so the file's values apply over
    // Unknown dated today.
    m_catalogue.at(index).RestoreSubmitStatus(clsSearchEngine::StatusUnknown, m_day, m_month, m_year);
}

void ProjectEngineLines::take(const QByteArray &line)
{
    const std::optional<EngineLine> parsed = parseEngineLine(line);
    if (!parsed)
        return;
    const int index = indexOf(parsed->id);
    if (index < 0)
        return;
    m_catalogue.prefetchAhead(index);
    resetIfNew(index);
    quint8 &seen = m_seen[size_t(index)];
    if (parsed->key != StatusKey) {
        // With a status value the line applies at once; before any status line it is deferred;
        // after an empty status line it is dropped.
        if (seen & HasStatus)
            apply(index, parsed->key, parsed->value);
        else if (!(seen & StatusRead))
            m_deferred[index].append({parsed->key, line, parsed->value.data() - line.constData()});
        return;
    }
    // Only the first status line of an engine counts.
    if (seen & StatusRead)
        return;
    seen |= StatusRead;
    if (parsed->value.isEmpty())
        return;
    seen |= HasStatus;
    clsSearchEngine &engine = m_catalogue.at(index);
    if (engine.CommonLogin()) // the login is the catalogue's, not the project's
        seen |= UsernameRead | PasswordRead;
    if (isAscii(parsed->value))
        readStatus(parsed->value, ',', '/', engine);
    else // text beyond ASCII (spaces of other kinds) reads as it always has
        readStatus(QStringView(text(parsed->value)), u',', u'/', engine);
    if (!m_deferred.isEmpty())
        for (const Deferred &earlier : m_deferred.take(index))
            apply(index, earlier.key, QByteArrayView(earlier.line).sliced(earlier.valueAt));
}

void ProjectEngineLines::apply(int index, int key, QByteArrayView value)
{
    static constexpr quint8 kRead[EngineKeyCount] = {StatusRead, NoteRead, UsernameRead, PasswordRead};
    quint8 &seen = m_seen[size_t(index)];
    if (seen & kRead[key])
        return;
    seen |= kRead[key];
    clsSearchEngine &engine = m_catalogue.at(index);
    if (key == NoteKey)
        engine.RestoreProjectNote(text(value));
    else if (key == UsernameKey)
        engine.RestoreUsername(text(value));
    else
        engine.RestorePassword(text(value));
}

void ProjectEngineLines::finish()
{
    for (int index = 0; index < int(m_seen.size()); ++index) {
        // Engines that had no line at all are reset here too.
        resetIfNew(index);
        const quint8 seen = m_seen[size_t(index)];
        if (!(seen & HasStatus))
            continue;
        // A status without a note or login line empties that member; engines without a status keep
        // theirs.
        if (!(seen & NoteRead))
            apply(index, NoteKey, {});
        if (!(seen & UsernameRead))
            apply(index, UsernameKey, {});
        if (!(seen & PasswordRead))
            apply(index, PasswordKey, {});
    }
    // Deferred lines of engines that never got a status value are dropped here.
    m_deferred.clear();
}
