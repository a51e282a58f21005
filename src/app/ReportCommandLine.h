#pragma once

#include "core/ProgramFolder.h"

#include <QStringList>

class QTextStream;

// quillmark --report submission|statistics|logins --project FILE [--output FILE]
// writes a report without any window or display, for scripts.

// True when the command line asks for a report.
bool isReportCommandLine(int argc, char **argv);

// The whole run: a core application (no display), the report, the exit status.
int runReportCommandLine(int argc, char **argv);

// The work itself. `inputs` tell where the program folder is (a --home in
// `arguments` comes first). Writes the report's path to `out`; on error one
// line to `err` and a non-zero status (2 for a wrong command line).
int runReportCommand(const QStringList &arguments, ProgramFolderInputs inputs, QTextStream &out, QTextStream &err);
