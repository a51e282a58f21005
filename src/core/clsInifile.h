#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

class AppContext;
class Prompts;
class QRandomGenerator;
class QSaveFile;

// The one reader and writer of the program's line-based data files: sections,
// case-blind keys, the "~~" line-break escape, and the coded data file with its
// marker line and running checksum. One object holds at most one open file.
class clsInifile
{
public:
    explicit clsInifile(const AppContext &context);
    // `prompts` may be null: a corrupted coded file is then refused silently.
    clsInifile(QString programFolder, Prompts *prompts);
    ~clsInifile();
    clsInifile(const clsInifile &) = delete;
    clsInifile &operator=(const clsInifile &) = delete;

    bool OpenFile(const QString &filename, bool fTestChecksum);
    bool OpenFileWrite(const QString &filename, bool fWillBeCoded);
    bool CloseFile();

    bool ReadLine(QString &str);
    bool ReadNextHeader(QString &str);
    QString ReadValue(const QString &strName, const QString &strDefault);
    bool ReadBool(const QString &strName, bool fDefault);
    QString ReadXMLValue(const QString &strName, const QString &strDefault);

    bool WriteLine(const QString &str);
    bool WriteBool(const QString &Name, bool Value);
    bool WriteDirect(const QString &str);
    void AddCheckSum(const QString &str);

    static QString CodeStr(const QString &sinStr);
    static QString DecodeStr(const QString &sinStr);

    bool Coded() const { return m_coded; }
    bool isOpen() const { return m_open; }

    // Byte-level forms of the value coding, escape and checksum.
    // `filler` draws the random filler symbols; a seeded one makes the output repeatable.
    static QByteArray codeBytes(const QByteArray &plain, QRandomGenerator *filler = nullptr);
    static QByteArray decodeBytes(const QByteArray &coded);
    static QByteArray escapeLine(const QByteArray &logical);
    static QByteArray unescapeLine(const QByteArray &stored);
    static quint32 lineChecksum(const QByteArray &logical);

    static const QByteArray &marker();
    static const QByteArray &checksumPrefix();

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
    bool testChecksum();
    // Makes `start` the current section's start (-1: none) and forgets its last hit and index.
    void enterSection(qsizetype start);
    void buildSectionIndex();
    bool writeStored(const QByteArray &stored);
    bool flushOutput();
    void reset();

    QString m_programFolder;
    Prompts *m_prompts = nullptr;
    QString m_openName; // as the caller passed it, for the corruption message

    bool m_open = false;
    bool m_writing = false;
    bool m_coded = false;
    quint32 m_checksum = 0;

    // Reading: the whole file, byte offsets into it.
    QByteArray m_data;
    qsizetype m_pos = 0;
    qsizetype m_sectionStart = -1;
    qsizetype m_lastHit = -1;
    bool m_indexBuilt = false;
    QList<IndexedLine> m_sectionIndex;

    // Writing: atomic, buffered.
    std::unique_ptr<QSaveFile> m_out;
    QByteArray m_outBuffer;
    bool m_writeFailed = false;
};
