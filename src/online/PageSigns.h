#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

// Signs read from the start of a page (and its answer's headers) that say
// more than the status code: a parked or for-sale domain, a login form.
namespace PageSigns {

using Headers = QList<std::pair<QByteArray, QByteArray>>;

// The parked-domain signs found, as short texts for the reason ("title says
// 'domain is for sale'"). The page counts as parked when parkedVerdict says so.
QStringList parkedSigns(const QByteArray &body, const Headers &headers, const QString &finalHost);
// Parked when the title or a header shows a sign, or the page shows two
// different ones: one phrase in a long page of a live directory is not enough.
bool isParked(const QStringList &signs);

// True when the page holds a form made for logging in: a password field with
// at most two other text fields and no text area (a sign-up form asks more).
bool hasLoginForm(const QByteArray &body);

} // namespace PageSigns
