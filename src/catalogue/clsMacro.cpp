#include "clsMacro.h"

#include "IniValue.h"
#include "core/clsInifile.h"

#include <QHash>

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

namespace {
QString groupKey(int position, const QString &suffix)
{
    return QStringLiteral("M_") + QString::number(position) + QLatin1Char('_') + suffix;
}
} // namespace

bool clsMacro::Load(clsInifile &cIni, int position)
{
    const std::optional<QString> name = ReadPresentValue(cIni, groupKey(position, QStringLiteral("Name")));
    const std::optional<QString> form = ReadPresentValue(cIni, groupKey(position, QStringLiteral("form")));
    const std::optional<QString> url = ReadPresentValue(cIni, groupKey(position, QStringLiteral("URL")));
    const std::optional<QString> data = ReadPresentValue(cIni, groupKey(position, QStringLiteral("Data")));
    Name = name.value_or(QString());
    FormName = form.value_or(QString());
    URL = url.value_or(QString());

    const QStringList fields = data ? clsInifile::DecodeStr(*data).split(QLatin1Char(',')) : QStringList();
    FormLength = fields.size() > 0 ? ParseInt16(fields.at(0), 0) : 0;
    FormOrder = fields.size() > 1 ? ParseInt16(fields.at(1), 0) : 0;
    const int count = fields.size() > 2 ? ParseInt16(fields.at(2), 0) : 0;

    // Pairs are written one after the other, so the first missing pair key
    // ends them: a damaged count cannot fill the macro with empty pairs.
    // Field names are unique in a macro; a repeated one keeps its first place
    // and takes the later value, as SetNameValue would, without its quadratic cost.
    m_pairs.clear();
    QHash<QString, qsizetype> seen;
    for (int j = 1; j <= count; ++j) {
        const std::optional<QString> stored = ReadPresentValue(cIni, groupKey(position, QString::number(j)));
        if (!stored)
            break;
        const QStringList pieces = clsInifile::DecodeStr(*stored).split(QLatin1Char(','));
        const QString fieldName = pieces.at(0);
        const QString valueName = pieces.size() > 1 ? pieces.at(1) : QString();
        const auto it = seen.constFind(fieldName);
        if (it != seen.constEnd()) {
            m_pairs[*it].valueName = valueName;
        } else {
            seen.insert(fieldName, m_pairs.size());
            m_pairs.append({fieldName, valueName});
        }
    }
    return name || form || url || data;
}

bool clsMacro::Save(clsInifile &c, int position) const
{
    const QString prefix = QStringLiteral("M_") + QString::number(position) + QLatin1Char('_');
    if (!c.WriteLine(prefix + QStringLiteral("Name=") + Name) || !c.WriteLine(prefix + QStringLiteral("form=") + FormName) ||
        !c.WriteLine(prefix + QStringLiteral("URL=") + URL))
        return false;
    const QString data = QString::number(FormLength) + QLatin1Char(',') + QString::number(FormOrder) + QLatin1Char(',') +
                         QString::number(NameValueCount());
    if (!c.WriteLine(prefix + QStringLiteral("Data=") + clsInifile::CodeStr(data)))
        return false;
    for (qsizetype j = 0; j < m_pairs.size(); ++j) {
        const NameValue &pair = m_pairs.at(j);
        if (!c.WriteLine(prefix + QString::number(j + 1) + QLatin1Char('=') +
                         clsInifile::CodeStr(pair.fieldName + QLatin1Char(',') + pair.valueName)))
            return false;
    }
    return true;
}
