#pragma once

#include "reports/SubmissionReports.h"

#include <QString>

class AppContext;

// Where a report goes when no file is named: reports/report.htm in the
// program folder.
QString defaultReportPath(const AppContext &context);

// Writes report `kind` of the open project and the catalogue to `path`,
// creating its folder when missing. Empty on success, else why not, in words
// for the user.
QString writeProjectReport(AppContext &context, ReportKind kind, const QString &path);

// The menu command: writes the report to the default file and hands it to
// the safe opener for the desktop's viewer. A report that could not be
// written, or not opened, is told through the prompts; an older page is never
// shown in its place. True when opened.
bool runReportCommand(AppContext &context, ReportKind kind);
