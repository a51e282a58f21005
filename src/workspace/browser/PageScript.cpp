/*
 * Builds the JSON requests for the page script's snapshot, write and focus operations. It wraps
 * them as JavaScript that passes each request, Base64-coded, to __quillmarkPage.run, and reads the
 * script's replies.
 */
#include "PageScript.h"

#include <QJsonDocument>

namespace PageScript {

QJsonObject snapshotRequest()
{
    return {{QStringLiteral("op"), QStringLiteral("snapshot")}};
}

QJsonObject writeRequest(const QString &path, const QString &ref, const QString &value, const QString &focusRef,
                         bool mark)
{
    QJsonObject request{{QStringLiteral("op"), QStringLiteral("write")},
                        {QStringLiteral("path"), path},
                        {QStringLiteral("ref"), ref},
                        {QStringLiteral("value"), value},
                        {QStringLiteral("focusRef"), focusRef}};
    // The mark key is left out unless set, so an unmarked write carries no mark field at all.
    if (mark)
        request.insert(QStringLiteral("mark"), true);
    return request;
}

QJsonObject focusRequest(const QString &path, const QString &ref)
{
    return {{QStringLiteral("op"), QStringLiteral("focus")}, {QStringLiteral("path"), path}, {QStringLiteral("ref"), ref}};
}

// Base64 has no quote, backslash or line break, so the coded request
// cannot leave its string literal whatever it holds.
static QString codedRequest(const QJsonObject &request)
{
    return QString::fromLatin1(QJsonDocument(request).toJson(QJsonDocument::Compact).toBase64());
}

QString invocation(const QJsonObject &request)
{
    // The leading newline and semicolon keep the call apart from whatever script text it is
    // appended to.
    return QStringLiteral("\n;__quillmarkPage.run('") + codedRequest(request) + QStringLiteral("');\n");
}

QString call(const QJsonObject &request)
{
    // Evaluates to false when the page has no __quillmarkPage object, which scriptMissing reads
    // back as a missing script.
    return QStringLiteral("typeof __quillmarkPage === 'object' ? __quillmarkPage.run('") + codedRequest(request) +
           QStringLiteral("') : false");
}

bool scriptMissing(const QVariant &reply)
{
    return reply.typeId() == QMetaType::Bool && !reply.toBool();
}

std::optional<DocumentSnapshot> snapshotReply(const QVariant &reply)
{
    // A reply that is not a string, such as the false from call, is a miss.
    if (reply.typeId() != QMetaType::QString)
        return std::nullopt;
    return DocumentSnapshot::fromJson(reply.toString());
}

bool okReply(const QVariant &reply)
{
    if (reply.typeId() != QMetaType::QString)
        return false;
    const QJsonDocument answer = QJsonDocument::fromJson(reply.toString().toUtf8());
    return answer.isObject() && answer.object().value(QLatin1String("ok")) == QJsonValue(true);
}

} // namespace PageScript
