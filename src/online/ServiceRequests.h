#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <utility>

// The news and feedback requests: a path on the service's base address and a
// query whose every value is percent-encoded (UTF-8), so "&", "=", "#", "+",
// blanks and line breaks in a message stay inside their own parameter.
using QueryItems = QList<std::pair<QString, QString>>;

inline const QString NewsPath = QStringLiteral("/remote/news.php");
inline const QString FeedbackPath = QStringLiteral("/remote/feedback.php");

// The base address as the user or the build set it, when it is an http or
// https address with a host; else an empty QUrl (no service configured).
QUrl serviceBaseUrl(const QString &configured);

// base + path + "?" + name=value&...; an empty QUrl when base is empty.
QUrl serviceRequestUrl(const QUrl &base, const QString &path, const QueryItems &items);

QUrl newsRequestUrl(const QUrl &base, const QString &installationId);

// The program's version as "major.minor.revision".
QString programVersion();

// The query items after u, s and v, one list per page of the feedback window.
QueryItems ratingFeedback(const QString &best, const QString &worst, const QString &missing, int userInterface,
                          int postwright);
QueryItems bugFeedback(const QString &email, const QString &description);
QueryItems otherFeedback(const QString &email, const QString &message);

QUrl feedbackRequestUrl(const QUrl &base, const QString &installationId, const QString &osName,
                        const QString &version, const QueryItems &message);
