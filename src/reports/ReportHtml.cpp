#include "ReportHtml.h"

#include <cmath>

namespace {

bool needsEscape(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'&' || u == u'<' || u == u'>' || u == u'"' || u == u'\'';
}

void appendEscaped(QString &out, QStringView text)
{
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&': out += QLatin1String("&amp;"); break;
        case u'<': out += QLatin1String("&lt;"); break;
        case u'>': out += QLatin1String("&gt;"); break;
        case u'"': out += QLatin1String("&quot;"); break;
        case u'\'': out += QLatin1String("&#39;"); break;
        default: out += c;
        }
    }
}

} // namespace

QString htmlEscaped(QStringView text)
{
    QString out;
    out.reserve(text.size());
    appendEscaped(out, text);
    return out;
}

QStringView HtmlText::operator()(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && !needsEscape(text[i]))
        ++i;
    if (i == text.size())
        return text;
    m_escaped.resize(0);
    m_escaped.append(text.first(i));
    appendEscaped(m_escaped, text.sliced(i));
    return m_escaped;
}

bool isWebAddress(QStringView address)
{
    return address.startsWith(u"http://", Qt::CaseInsensitive) ||
           address.startsWith(u"https://", Qt::CaseInsensitive);
}

int sharePercent(qint64 count, qint64 total)
{
    if (total <= 0)
        return 0;
    // The default rounding mode of the floating point unit sends ties to even.
    return int(std::nearbyint(double(count) * 100.0 / double(total)));
}
