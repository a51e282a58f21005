#include "clsInifile.h"

#include "core/AsciiText.h"
#include "core/DataFileChecksum.h"
#include "core/DataFileCoding.h"
#include "core/DataFileEscape.h"
#include "core/FileReplace.h"
#include "core/ProgramFolder.h"
#include "core/Prompts.h"
#include "core/TextEncoding.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QVarLengthArray>

#include <algorithm>

#include <cstring>

using namespace datafile;

namespace {

constexpr qsizetype kFlushThreshold = 1 << 20;
constexpr qsizetype kLineReserve = 4096;

// The search key "name=" as file bytes, in ASCII lower case like the lines it
// is compared with (letters beyond ASCII compare exactly, on both sides).
using SearchKey = QVarLengthArray<char, 64>;

SearchKey searchKey(const QString &name)
{
    SearchKey key;
    const qsizetype n = name.size();
    const char16_t *s = QStringView(name).utf16();
    qsizetype i = 0;
    while (i < n && s[i] < 0x80)
        ++i;
    if (i == n) {
        key.resize(n + 1);
        for (i = 0; i < n; ++i)
            key[i] = asciiLower(char(s[i]));
    } else {
        const QByteArray bytes = encodeFileText(name);
        key.resize(bytes.size() + 1);
        for (i = 0; i < bytes.size(); ++i)
            key[i] = asciiLower(bytes.at(i));
    }
    key[key.size() - 1] = '=';
    return key;
}

bool startsWithKey(const QByteArray &line, const SearchKey &lowerKey)
{
    if (line.size() < lowerKey.size())
        return false;
    const char *l = line.constData();
    const char *k = lowerKey.constData();
    for (qsizetype i = 0; i < lowerKey.size(); ++i)
        if (asciiLower(l[i]) != k[i])
            return false;
    return true;
}

inline bool isHeader(const QByteArray &line)
{
    return !line.isEmpty() && line.at(0) == '[';
}

// Room for `extra` more bytes after `used` ones; keeps the capacity it has.
char *roomFor(QByteArray &buffer, qsizetype used, qsizetype extra)
{
    if (buffer.size() < used + extra)
        buffer.resize(qMax(used + extra, buffer.size() * 2));
    return buffer.data() + used;
}

// Narrows ASCII text to bytes at `out`; stops at the first character beyond
// ASCII and returns how many were written. Sets `special` when a "~" or a CR
// was among them (the line then needs escaping).
qsizetype narrowAscii(char *out, const char16_t *s, qsizetype n, bool &special)
{
    qsizetype i = 0;
    for (; i < n && s[i] < 0x80; ++i) {
        out[i] = char(s[i]);
        special = special || s[i] == u'~' || s[i] == u'\r';
    }
    return i;
}

qsizetype totalSize(std::initializer_list<QStringView> parts)
{
    qsizetype total = 0;
    for (QStringView part : parts)
        total += part.size();
    return total;
}

// Narrows the parts one after another at `out` (room for totalSize) when all
// are ASCII; returns the end, or null when one is not.
char *narrowParts(char *out, std::initializer_list<QStringView> parts, bool &special)
{
    for (QStringView part : parts) {
        if (narrowAscii(out, part.utf16(), part.size(), special) < part.size())
            return nullptr;
        out += part.size();
    }
    return out;
}

// The file bytes (UTF-8) of the parts joined.
QByteArray partsBytes(std::initializer_list<QStringView> parts)
{
    QString text;
    text.reserve(totalSize(parts));
    for (QStringView part : parts)
        text.append(part);
    return encodeFileText(text);
}

} // namespace

