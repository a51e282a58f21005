#pragma once

#include <QStringList>

// The program writes nothing to its console unless started with --verbose:
// Qt's warnings and the embedded browser's own logging are for developers.
// Critical and fatal messages always pass. Call before the application object.
void setUpConsoleOutput(const QStringList &arguments);
