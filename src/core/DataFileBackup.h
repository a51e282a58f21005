#pragma once

#include <QString>

// "x/engines.ini" -> "x/engines.bak"; a name without an extension gets ".bak".
// Another `extension` names other copies the same way ("x/engines.damaged").
QString backupFileName(const QString &path, const QString &extension = QStringLiteral("bak"));
// Copies `path` to its backup name, replacing an older copy only once the new
// one is complete. False when the file is missing or the copy fails.
bool copyToBackup(const QString &path);
