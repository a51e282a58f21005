#pragma once

#include <QString>

class AppEnvironment;

// "x/engines.ini" -> "x/engines.bak"; a name without an extension gets ".bak".
QString backupFileName(const QString &path);
// Copies `path` to its backup name, replacing an older copy only once the new
// one is complete. False when the file is missing or the copy fails.
bool copyToBackup(const QString &path);
// The start-up backup of the catalogue and folder files; failures are skipped.
void backupDataFiles(const AppEnvironment &environment);
