#include "SubmitFieldsCsv.h"

#include "core/clsInifile.h"

namespace SubmitFieldsCsv {

namespace {

constexpr QStringView kSeparator = u"\",\"";

// The export's own shape: quote, id, quote comma quote, value, quote comma
// quote, 0 or 1, quote. Ids never hold the separator, so the first one ends
// the id and the last one starts the mark; whatever lies between is the value.
bool splitExported(QStringView line, Line &out)
{
    if (line.size() < 2 * kSeparator.size() + 3 || !line.startsWith(u'"') || !line.endsWith(u'"'))
        return false;
    const qsizetype first = line.indexOf(kSeparator, 1);
    const qsizetype last = line.lastIndexOf(kSeparator);
    if (first < 0 || last <= first)
        return false;
    const QStringView mark = line.sliced(last + kSeparator.size()).chopped(1);
    if (mark != u"1" && mark != u"0")
        return false;
    out.id = line.sliced(1, first - 1).toString();
    out.value = line.sliced(first + kSeparator.size(), last - first - kSeparator.size()).toString();
    out.mark = mark.toString();
    return true;
}

qsizetype findSeparator(QStringView text)
{
    const qsizetype comma = text.indexOf(u',');
    return comma >= 0 ? comma : text.indexOf(u';');
}

// A part in quotes loses its first and last character; a lone quote
// becomes empty text.
QString unquoted(QStringView part)
{
    if (!part.startsWith(u'"'))
        return part.toString();
    return part.size() < 2 ? QString() : part.sliced(1, part.size() - 2).toString();
}

} // namespace

bool writeField(clsInifile &out, QStringView id, QStringView value, bool visible)
{
    return out.WriteLine({u"\"", id, kSeparator, value, kSeparator, visible ? u"1" : u"0", u"\""});
}

Line splitLine(QStringView line)
{
    Line out;
    if (splitExported(line, out))
        return out;
    QStringView rest = line;
    QStringView id;
    if (const qsizetype at = findSeparator(rest); at >= 0) {
        id = rest.first(at);
        rest = rest.sliced(at + 1);
    }
    QStringView value = rest;
    QStringView mark;
    if (const qsizetype at = findSeparator(rest); at >= 0) {
        value = rest.first(at);
        mark = rest.sliced(at + 1);
    }
    out.id = unquoted(id);
    out.value = unquoted(value);
    out.mark = unquoted(mark);
    return out;
}

} // namespace SubmitFieldsCsv
