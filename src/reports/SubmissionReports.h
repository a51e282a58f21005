#pragma once

#include <QString>
#include <QStringView>
#include <optional>

class EngineCatalogue;

// The three HTML reports about the open project and the engine catalogue.
enum class ReportKind { Submission, Statistics, Logins };

// "submission", "statistics", "logins" (the command line's names).
std::optional<ReportKind> reportKindByName(QStringView name);

// Where the menu commands write: one file in the program folder.
inline QString reportFileName()
{
    return QStringLiteral("\\reports\\report.htm");
}

// Engines of the catalogue in each submission status; an engine with any
// other status is counted in none of them, but in the total.
struct StatusCounts {
    qint64 unknown = 0;
    qint64 ok = 0;
    qint64 later = 0;
    qint64 failed = 0;
    qint64 total = 0;
};
StatusCounts countStatuses(const EngineCatalogue &catalogue);

// Writes report `kind` to `path` (an absolute path, or a name such as
// reportFileName() below `programFolder`), replacing the file whole or not at
// all. The login report is readable by its owner only. False when the file
// could not be written; `created` then tells whether it was opened.
bool writeReport(ReportKind kind, const EngineCatalogue &catalogue, const QString &projectName,
                 const QString &programFolder, const QString &path, bool *created = nullptr);
