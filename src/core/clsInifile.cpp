#include "clsInifile.h"

#include "AppContext.h"
#include "ProgramFolder.h"
#include "Prompts.h"
#include "TextEncoding.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cstring>

namespace {

// Value coding: two base-16 digits per byte written as 'A'..'P', then a short
// ('x' + one filler digit) or long ('z' + two filler digits) tail at random.
constexpr int kRadix = 16;
constexpr char kOffset = 'A';
constexpr char kShortMarker = 'x';
constexpr char kLongMarker = 'z';

constexpr qsizetype kFlushThreshold = 1 << 20;

inline char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
}

bool startsWithKey(const QByteArray &line, const QByteArray &lowerKey)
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

// The search key "name=" as file bytes, in ASCII lower case like the lines it
// is compared with (letters beyond ASCII compare exactly, on both sides).
QByteArray searchKey(const QString &name)
{
    const qsizetype n = name.size();
    QByteArray key(n + 1, Qt::Uninitialized);
    char *k = key.data();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = name.at(i).unicode();
        if (c >= 0x80) {
            key = encodeFileText(name);
            for (char &b : key)
                b = asciiLower(b);
            key.append('=');
            return key;
        }
        k[i] = asciiLower(char(c));
    }
    k[n] = '=';
    return key;
}

inline bool isHeader(const QByteArray &line)
{
    return !line.isEmpty() && line.at(0) == '[';
}

QRandomGenerator &fillerRandom()
{
    thread_local QRandomGenerator generator(QRandomGenerator::global()->generate());
    return generator;
}

} // namespace

const QByteArray &clsInifile::marker()
{
    static const QByteArray value("INI$##p-01");
    return value;
}

const QByteArray &clsInifile::checksumPrefix()
{
    static const QByteArray value("INI$##p-01Checksum=");
    return value;
}

clsInifile::clsInifile(const AppContext &context) : clsInifile(context.programFolder(), &context.prompts()) {}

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
    m_data.clear();
    m_pos = 0;
    enterSection(-1);
    m_out.reset();
    m_outBuffer.clear();
    m_writeFailed = false;
}

// ---- coding, escape, checksum ------------------------------------------------

QByteArray clsInifile::codeBytes(const QByteArray &plain, QRandomGenerator *filler)
{
    QByteArray out;
    out.reserve(plain.size() * 5);
    QRandomGenerator &random = filler ? *filler : fillerRandom();
    quint32 bits = 0;
    int bitsLeft = 0;
    for (const char ch : plain) {
        const unsigned char v = static_cast<unsigned char>(ch);
        out.append(char(kOffset + v / kRadix));
        out.append(char(kOffset + v % kRadix));
        if (bitsLeft < 9) {
            bits = random.generate();
            bitsLeft = 32;
        }
        const bool shortTail = bits & 1u;
        out.append(shortTail ? kShortMarker : kLongMarker);
        out.append(char(kOffset + ((bits >> 1) & 0xF)));
        if (!shortTail)
            out.append(char(kOffset + ((bits >> 5) & 0xF)));
        bits >>= 9;
        bitsLeft -= 9;
    }
    return out;
}

QByteArray clsInifile::decodeBytes(const QByteArray &coded)
{
    const qsizetype n = coded.size();
    QByteArray out;
    out.reserve(n / 4 + 1);
    const char *s = coded.constData();
    qsizetype i = 0;
    while (i + 1 < n) {
        const int high = s[i] - kOffset;
        const int low = s[i + 1] - kOffset;
        out.append(char((high * kRadix + low) & 0xFF));
        i += (i + 2 < n && s[i + 2] == kShortMarker) ? 4 : 5;
    }
    return out;
}

// Stored escapes: "~~" is a CR LF pair (as in every older file). A literal "~"
// that would otherwise run into an escape (before "~", "^", "|" or a CR) is
// stored as "~^", and a lone CR as "~|", so that every text reads back exactly
// and the checksum, taken over the text before escaping, always agrees.
// A line that would begin with the marker (and so pass for the marker or a
// checksum line) is stored behind a leading "~:", which reads as nothing; so is
// a line that itself begins with "~:".
namespace {
const QByteArray kLeadGuard("~:");

bool needsLeadGuard(const QByteArray &logical)
{
    return logical.startsWith(clsInifile::marker()) || logical.startsWith(kLeadGuard);
}
} // namespace

