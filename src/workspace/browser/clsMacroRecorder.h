#pragma once

#include "catalogue/clsMacro.h"

#include <QList>
#include <QString>
#include <QStringList>

struct SnapshotDocument;
struct SnapshotElement;

// Records every value the program writes into a tab's pages, grouped by form:
// a recorded form is identified by its form name and frame name (both exact).
// The latest record of a form decides its address, element count and position.
class clsMacroRecorder
{
public:
    // One written element: the frame it lay in, its name, the value name it
    // was filled from, and the document and element as the page showed them.
    void AddRecord(const QString &strFrameName, const QString &strFieldName, const QString &strValueName,
                   const SnapshotDocument &webDocument, const SnapshotElement &webElement);
    // True when no recorded form holds a pair.
    bool IsEmpty() const;
    // The recorded form when exactly one was recorded; false (macro untouched) otherwise.
    bool GetOneMacro(clsMacro &macro) const;
    void Reset();

    int FormCount() const { return int(m_forms.size()); }
    const QStringList &FrameNames() const { return m_frameNames; }

private:
    QList<clsMacro> m_forms;
    QStringList m_frameNames;
};
