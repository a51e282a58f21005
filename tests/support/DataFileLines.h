#pragma once

#include "core/clsInifile.h"

#include <QStringList>

#include <optional>

// Every logical line of the data file `name`, read with `ini`; nothing when
// it does not open (or, with `testChecksum`, fails its test).
inline std::optional<QStringList> readAllLines(clsInifile &ini, const QString &name, bool testChecksum)
{
    if (!ini.OpenFile(name, testChecksum))
        return std::nullopt;
    QStringList lines;
    QString line;
    while (ini.ReadLine(line))
        lines << line;
    ini.CloseFile();
    return lines;
}