QByteArray clsInifile::escapeLine(const QByteArray &logical)
{
    const char *s = logical.constData();
    const qsizetype n = logical.size();
    const bool guarded = needsLeadGuard(logical);
    if (!guarded && !std::memchr(s, '~', n) && !std::memchr(s, '\r', n))
        return logical;
    QByteArray out;
    out.reserve(n + 8);
    if (guarded)
        out.append(kLeadGuard);
    for (qsizetype i = 0; i < n; ++i) {
        const char c = s[i];
        const char next = i + 1 < n ? s[i + 1] : '\0';
        if (c == '\r' && next == '\n') {
            out.append("~~", 2);
            ++i;
        } else if (c == '\r') {
            out.append("~|", 2);
        } else if (c == '~' && (next == '~' || next == '^' || next == '|' || next == '\r')) {
            out.append("~^", 2);
        } else {
            out.append(c);
        }
    }
    return out;
}

QByteArray clsInifile::unescapeLine(const QByteArray &stored)
{
    const char *s = stored.constData();
    const qsizetype n = stored.size();
    if (!std::memchr(s, '~', n))
        return stored;
    QByteArray out(n, Qt::Uninitialized);
    char *o = out.data();
    qsizetype i = stored.startsWith(kLeadGuard) ? 2 : 0;
    while (i < n) {
        const void *tilde = std::memchr(s + i, '~', size_t(n - i));
        const qsizetype run = tilde ? static_cast<const char *>(tilde) - (s + i) : n - i;
        std::memcpy(o, s + i, size_t(run));
        o += run;
        i += run;
        if (i >= n)
            break;
        const char next = i + 1 < n ? s[i + 1] : '\0';
        if (next == '~') {
            *o++ = '\r';
            *o++ = '\n';
        } else if (next == '^') {
            *o++ = '~';
        } else if (next == '|') {
            *o++ = '\r';
        } else {
            *o++ = '~';
            ++i;
            continue;
        }
        i += 2;
    }
    out.truncate(o - out.constData());
    return out;
}

// The sum wraps around at 32 bits (it is written as a signed 32-bit number);
// writer and reader use the same arithmetic, so large files still pass.
quint32 clsInifile::lineChecksum(const QByteArray &logical)
{
    quint32 sum = 0;
    quint32 position = 1;
    for (const char ch : logical)
        sum += position++ * static_cast<unsigned char>(ch);
    return sum;
}

QString clsInifile::CodeStr(const QString &sinStr)
{
    return QString::fromLatin1(codeBytes(encodeFileText(sinStr)));
}

QString clsInifile::DecodeStr(const QString &sinStr)
{
    return decodeFileText(decodeBytes(sinStr.toLatin1()));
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
    qsizetype p = pos;
    const char *begin = nullptr;
    qsizetype length = 0;
    if (!storedLineAt(p, begin, length))
        return LineKind::End;
    if (m_coded) {
        const QByteArray stored = decodeBytes(QByteArray::fromRawData(begin, length));
        if (stored.startsWith(checksumPrefix()))
            return LineKind::End;
        line = unescapeLine(stored);
    } else {
        // Plain lines point into the file buffer, which outlives them while the file is open.
        line = unescapeLine(QByteArray::fromRawData(begin, length));
    }
    pos = p;
    return LineKind::Data;
}

bool clsInifile::OpenFile(const QString &filename, bool fTestChecksum)
{
    if (m_open)
        return false;
    QFile file(resolveDataFileName(m_programFolder, filename));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    m_data = file.readAll();
    file.close();
    m_openName = filename;

    m_open = true;
    m_writing = false;
    qsizetype pos = 0;
    const char *begin = nullptr;
    qsizetype length = 0;
    m_coded = storedLineAt(pos, begin, length) && length >= marker().size() &&
              std::memcmp(begin, marker().constData(), size_t(marker().size())) == 0;
    m_pos = m_coded ? pos : 0;

    if (m_coded && fTestChecksum && !testChecksum()) {
        reset();
        return false;
    }
    return true;
}

