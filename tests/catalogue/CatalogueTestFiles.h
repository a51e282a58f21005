#pragma once

#include "DataFileLines.h"
#include "TestHome.h"
#include "core/clsInifile.h"

#include <QStringList>

// Writes data/engines.ini as plain lines joined by CR LF, the way the file
// looks on disk; coded values are made with clsInifile::CodeStr by the caller.
inline bool writeEnginesFile(TestHome &home, const QStringList &lines)
{
    return home.writeFile(QStringLiteral("data/engines.ini"), lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
}

// Writes data/cat.ini as a coded data file made of these logical lines.
inline bool writeFoldersFile(TestHome &home, const QStringList &lines)
{
    clsInifile ini(home.path(), &home.prompts());
    if (!ini.OpenFileWrite(QStringLiteral("\\data\\cat.ini"), true))
        return false;
    for (const QString &line : lines)
        if (!ini.WriteLine(line))
            return false;
    return ini.CloseFile();
}

// The logical lines of a plain data file below the program folder.
inline QStringList readPlainLines(TestHome &home, const QString &name)
{
    clsInifile ini(home.path(), &home.prompts());
    return readAllLines(ini, name, false).value_or(QStringList());
}

inline QString coded(const QString &plain)
{
    return clsInifile::CodeStr(plain);
}
