#include "clsMacroRecorder.h"

#include "workspace/browser/DocumentSnapshot.h"

#include <limits>

namespace {

qint16 toInt16(int value)
{
    return qint16(qBound(int(std::numeric_limits<qint16>::min()), value, int(std::numeric_limits<qint16>::max())));
}

// The catalogue stores a pair as "name,value" and splits it at the comma, and
// an element without a name cannot be found again: such a pair would come back
// damaged or fill the wrong element, so it is not recorded. Nor is a name
// with a lone UTF-16 surrogate (a page may choose one): the file's UTF-8
// cannot carry it, and it would come back as "?" matching nothing.
bool storablePair(const QString &fieldName, const QString &valueName)
{
    return !fieldName.isEmpty() && !fieldName.contains(QLatin1Char(',')) && !valueName.contains(QLatin1Char(',')) &&
           fieldName.isValidUtf16() && valueName.isValidUtf16();
}

} // namespace

void clsMacroRecorder::AddRecord(const QString &strFrameName, const QString &strFieldName,
                                 const QString &strValueName, const SnapshotDocument &webDocument,
                                 const SnapshotElement &webElement)
{
    if (!storablePair(strFieldName, strValueName))
        return;
    const SnapshotFormIdentity form = DocumentSnapshot::formIdentity(webDocument, webElement);
    int found = -1;
    for (int i = 0; i < m_forms.size(); ++i) {
        if (m_forms[i].FormName == form.name && m_frameNames[i] == strFrameName) {
            found = i;
            break;
        }
    }
    if (found < 0) {
        clsMacro recorded;
        recorded.FormName = form.name;
        m_forms.append(recorded);
        m_frameNames.append(strFrameName);
        found = int(m_forms.size()) - 1;
    }
    clsMacro &recorded = m_forms[found];
    recorded.SetNameValue(strFieldName, strValueName);
    recorded.URL = webDocument.url;
    recorded.FormName = form.name;
    recorded.FormLength = toInt16(form.length);
    recorded.FormOrder = toInt16(form.order);
}

bool clsMacroRecorder::IsEmpty() const
{
    for (const clsMacro &recorded : m_forms)
        if (recorded.NameValueCount() > 0)
            return false;
    return true;
}

bool clsMacroRecorder::GetOneMacro(clsMacro &macro) const
{
    if (m_forms.size() != 1)
        return false;
    macro = m_forms.first();
    return true;
}

void clsMacroRecorder::Reset()
{
    m_forms.clear();
    m_frameNames.clear();
}
