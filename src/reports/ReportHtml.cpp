/*
 * Escapes the five HTML-special characters and supplies the link and percentage rules of the
 * report pages. HtmlText first scans with firstToEscape and returns the text itself when nothing
 * needs escaping, otherwise building the escaped copy in its own buffer.
 */
#include "ReportHtml.h"

#include <cmath>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

namespace {

// Position of the first character to escape, or the text's size. Reports run
// over every name and address of the catalogue: eight characters at a time.
qsizetype firstToEscape(QStringView text)
{
    const char16_t *s = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
#ifdef __SSE2__
    const __m128i amp = _mm_set1_epi16(u'&');
    const __m128i lt = _mm_set1_epi16(u'<');
    const __m128i gt = _mm_set1_epi16(u'>');
    const __m128i quot = _mm_set1_epi16(u'"');
    const __m128i apos = _mm_set1_epi16(u'\'');
    // Eight UTF-16 units per pass. A block holding any special character stops the loop at its
    // start; the scalar loop below then finds the exact position and covers the last units that do
    // not fill a block. With '<' at 11 in 20 units, block 8-15 hits, i stays 8, and the scalar
    // loop stops at 11.
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
        const __m128i hit = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi16(v, amp), _mm_cmpeq_epi16(v, lt)),
            _mm_or_si128(_mm_cmpeq_epi16(v, gt), _mm_or_si128(_mm_cmpeq_epi16(v, quot), _mm_cmpeq_epi16(v, apos))));
        if (_mm_movemask_epi8(hit))
            break;
    }
#endif
    while (i < n && !needsEscape(QChar(s[i])))
        ++i;
    return i;
}

} // namespace

QStringView HtmlText::operator()(QStringView text)
{
    const qsizetype i = firstToEscape(text);
    if (i == text.size())
        return text;
    // The returned view points into m_escaped, so it holds only until the next call on this
    // object.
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
    // A zero or negative total gives 0 rather than dividing. Otherwise 1 of 8 gives 12.5, rounded
    // to 12, and 3 of 8 gives 37.5, rounded to 38.
    if (total <= 0)
        return 0;
    // The default rounding mode of the floating point unit sends ties to even.
    return int(std::nearbyint(double(count) * 100.0 / double(total)));
}