bool clsInifile::testChecksum()
{
    quint32 sum = 0;
    bool passed = false;
    qsizetype pos = m_pos;
    const char *begin = nullptr;
    qsizetype length = 0;
    while (storedLineAt(pos, begin, length)) {
        const QByteArray stored = decodeBytes(QByteArray::fromRawData(begin, length));
        if (stored.startsWith(checksumPrefix())) {
            bool ok = false;
            const qlonglong number = stored.mid(checksumPrefix().size()).toLongLong(&ok);
            if (!ok)
                return false; // an unreadable number is refused without a message
            if (static_cast<quint32>(number) == sum)
                passed = true;
        } else {
            sum += lineChecksum(unescapeLine(stored));
        }
    }
    if (!passed && m_prompts) {
        // The name is shown exactly as the caller passed it.
        m_prompts->message(QStringLiteral("File \"%1\" is corrupted.").arg(m_openName),
                           QStringLiteral("Error opening file"), Prompts::Icon::Critical);
    }
    return passed;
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

bool clsInifile::ReadNextHeader(QString &str)
{
    if (!m_open || m_writing)
        return false;
    QByteArray line;
    for (;;) {
        if (!m_coded) {
            // No escape makes a line begin with "[" or hides one that does, so
            // a plain file's other lines are passed over unread.
            qsizetype pos = m_pos;
            const char *begin = nullptr;
            qsizetype length = 0;
            while (storedLineAt(pos, begin, length) && (length == 0 || *begin != '['))
                m_pos = pos;
        }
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
    if (!m_open || m_writing)
        return strDefault;
    const QByteArray key = searchKey(strName);
    bool beganMid = m_lastHit >= 0;
    const qsizetype startPos = beganMid ? m_lastHit : m_pos;

    auto finish = [&](const QByteArray *hitLine, qsizetype hitNext) {
        if (hitLine)
            m_lastHit = hitNext;
        if (m_sectionStart >= 0)
            m_pos = m_sectionStart;
        return hitLine ? decodeFileText(hitLine->constData() + key.size(), hitLine->size() - key.size())
                       : strDefault;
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
            qsizetype first = 0;
            while (first < m_sectionIndex.size() && m_sectionIndex.at(first).start < startPos)
                ++first;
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
    auto out = std::make_unique<QSaveFile>(resolveDataFileName(m_programFolder, filename));
    // Unbuffered: our own buffer is the only one, so every write error surfaces
    // here (a failed flush inside commit() can go unreported for small files).
    if (!out->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    m_out = std::move(out);
    m_open = true;
    m_writing = true;
    m_coded = fWillBeCoded;
    m_checksum = 0;
    m_writeFailed = false;
    if (m_coded)
        writeStored(marker());
    return true;
}

bool clsInifile::flushOutput()
{
    if (m_outBuffer.isEmpty() || m_writeFailed)
        return !m_writeFailed;
    const qint64 written = m_out->write(m_outBuffer);
    if (written != m_outBuffer.size() || m_out->error() != QFileDevice::NoError)
        m_writeFailed = true;
    m_outBuffer.clear();
    return !m_writeFailed;
}

bool clsInifile::writeStored(const QByteArray &stored)
{
    if (m_writeFailed)
        return false;
    m_outBuffer.append(stored);
    m_outBuffer.append("\r\n", 2);
    if (m_outBuffer.size() >= kFlushThreshold)
        return flushOutput();
    return true;
}

bool clsInifile::WriteLine(const QString &str)
{
    if (!m_open || !m_writing)
        return false;
    const QByteArray logical = encodeFileText(str);
    if (m_coded)
        m_checksum += lineChecksum(logical);
    QByteArray stored = escapeLine(logical);
    if (m_coded)
        stored = codeBytes(stored);
    return writeStored(stored);
}

bool clsInifile::WriteBool(const QString &Name, bool Value)
{
    return WriteLine(Name + (Value ? QStringLiteral("=1") : QStringLiteral("=0")));
}

bool clsInifile::WriteDirect(const QString &str)
{
    if (!m_open || !m_writing || m_coded)
        return false;
    return writeStored(encodeFileText(str));
}

void clsInifile::AddCheckSum(const QString &str)
{
    m_checksum += lineChecksum(encodeFileText(str));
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
            writeStored(codeBytes(checksumPrefix() + QByteArray::number(static_cast<qint32>(m_checksum))));
        flushOutput();
        if (!m_writeFailed && !m_out->flush())
            m_writeFailed = true;
        if (m_writeFailed) {
            m_out->cancelWriting();
            ok = false;
        } else {
            ok = m_out->commit();
        }
    }
    reset();
    return ok;
}
