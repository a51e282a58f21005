/*
 * Looks for parked-domain and login-page signs in a page body as plain text and regular
 * expressions. parkedSigns gathers short sign texts from the phrases, the parking-service names,
 * the final host and the headers. isParked judges those texts by their first word, so the wording
 * produced in parkedSigns and the prefixes tested in isParked must change together. hasLoginForm
 * works on its own, form by form.
 */
#include "PageSigns.h"

#include <QRegularExpression>

namespace PageSigns {

namespace {

// Phrases of parking and domain-sale pages; compared without regard to case.
const QStringList &parkedPhrases()
{
    static const QStringList phrases = {
        QStringLiteral("domain is for sale"),     QStringLiteral("domain may be for sale"),
        QStringLiteral("buy this domain"),        QStringLiteral("domain for sale"),
        QStringLiteral("this domain is parked"),  QStringLiteral("parked domain"),
        QStringLiteral("domain parking"),         QStringLiteral("parked free"),
        QStringLiteral("make an offer on this domain"), QStringLiteral("inquire about this domain"),
        QStringLiteral("the domain name you have entered is for sale"),
    };
    return phrases;
}

// Parking services, found in the page or as the host a page ends on.
const QStringList &parkingServices()
{
    static const QStringList names = {
        QStringLiteral("sedoparking"), QStringLiteral("parkingcrew"), QStringLiteral("bodis.com"),
        QStringLiteral("above.com"),   QStringLiteral("afternic"),    QStringLiteral("hugedomains"),
        QStringLiteral("dan.com"),     QStringLiteral("parklogic"),   QStringLiteral("domainmarket"),
    };
    return names;
}

QString pageTitle(const QString &page)
{
    // Lazy match: only the first title element is taken, across line breaks.
    static const QRegularExpression title(QStringLiteral("<title[^>]*>(.*?)</title>"),
                                          QRegularExpression::CaseInsensitiveOption
                                              | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = title.match(page);
    return match.hasMatch() ? match.captured(1).simplified() : QString();
}

bool hostIsService(const QString &host, const QString &service)
{
    const QString h = host.toLower();
    // A name with a dot must be the host or a parent domain of it, so "jordan.com" is not
    // "dan.com"; a name without a dot may match anywhere, so "ww1.sedoparking.com" matches
    // "sedoparking".
    return h == service || h.endsWith(QLatin1Char('.') + service) || (!service.contains(QLatin1Char('.')) && h.contains(service));
}

} // namespace

QStringList parkedSigns(const QByteArray &body, const Headers &headers, const QString &finalHost)
{
    QStringList signs;
    // Lowered once, so the lowercase phrases and names match whatever case the page uses.
    const QString page = QString::fromUtf8(body).toLower();
    const QString title = pageTitle(page);
    // Each phrase yields at most one sign, and a title match takes precedence over a body match.
    for (const QString &phrase : parkedPhrases()) {
        if (title.contains(phrase))
            signs << QStringLiteral("title says '%1'").arg(phrase);
        else if (page.contains(phrase))
            signs << QStringLiteral("page says '%1'").arg(phrase);
    }
    for (const QString &service : parkingServices()) {
        if (hostIsService(finalHost, service))
            signs << QStringLiteral("address is the parking service '%1'").arg(service);
        else if (page.contains(service))
            signs << QStringLiteral("page names '%1'").arg(service);
    }
    // Sedo's parking pages answer with this header.
    for (const auto &header : headers)
        if (header.first.compare("x-adblock-key", Qt::CaseInsensitive) == 0) {
            // One sign however many such headers appear.
            signs << QStringLiteral("header of a parking service");
            break;
        }
    return signs;
}

bool isParked(const QStringList &signs)
{
    // A title, header or final-host sign is enough on its own; page-text signs need a second one.
    for (const QString &sign : signs)
        if (sign.startsWith(QLatin1String("title ")) || sign.startsWith(QLatin1String("header "))
            || sign.startsWith(QLatin1String("address ")))
            return true;
    return signs.size() >= 2;
}

bool hasLoginForm(const QByteArray &body)
{
    const QString page = QString::fromUtf8(body);
    // An unclosed form runs to the end of the page, so a truncated body can still be judged.
    static const QRegularExpression form(QStringLiteral("<form\\b(.*?)(</form>|$)"),
                                         QRegularExpression::CaseInsensitiveOption
                                             | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression input(QStringLiteral("<input\\b([^>]*)>"), QRegularExpression::CaseInsensitiveOption);
    // Only the first word after type= counts; quotes are optional.
    static const QRegularExpression type(QStringLiteral("\\btype\\s*=\\s*[\"']?([a-z]+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression textArea(QStringLiteral("<textarea\\b"), QRegularExpression::CaseInsensitiveOption);
    for (auto forms = form.globalMatch(page); forms.hasNext();) {
        const QString inside = forms.next().captured(1);
        int passwords = 0;
        int texts = 0;
        for (auto inputs = input.globalMatch(inside); inputs.hasNext();) {
            const QRegularExpressionMatch kind = type.match(inputs.next().captured(1));
            // An input without a type counts as a text field.
            const QString t = kind.hasMatch() ? kind.captured(1).toLower() : QStringLiteral("text");
            if (t == QLatin1String("password"))
                ++passwords;
            else if (t == QLatin1String("text") || t == QLatin1String("email") || t == QLatin1String("url")
                     || t == QLatin1String("tel") || t == QLatin1String("number"))
                ++texts;
        }
        // Example: one password with one email field passes; a password typed twice, as sign-up
        // forms ask, fails.
        if (passwords == 1 && texts <= 2 && !textArea.match(inside).hasMatch())
            return true;
    }
    return false;
}

} // namespace PageSigns
