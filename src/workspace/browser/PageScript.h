#pragma once

#include "workspace/browser/DocumentSnapshot.h"

#include <QJsonObject>
#include <QString>
#include <QVariant>
#include <optional>

// The calls into the page script (pagescript.js). Each call is one request
// object; it reaches the page base64-coded inside a fixed statement, so no
// page content or user data ever becomes script text.
namespace PageScript {

QJsonObject snapshotRequest();
// Sets the value of the control `ref` in the document at `path`, fires
// bubbling "input" and "change" events, then focuses `focusRef` (same
// document) when it is not empty. A select takes the option of that value.
// `mark` outlines the element so the user sees what a guess wrote.
QJsonObject writeRequest(const QString &path, const QString &ref, const QString &value,
                         const QString &focusRef = QString(), bool mark = false);
QJsonObject focusRequest(const QString &path, const QString &ref);

// The statement that runs a request, to follow the script's own text.
QString invocation(const QJsonObject &request);
// The short statement that runs a request with the script the page already
// holds (registered for every document); it answers false in a document that
// does not hold it, which then needs the script's text with the invocation.
QString call(const QJsonObject &request);
bool scriptMissing(const QVariant &reply);

// Answers: anything else than the expected JSON is a miss.
std::optional<DocumentSnapshot> snapshotReply(const QVariant &reply);
bool okReply(const QVariant &reply);

} // namespace PageScript
