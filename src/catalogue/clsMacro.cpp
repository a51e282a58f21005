#include "clsMacro.h"

#include "catalogue/SectionValues.h"
#include "catalogue/StoredFields.h"
#include "core/AsciiText.h"
#include "core/clsInifile.h"

#include <QHash>
#include <QStringBuilder>

void clsMacro::SetNameValue(const QString &strFieldName, const QString &strFieldValue)
{
    for (NameValue &pair : m_pairs) {
        if (pair.fieldName == strFieldName) {
            pair.valueName = strFieldValue;
            return;
        }
    }
    m_pairs.append({strFieldName, strFieldValue});
}

bool clsMacro::GetNameValue(int position, QString &strFieldName, QString &strFieldValue) const
{
    if (position < 1 || position > m_pairs.size())
        return false;
    const NameValue &pair = m_pairs.at(position - 1);
    strFieldName = pair.fieldName;
    strFieldValue = pair.valueName;
    return true;
}

qsizetype clsMacro::indexOfPair(const QString &fieldName, QHash<QString, qsizetype> &index) const
{
    // A short list is searched; a long one (only a damaged or odd file makes
    // one) gets an index, so loading stays linear.
    constexpr qsizetype kIndexFrom = 32;
    if (index.isEmpty() && m_pairs.size() < kIndexFrom) {
        for (qsizetype i = 0; i < m_pairs.size(); ++i)
            if (m_pairs.at(i).fieldName == fieldName)
                return i;
        return -1;
    }
    if (index.isEmpty())
        for (qsizetype i = 0; i < m_pairs.size(); ++i)
            index.insert(m_pairs.at(i).fieldName, i);
    return index.value(fieldName, -1);
}

namespace {
// The decimal number at the start of `text` (advanced past it); -1 when there
// is none or it is beyond any count the file format can hold.
int leadingNumber(QByteArrayView &text)
{
    const LeadingDigits digits = leadingDigits(text);
    if (digits.count == 0 || (digits.count < text.size() && isAsciiDigit(char16_t(text[digits.count]))))
        return -1;
    text = text.sliced(digits.count);
    return int(digits.value);
}
} // namespace

MacroKeyBounds::MacroKeyBounds(const SectionValues &section)
{
    section.visitKeys([this](QByteArrayView key) {
        if (key.size() < 3 || (key[0] != 'M' && key[0] != 'm') || key[1] != '_')
            return;
        QByteArrayView rest = key.sliced(2);
        const int group = leadingNumber(rest);
        if (group < 1 || rest.isEmpty() || rest[0] != '_')
            return;
        m_lastGroup = qMax(m_lastGroup, group);
        rest = rest.sliced(1);
        const int pair = leadingNumber(rest);
        if (pair >= 1 && rest.isEmpty())
            m_lastPair[group] = qMax(m_lastPair.value(group, 0), pair);
    });
}

bool clsMacro::Load(SectionValues &section, int position, int lastPair)
{
    const QString prefix = u"M_" % QString::number(position) % u'_';
    const std::optional<QString> name = section.value(prefix, u"Name");
    const std::optional<QString> form = section.value(prefix, u"form");
    const std::optional<QString> url = section.value(prefix, u"URL");
    const std::optional<QString> data = section.decodedValue(prefix, u"Data");
    Name = name.value_or(QString());
    FormName = form.value_or(QString());
    URL = url.value_or(QString());

    const CommaFields fields(data ? QStringView(*data) : QStringView());
    FormLength = fields.size() > 0 ? ParseInt16(fields.at(0), 0) : 0;
    FormOrder = fields.size() > 1 ? ParseInt16(fields.at(1), 0) : 0;
    const int count = qMin<int>(fields.size() > 2 ? ParseInt16(fields.at(2), 0) : 0, lastPair);

    // Pairs are read up to the last one the section holds, so a damaged count
    // cannot fill the macro with empty pairs; a missing pair key names no page
    // element and is passed over. Field names are unique in a macro; a repeated one keeps its first place
    // and takes the later value, as SetNameValue would, without its quadratic cost.
    m_pairs.clear();
    m_pairs.reserve(qMin(count, 16)); // the count may be damaged
    QHash<QString, qsizetype> seen;
    for (int j = 1; j <= count; ++j) {
        std::optional<QString> pair = section.decodedValue(prefix, QString::number(j));
        if (!pair)
            continue;
        // The name is the text before the first comma, the value the piece after it.
        const CommaFields pieces(*pair);
        QString valueName = pieces.size() > 1 ? pieces.at(1).toString() : QString();
        const qsizetype nameLength = pieces.at(0).size();
        QString fieldName = std::move(*pair);
        fieldName.truncate(nameLength);
        const qsizetype existing = indexOfPair(fieldName, seen);
        if (existing >= 0) {
            m_pairs[existing].valueName = std::move(valueName);
            continue;
        }
        if (!seen.isEmpty())
            seen.insert(fieldName, m_pairs.size());
        m_pairs.append({std::move(fieldName), std::move(valueName)});
    }
    return name || form || url || data;
}

bool clsMacro::Save(clsInifile &c, int position) const
{
    // Lines go to the file in parts, never built as strings first: the
    // catalogue is rewritten after every change, with thousands of macros.
    const clsInifile::Number number(position);
    if (!c.WriteLine({u"M_", number, u"_Name=", Name}) || !c.WriteLine({u"M_", number, u"_form=", FormName}) ||
        !c.WriteLine({u"M_", number, u"_URL=", URL}))
        return false;
    if (!c.WriteLineCoded({u"M_", number, u"_Data="},
                          {clsInifile::Number(FormLength), u",", clsInifile::Number(FormOrder), u",",
                           clsInifile::Number(NameValueCount())}))
        return false;
    for (qsizetype j = 0; j < m_pairs.size(); ++j) {
        const NameValue &pair = m_pairs.at(j);
        if (!c.WriteLineCoded({u"M_", number, u"_", clsInifile::Number(j + 1), u"="},
                              {pair.fieldName, u",", pair.valueName}))
            return false;
    }
    return true;
}
