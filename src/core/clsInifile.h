#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include "core/DataFileCoding.h"
#include "core/StoredLines.h"
#include <initializer_list>
#include <memory>
#include <optional>

class Prompts;
class QSaveFile;

// The one reader and writer of the program's line-based data files: sections,
// case-blind keys, and the coded data file with its marker line and running
// checksum. The value coding, the line escapes and the checksum live in
// DataFileCoding, DataFileEscape and DataFileChecksum. One object holds at
// most one open file.
class clsInifile
{
public:
    // `prompts` may be null: a corrupted coded file is then refused silently.
    clsInifile(QString programFolder, Prompts *prompts);
    ~clsInifile();
    clsInifile(const clsInifile &) = delete;
    clsInifile &operator=(const clsInifile &) = delete;

    bool OpenFile(const QString &filename, bool fTestChecksum);
    bool OpenFileWrite(const QString &filename, bool fWillBeCoded);
    // The file being written becomes readable and writable by its owner only,
    // before any byte of it reaches the disk. False when not writing.
    bool RestrictToOwner();
    bool CloseFile();

    bool ReadLine(QString &str);
    // The next line of the current section as file bytes (escapes undone, text
    // not yet decoded); false at the next header or the end, which stays
    // unread. For going through a large section once instead of key by key.
    // The line may point into the open file's data: it is valid until CloseFile.
    bool ReadSectionLine(QByteArray &line);
    bool ReadNextHeader(QString &str);
    QString ReadValue(const QString &strName, const QString &strDefault);
    // As ReadValue, telling a missing key (nothing) from an empty value.
    std::optional<QString> FindValue(const QString &strName);
    bool ReadBool(const QString &strName, bool fDefault);
    QString ReadXMLValue(const QString &strName, const QString &strDefault);

    bool WriteLine(const QString &str);
    // The logical line made of `parts` one after another: as WriteLine of their
    // concatenation, without building it first.
    bool WriteLine(std::initializer_list<QStringView> parts);
    // The logical line `head` parts followed by CodeStr of the `plain` parts.
    bool WriteLineCoded(std::initializer_list<QStringView> head, std::initializer_list<QStringView> plain);
    bool WriteBool(const QString &Name, bool Value);
    // The lines written between BeginCapture and EndCapture as this file
    // stores them (null after a failed write); WriteCaptured writes them again
    // as they are. Captures do not nest. WriteCaptured is false for null lines,
    // lines of the other kind of file, or a failed write.
    void BeginCapture();
    // The stored bytes of the capture so far: a caller marks where its own
    // pieces of the capture begin.
    qsizetype CapturedSize() const { return m_captureStart < 0 ? 0 : m_outUsed - m_captureStart; }
    StoredLines EndCapture();
    bool WriteCaptured(const StoredLines &lines);
    bool WriteDirect(const QString &str);

    // The value coding of datafile::codeText, for values coded one by one in plain files.
    static QString CodeStr(const QString &sinStr) { return datafile::codeText(sinStr); }
    static QString DecodeStr(const QString &sinStr) { return datafile::decodeText(QStringView(sinStr)); }
    static QString DecodeStr(QStringView sinStr) { return datafile::decodeText(sinStr); }
    // Coded symbols as file bytes.
    static QString DecodeStr(QByteArrayView coded) { return datafile::decodeText(coded); }

    // A whole number as a line part, in decimal as QString::number writes
    // it, without allocating: WriteLine({u"Count=", clsInifile::Number(n)}).
    class Number
    {
    public:
        explicit Number(qint64 value);
        operator QStringView() const { return QStringView(m_digits + m_start, kSize - m_start); }

    private:
        static constexpr int kSize = 20;
        char16_t m_digits[kSize];
        int m_start = kSize;
    };

    bool Coded() const { return m_coded; }
    bool isOpen() const { return m_open; }
    // The open plain file's bytes as read from disk, for a look at its shape
    // without reading it again; empty for a coded file (its lines are decoded).
    QByteArray PlainFileBytes() const { return m_open && !m_writing && !m_coded ? m_data : QByteArray(); }

private:
    struct IndexedLine {
        qsizetype start;   // position of the line
        qsizetype next;    // position after it
        QByteArray text;   // logical content
    };

    enum class LineKind { Data, End };
    // Reads the logical line at `pos`; advances `pos`. End at the end of the data
    // (in a coded file the checksum line ends the data).
    LineKind readLogicalAt(qsizetype &pos, QByteArray &line) const;
    bool storedLineAt(qsizetype &pos, const char *&begin, qsizetype &length) const;
    // Makes `start` the current section's start (-1: none) and forgets its last hit and index.
    void enterSection(qsizetype start);
    void buildSectionIndex();
    // Decodes a coded file's stored lines once, into m_data in their stored
    // (escaped) form up to the checksum line, and tests the checksum if asked.
    enum class DecodeResult { Passed, Failed };
    DecodeResult decodeStoredLines(bool testChecksum);
    bool writeParts(std::initializer_list<QStringView> head, std::initializer_list<QStringView> plain, bool codePlain);
    // `stored` and CR LF into the output; coded first when `code`.
    bool writeStored(const QByteArray &stored, bool code);
    // CR LF at `end` (in the output's room) ends a line there.
    bool endOutputLine(char *end);
    bool flushIfFull();
    bool flushOutput();
    void reset();

    QString m_programFolder;
    Prompts *m_prompts = nullptr;
    QString m_openName; // as the caller passed it, for the corruption message

    bool m_open = false;
    bool m_writing = false;
    bool m_coded = false;
    quint32 m_checksum = 0;

    // Reading: the stored lines, byte offsets into them. A plain file as it
    // stands; a coded file decoded at opening (still escaped, CR LF after each).
    QByteArray m_data;
    qsizetype m_pos = 0;
    qsizetype m_sectionStart = -1;
    qsizetype m_lastHit = -1;
    bool m_indexBuilt = false;
    QList<IndexedLine> m_sectionIndex;

    // Writing: atomic, buffered.
    std::unique_ptr<QSaveFile> m_out;
    QByteArray m_outBuffer; // room for the output, kept across flushes
    qsizetype m_outUsed = 0;
    QByteArray m_line;      // the logical line being written, reused
    qsizetype m_captureStart = -1; // in m_outBuffer; -1: no capture, which holds back flushing
    quint32 m_captureChecksum = 0; // m_checksum when the capture began
    bool m_writeFailed = false;
};
