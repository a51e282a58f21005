// Feeds arbitrary bytes to the data file engine: open (with and without the
// checksum test), headers, lookups in and out of order, XML values, decoding;
// then writes the bytes as lines of a plain and a coded file and checks that
// they read back exactly and that the coded file passes its own checksum test.
#include "core/ScriptedPrompts.h"
#include "core/DataFileChecksum.h"
#include "core/DataFileCoding.h"
#include "core/DataFileEscape.h"
#include "core/clsInifile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

namespace {

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

void readEverything(const QString &folder, const QString &path, const QString &someKey)
{
    ScriptedPrompts prompts;
    for (bool testChecksum : {true, false}) {
        clsInifile ini(folder, &prompts);
        if (!ini.OpenFile(path, testChecksum))
            continue;
        QString header;
        int sections = 0;
        while (ini.ReadNextHeader(header) && sections++ < 64) {
            ini.ReadValue(QStringLiteral("name"), QString());
            ini.ReadValue(QStringLiteral("URL"), QString());
            ini.ReadValue(QStringLiteral("name"), QString());
            ini.ReadBool(QStringLiteral("flag"), true);
            ini.ReadValue(someKey, QString());
            ini.ReadValue(header.left(8), QString());
            QString line;
            ini.ReadLine(line);
            ini.ReadValue(QStringLiteral("x"), QString());
            ini.ReadValue(someKey, QString());
        }
        ini.ReadXMLValue(QStringLiteral("Company_Name"), QString());
        ini.ReadXMLValue(someKey, QString());
        check(ini.CloseFile());
    }
}

void roundTrip(const QString &folder, const QString &path, const QStringList &lines, bool coded)
{
    ScriptedPrompts prompts;
    {
        clsInifile ini(folder, &prompts);
        check(ini.OpenFileWrite(path, coded));
        for (const QString &line : lines)
            check(ini.WriteLine(line));
        check(ini.CloseFile());
    }
    clsInifile ini(folder, &prompts);
    check(ini.OpenFile(path, true));
    check(ini.Coded() == coded);
    QString line;
    for (const QString &expected : lines) {
        check(ini.ReadLine(line));
        check(line == expected);
    }
    check(!ini.ReadLine(line));
    check(prompts.asked().isEmpty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Every round trip commits a file; on a memory file system that costs no disk sync.
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/fuzz_inifile-XXXXXX")
                                                                       : QDir::tempPath() + QStringLiteral("/fuzz_inifile-XXXXXX"));
    static const QString path = dir.path() + QStringLiteral("/input.ini");
    static const QString written = dir.path() + QStringLiteral("/written.ini");
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(bytes);
    }
    // A key taken from the input, so lookups can hit its own lines.
    const QString someKey = QString::fromLatin1(bytes.left(bytes.indexOf('=')).right(12));
    readEverything(dir.path(), path, someKey);

    datafile::decodeBytes(bytes);
    datafile::unescapeLine(bytes);
    check(datafile::unescapeLine(datafile::escapeLine(bytes)) == bytes);
    // The one-pass sum of a stored line agrees with the sum of its text.
    check(datafile::storedLineChecksum(bytes.constData(), bytes.size()) ==
          datafile::lineChecksum(datafile::unescapeLine(bytes)));
    check(datafile::decodeBytes(datafile::codeBytes(bytes)) == bytes);

    // Every text of 8-bit characters survives a plain and a coded file.
    if (size <= 1 << 16) {
        QStringList lines;
        for (const QByteArray &part : bytes.split('\n'))
            lines << QString::fromLatin1(part);
        roundTrip(dir.path(), written, lines, false);
        roundTrip(dir.path(), written, lines, true);
    }
    return 0;
}
