/*
 * Builds the service's request addresses from the configured base, a path and ordered name/value
 * pairs. Each part is percent-encoded separately before the whole is parsed strictly. Any empty or
 * refused base gives an empty URL, which callers take as no request.
 */
#include "ServiceRequests.h"

#include "core/SafeOpener.h"

QUrl serviceBaseUrl(const QString &configured)
{
    const QUrl url(configured.trimmed(), QUrl::StrictMode);
    // A base with a query or fragment is refused, because the path and query are appended after it
    // as raw text.
    if (!SafeOpener::isWebAddress(url) || url.hasQuery() || url.hasFragment())
        return {};
    return url;
}

QUrl serviceRequestUrl(const QUrl &base, const QString &path, const QueryItems &items)
{
    if (base.isEmpty())
        return {};
    QByteArray address = base.toEncoded(QUrl::StripTrailingSlash);
    address += QUrl::toPercentEncoding(path, "/");
    QByteArray separator = "?";
    for (const auto &[name, value] : items) {
        // Names and values are encoded whole, so "&" or "=" inside a value cannot split or add a
        // pair.
        address += separator + QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
        separator = "&";
    }
    return QUrl::fromEncoded(address, QUrl::StrictMode);
}

QUrl newsRequestUrl(const QUrl &base, const QString &installationId)
{
    return serviceRequestUrl(base, NewsPath, {{QStringLiteral("u"), installationId}});
}

QString programVersion()
{
    return QStringLiteral(QUILLMARK_VERSION);
}

QueryItems ratingFeedback(const QString &best, const QString &worst, const QString &missing, int userInterface,
                          int postwright)
{
    return {{QStringLiteral("t"), QStringLiteral("RATING")},
            {QStringLiteral("t1"), best},
            {QStringLiteral("t2"), worst},
            {QStringLiteral("t3"), missing},
            {QStringLiteral("r1"), QString::number(userInterface)},
            {QStringLiteral("r2"), QString::number(postwright)}};
}

QueryItems bugFeedback(const QString &email, const QString &description)
{
    return {{QStringLiteral("t"), QStringLiteral("BUG")},
            {QStringLiteral("e"), email},
            {QStringLiteral("t1"), description}};
}

QueryItems otherFeedback(const QString &email, const QString &message)
{
    return {{QStringLiteral("t"), QStringLiteral("OTHER")},
            {QStringLiteral("e"), email},
            {QStringLiteral("t1"), message}};
}

QUrl feedbackRequestUrl(const QUrl &base, const QString &installationId, const QString &osName,
                        const QString &version, const QueryItems &message)
{
    QueryItems items = {{QStringLiteral("u"), installationId},
                        {QStringLiteral("s"), osName},
                        {QStringLiteral("v"), version}};
    // The message pairs follow the installation, system and version pairs in the query.
    items += message;
    return serviceRequestUrl(base, FeedbackPath, items);
}
