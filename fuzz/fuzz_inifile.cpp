// Feeds arbitrary bytes to the data file engine: open (with and without the
// checksum test), headers, lookups in and out of order, XML values, decoding.
#include "core/ScriptedPrompts.h"
#include "core/clsInifile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    static const QString path = dir.path() + QStringLiteral("/input.ini");
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(bytes);
    }
    ScriptedPrompts prompts;
    for (bool testChecksum : {true, false}) {
        clsInifile ini(dir.path(), &prompts);
        if (!ini.OpenFile(path, testChecksum))
            continue;
        QString header;
        int sections = 0;
        while (ini.ReadNextHeader(header) && sections++ < 64) {
            ini.ReadValue(QStringLiteral("name"), QString());
            ini.ReadValue(QStringLiteral("URL"), QString());
            ini.ReadValue(QStringLiteral("name"), QString());
            ini.ReadBool(QStringLiteral("flag"), true);
            ini.ReadValue(header.left(8), QString());
            QString line;
            ini.ReadLine(line);
            ini.ReadValue(QStringLiteral("x"), QString());
        }
        ini.ReadXMLValue(QStringLiteral("Company_Name"), QString());
        ini.CloseFile();
    }
    clsInifile::decodeBytes(bytes);
    clsInifile::unescapeLine(bytes);
    const QByteArray escaped = clsInifile::escapeLine(bytes);
    if (clsInifile::unescapeLine(escaped) != bytes)
        __builtin_trap();
    if (clsInifile::decodeBytes(clsInifile::codeBytes(bytes)) != bytes)
        __builtin_trap();
    return 0;
}
