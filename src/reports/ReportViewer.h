#pragma once

#include <QString>

// Hands a written report file to the desktop's default viewer for HTML pages;
// the program does not wait for it. False when no viewer could be started.
bool openReportFile(const QString &path);