clsInifile::Number::Number(qint64 value)
{
    // Counted down in the negative range, which also holds the lowest qint64.
    const bool negative = value < 0;
    qint64 rest = negative ? value : -value;
    do {
        m_digits[--m_start] = char16_t(u'0' - rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (negative)
        m_digits[--m_start] = u'-';
}

clsInifile::clsInifile(QString programFolder, Prompts *prompts)
    : m_programFolder(std::move(programFolder)), m_prompts(prompts)
{
}

clsInifile::~clsInifile()
{
    // A file never closed is never committed: the old one stays whole.
    if (m_out)
        m_out->cancelWriting();
}

void clsInifile::reset()
{
    m_open = false;
    m_writing = false;
    m_coded = false;
    m_checksum = 0;
    m_data = QByteArray();
    m_pos = 0;
    enterSection(-1);
    m_out.reset();
    m_outBuffer = QByteArray();
    m_line = QByteArray();
    m_outUsed = 0;
    m_captureStart = -1;
    m_writeFailed = false;
}

// ---- reading -----------------------------------------------------------------

bool clsInifile::storedLineAt(qsizetype &pos, const char *&begin, qsizetype &length) const
{
    const qsizetype size = m_data.size();
    if (pos >= size)
        return false;
    const char *data = m_data.constData();
    begin = data + pos;
    const void *cr = std::memchr(begin, '\r', size_t(size - pos));
    if (!cr) {
        length = size - pos;
        pos = size;
        return true;
    }
    const qsizetype crPos = static_cast<const char *>(cr) - data;
    length = crPos - pos;
    pos = crPos + 1;
    if (pos < size && data[pos] == '\n')
        ++pos;
    return true;
}

clsInifile::LineKind clsInifile::readLogicalAt(qsizetype &pos, QByteArray &line) const
{
    const char *begin = nullptr;
    qsizetype length = 0;
    if (!storedLineAt(pos, begin, length))
        return LineKind::End;
    // The line points into m_data, which outlives it while the file is open.
    // A coded file's lines are kept in the added escapes' form (see
    // decodeStoredLines); a plain file reads by the format's rule alone.
    const QByteArray stored = QByteArray::fromRawData(begin, length);
    line = m_coded ? unescapeLine(stored) : formatUnescape(stored);
    return LineKind::Data;
}

bool clsInifile::OpenFile(const QString &filename, bool fTestChecksum)
{
    if (m_open)
        return false;
    QFile file(resolveDataFileName(m_programFolder, filename));
    // Only a regular file: reading a pipe or a device picked by mistake would
    // wait or read forever.
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    m_data = file.readAll();
    file.close();
    m_openName = filename;

    m_open = true;
    m_writing = false;
    // A byte order mark that an editor put before the first line is not part of it.
    const qsizetype start = m_data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    qsizetype pos = start;
    const char *begin = nullptr;
    qsizetype length = 0;
    m_coded = storedLineAt(pos, begin, length) && length >= marker().size() &&
              std::memcmp(begin, marker().constData(), size_t(marker().size())) == 0;
    m_pos = m_coded ? pos : start;
    if (!m_coded)
        return true;

    switch (decodeStoredLines(fTestChecksum)) {
    case DecodeResult::Passed:
        return true;
    case DecodeResult::Failed:
        if (m_prompts) {
            // The name is shown exactly as the caller passed it.
            m_prompts->message(QStringLiteral("File \"%1\" is corrupted.").arg(m_openName),
                               QStringLiteral("Error opening file"), Prompts::Icon::Critical);
        }
        break;
    }
    reset();
    return false;
}

// Every stored line after the marker is decoded once, here. The data ends at
// the first checksum line; the test reads on to the end of the file, adding
// the lines after it too (they cannot undo a pass). The checksum also tells
// the escape rule the file was written with (see DataFileEscape.h); the lines
// are kept in the added escapes' stored form, whatever the rule.
clsInifile::DecodeResult clsInifile::decodeStoredLines(bool testChecksum)
{
    QByteArray decoded;
    decoded.resize((m_data.size() - m_pos) / 4 + 64);
    qsizetype used = 0;
    bool dataEnded = false;
    ChecksumTest test;
    // Lines holding a "~" read differently under the rules: their stored
    // form, and where their reading under the format's rule stands in `decoded`.
    struct TildeLine {
        qsizetype at;
        qsizetype size;
        QByteArray stored;
    };
    QList<TildeLine> tildeLines;
    qsizetype pos = m_pos;
    const char *begin = nullptr;
    qsizetype length = 0;
    while (storedLineAt(pos, begin, length)) {
        char *start = roomFor(decoded, used, length / 4 + 3);
        unsigned seen = 0;
        const qsizetype size = decodeInto(start, begin, length, seen) - start;
        const QByteArray line = QByteArray::fromRawData(start, size);
        const bool checksumLine = isChecksumLine(line);
        const bool hasTilde = seen & 1;
        test.add(line, hasTilde);
        dataEnded = dataEnded || checksumLine;
        if (dataEnded) {
            if (!testChecksum)
                break;
            continue;
        }
        if (seen & 3) {
            // Kept as the format reads it, in the added escapes' form (a CR
            // would split the line here); another rule replaces it below.
            const QByteArray stored(start, size);
            const QByteArray again = escapeLine(formatUnescape(stored));
            std::memcpy(roomFor(decoded, used, again.size() + 2), again.constData(), size_t(again.size()));
            if (hasTilde)
                tildeLines.append({used, again.size(), stored});
            used += again.size();
        } else {
            used += size;
        }
        std::memcpy(roomFor(decoded, used, 2), "\r\n", 2);
        used += 2;
    }
    if (testChecksum && !test.passed())
        return DecodeResult::Failed;
    decoded.truncate(used);
    if (test.rule() != EscapeRule::Format && !tildeLines.isEmpty()) {
        QByteArray rebuilt;
        rebuilt.reserve(decoded.size());
        qsizetype from = 0;
        for (const TildeLine &line : tildeLines) {
            rebuilt.append(decoded.constData() + from, line.at - from);
            rebuilt.append(escapeLine(logicalLine(line.stored, test.rule())));
            from = line.at + line.size;
        }
        rebuilt.append(decoded.constData() + from, decoded.size() - from);
        decoded = std::move(rebuilt);
    }
    m_data = std::move(decoded);
    m_pos = 0;
    return DecodeResult::Passed;
}

bool clsInifile::ReadLine(QString &str)
{
    if (!m_open || m_writing)
        return false;
    QByteArray line;
    if (readLogicalAt(m_pos, line) == LineKind::End)
        return false;
    str = decodeFileText(line);
    return true;
}

bool clsInifile::ReadSectionLine(QByteArray &line)
{
    if (!m_open || m_writing)
        return false;
    qsizetype pos = m_pos;
    if (readLogicalAt(pos, line) == LineKind::End || isHeader(line))
        return false;
    m_pos = pos;
    return true;
}

bool clsInifile::ReadNextHeader(QString &str)
{
    if (!m_open || m_writing)
        return false;
    QByteArray line;
    for (;;) {
        // The lines that cannot read as a header are passed over unread.
        qsizetype pos = m_pos;
        const char *begin = nullptr;
        qsizetype length = 0;
        while (storedLineAt(pos, begin, length) && !mayBeHeader(begin, length))
            m_pos = pos;
        if (readLogicalAt(m_pos, line) == LineKind::End)
            break;
        if (isHeader(line)) {
            str = decodeFileText(line.constData() + 1, qMax<qsizetype>(0, line.size() - 2));
            enterSection(m_pos);
            return true;
        }
    }
    enterSection(-1);
    return false;
}

void clsInifile::enterSection(qsizetype start)
{
    m_sectionStart = start;
    m_lastHit = -1;
    m_indexBuilt = false;
    m_sectionIndex.clear();
}

void clsInifile::buildSectionIndex()
{
    m_sectionIndex.clear();
    qsizetype pos = m_sectionStart;
    QByteArray line;
    for (;;) {
        const qsizetype start = pos;
        if (readLogicalAt(pos, line) == LineKind::End || isHeader(line))
            break;
        m_sectionIndex.append({start, pos, line});
    }
    m_indexBuilt = true;
}

QString clsInifile::ReadValue(const QString &strName, const QString &strDefault)
{
    std::optional<QString> found = FindValue(strName);
    return found ? std::move(*found) : strDefault;
}

std::optional<QString> clsInifile::FindValue(const QString &strName)
{
    if (!m_open || m_writing)
        return std::nullopt;
    const SearchKey key = searchKey(strName);
    bool beganMid = m_lastHit >= 0;
    const qsizetype startPos = beganMid ? m_lastHit : m_pos;

    auto finish = [&](const QByteArray *hitLine, qsizetype hitNext) {
        if (hitLine)
            m_lastHit = hitNext;
        if (m_sectionStart >= 0)
            m_pos = m_sectionStart;
        return hitLine ? std::optional<QString>(
                             decodeFileText(hitLine->constData() + key.size(), hitLine->size() - key.size()))
                       : std::nullopt;
    };

    // Keys read in file order: the next line is the one asked for. (Once the
    // section's lines are in memory, they are searched from that line instead.)
    qsizetype pos = startPos;
    QByteArray line;
    if (!m_indexBuilt && readLogicalAt(pos, line) == LineKind::Data && !isHeader(line) && startsWithKey(line, key))
        return finish(&line, pos);

    // Out of order: search the section's lines kept in memory, same rules.
    if (m_sectionStart >= 0) {
        if (!m_indexBuilt)
            buildSectionIndex();
        const qsizetype sectionEnd = m_sectionIndex.isEmpty() ? m_sectionStart : m_sectionIndex.constLast().next;
        if (startPos >= m_sectionStart && startPos <= sectionEnd) {
            const qsizetype first =
                std::lower_bound(m_sectionIndex.cbegin(), m_sectionIndex.cend(), startPos,
                                 [](const IndexedLine &entry, qsizetype p) { return entry.start < p; }) -
                m_sectionIndex.cbegin();
            for (qsizetype i = first; i < m_sectionIndex.size(); ++i)
                if (startsWithKey(m_sectionIndex.at(i).text, key))
                    return finish(&m_sectionIndex.at(i).text, m_sectionIndex.at(i).next);
            if (beganMid)
                for (const IndexedLine &entry : std::as_const(m_sectionIndex))
                    if (startsWithKey(entry.text, key))
                        return finish(&entry.text, entry.next);
            return finish(nullptr, 0);
        }
    }

    // Reading position outside the current section (the caller read on with ReadLine).
    pos = startPos;
    for (;;) {
        if (readLogicalAt(pos, line) == LineKind::Data && !isHeader(line)) {
            if (startsWithKey(line, key))
                return finish(&line, pos);
            continue;
        }
        if (beganMid && m_sectionStart >= 0) {
            pos = m_sectionStart;
            beganMid = false;
            continue;
        }
        return finish(nullptr, 0);
    }
}

bool clsInifile::ReadBool(const QString &strName, bool fDefault)
{
    return ReadValue(strName, fDefault ? QStringLiteral("1") : QStringLiteral("0")) == QLatin1String("1");
}

QString clsInifile::ReadXMLValue(const QString &strName, const QString &strDefault)
{
    if (!m_open || m_writing)
        return strDefault;
    const QString tag = QLatin1Char('<') + strName + QLatin1Char('>');
    const qsizetype remembered = m_pos;
    QString result = strDefault;
    QString line;
    while (ReadLine(line)) {
        const qsizetype at = line.indexOf(tag, 0, Qt::CaseInsensitive);
        if (at < 0)
            continue;
        result = line.mid(at + tag.size());
        const qsizetype close = result.indexOf(QLatin1String("</"));
        if (close >= 0)
            result.truncate(close);
        break;
    }
    m_pos = remembered;
    return result;
}

// ---- writing -----------------------------------------------------------------

bool clsInifile::OpenFileWrite(const QString &filename, bool fWillBeCoded)
{
    if (m_open)
        return false;
    // Our own buffer is the only one (see openReplacement); a read-only file is refused.
    m_out = openReplacement(resolveDataFileName(m_programFolder, filename));
    if (!m_out)
        return false;
    m_open = true;
    m_writing = true;
    m_coded = fWillBeCoded;
    m_checksum = 0;
    m_writeFailed = false;
    m_outBuffer.resize(kFlushThreshold + kLineReserve); // its size is the room; m_outUsed the bytes in it
    m_outUsed = 0;
    if (m_coded)
        writeStored(marker(), false);
    return true;
}

bool clsInifile::RestrictToOwner()
{
    if (!m_open || !m_writing)
        return false;
    return m_out->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool clsInifile::flushOutput()
{
    if (m_outUsed == 0 || m_writeFailed)
        return !m_writeFailed;
    const qint64 written = m_out->write(m_outBuffer.constData(), m_outUsed);
    if (written != m_outUsed || m_out->error() != QFileDevice::NoError)
        m_writeFailed = true;
    m_outUsed = 0;
    // The buffer keeps its room for the next lines, unless one huge line grew it.
    if (m_outBuffer.size() > 4 * kFlushThreshold)
        m_outBuffer = QByteArray();
    return !m_writeFailed;
}

bool clsInifile::writeStored(const QByteArray &stored, bool code)
{
    if (m_writeFailed)
        return false;
    const qsizetype n = stored.size();
    char *o = roomFor(m_outBuffer, m_outUsed, (code ? 5 * n : n) + 2);
    if (code) {
        o = codeInto(o, stored.constData(), n, fillerRandom());
    } else {
        std::memcpy(o, stored.constData(), size_t(n));
        o += n;
    }
    return endOutputLine(o);
}

bool clsInifile::endOutputLine(char *end)
{
    *end++ = '\r';
    *end++ = '\n';
    m_outUsed = end - m_outBuffer.constData();
    return flushIfFull();
}

bool clsInifile::flushIfFull()
{
    // A capture keeps its bytes in the buffer until it ends.
    if (m_outUsed >= kFlushThreshold && m_captureStart < 0)
        return flushOutput();
    return !m_writeFailed;
}

void clsInifile::BeginCapture()
{
    m_captureStart = (m_open && m_writing) ? m_outUsed : -1;
    m_captureChecksum = m_checksum;
}

StoredLines clsInifile::EndCapture()
{
    const qsizetype start = m_captureStart;
    m_captureStart = -1;
    if (start < 0 || m_writeFailed)
        return StoredLines();
    StoredLines lines{QByteArray(m_outBuffer.constData() + start, m_outUsed - start), m_checksum - m_captureChecksum,
                      m_coded};
    flushIfFull();
    return lines;
}

bool clsInifile::WriteCaptured(const StoredLines &lines)
{
    if (!m_open || !m_writing || m_writeFailed || lines.isNull() || lines.coded != m_coded)
        return false;
    std::memcpy(roomFor(m_outBuffer, m_outUsed, lines.bytes.size()), lines.bytes.constData(),
                size_t(lines.bytes.size()));
    m_outUsed += lines.bytes.size();
    m_checksum += lines.checksum;
    return flushIfFull();
}

bool clsInifile::WriteLine(const QString &str)
{
    return WriteLine({QStringView(str)});
}

bool clsInifile::WriteLine(std::initializer_list<QStringView> parts)
{
    return writeParts(parts, {}, false);
}

bool clsInifile::WriteLineCoded(std::initializer_list<QStringView> head, std::initializer_list<QStringView> plain)
{
    return writeParts(head, plain, true);
}

// The logical line is made in place: in the output's room in a plain file,
// in m_line in a coded one; it is escaped only when it needs it.
bool clsInifile::writeParts(std::initializer_list<QStringView> head, std::initializer_list<QStringView> plain,
                            bool codePlain)
{
    if (!m_open || !m_writing || m_writeFailed)
        return false;
    QByteArray &buffer = m_coded ? m_line : m_outBuffer;
    const qsizetype start = m_coded ? 0 : m_outUsed;
    const qsizetype plainSize = codePlain ? totalSize(plain) : 0;
    // Room for ASCII text, five symbols per coded character and CR LF.
    bool special = false;
    char *end = narrowParts(roomFor(buffer, start, totalSize(head) + 5 * plainSize + 2), head, special);
    if (!end) {
        const QByteArray bytes = partsBytes(head);
        special = bytes.contains('~') || bytes.contains('\r');
        end = roomFor(buffer, start, bytes.size() + 5 * plainSize + 2);
        std::memcpy(end, bytes.constData(), size_t(bytes.size()));
        end += bytes.size();
    }
    if (codePlain) {
        // Coded symbols never need escaping.
        QVarLengthArray<char, 512> ascii(plainSize);
        bool unused = false;
        const char *in = ascii.constData();
        qsizetype n = plainSize;
        QByteArray bytes;
        if (!narrowParts(ascii.data(), plain, unused)) {
            bytes = partsBytes(plain);
            in = bytes.constData();
            n = bytes.size();
            end = roomFor(buffer, end - buffer.constData(), 5 * n + 2);
        }
        end = codeInto(end, in, n, fillerRandom());
    }
    const char *line = buffer.constData() + start;
    const qsizetype size = end - line;
    special = special || needsLeadGuard(line, size);
    if (m_coded) {
        const QByteArray logical = QByteArray::fromRawData(line, size);
        m_checksum += lineChecksum(logical);
        return writeStored(special ? storedLine(logical, true) : logical, true);
    }
    if (special) {
        const QByteArray escaped = storedLine(QByteArray(line, size), false);
        end = roomFor(buffer, start, escaped.size() + 2);
        std::memcpy(end, escaped.constData(), size_t(escaped.size()));
        end += escaped.size();
    }
    return endOutputLine(end);
}

bool clsInifile::WriteBool(const QString &Name, bool Value)
{
    return WriteLine({Name, Value ? u"=1" : u"=0"});
}

bool clsInifile::WriteDirect(const QString &str)
{
    if (!m_open || !m_writing || m_coded)
        return false;
    return writeStored(encodeFileText(str), false);
}

bool clsInifile::CloseFile()
{
    if (!m_open)
        return false;
    bool ok = true;
    if (m_writing) {
        // Stored as it stands (it holds nothing to escape): the guard that keeps
        // callers' lines from passing for it must not touch it.
        if (m_coded)
            writeStored(checksumPrefix() + QByteArray::number(static_cast<qint32>(m_checksum)), true);
        flushOutput();
        ok = finishReplacement(*m_out, m_writeFailed);
    }
    reset();
    return ok;
}
