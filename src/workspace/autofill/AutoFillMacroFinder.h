#pragma once

#include "catalogue/clsMacro.h"

#include <QList>
#include <QString>

class clsSearchEngine;
class DocumentSnapshot;

// The auto-fill check of one tick: which stored macro of the engine fits the
// page the browser shows. Only the top document is tested.
//
// The check runs ten times a second while a page is shown, and the page's
// answer is the same from tick to tick until the page changes; reading a
// large answer is most of the work, so an answer equal to the last one, for
// the same engine with the same macros, gives the last result without reading.
class AutoFillMacroFinder
{
public:
    // 1-based position of the engine's first macro that fits the page, 0 when none does.
    static int Find(const DocumentSnapshot &page, const clsSearchEngine &engine);
    // The same for the page script's answer as it arrives; an answer that is
    // no readable snapshot fits nothing.
    int Find(const QString &reply, const clsSearchEngine &engine);
    // The same with the answer already read: `page` is `reply` parsed, null
    // when it is no readable snapshot.
    int Find(const QString &reply, const DocumentSnapshot *page, const clsSearchEngine &engine);

private:
    bool sameAsLast(const QString &reply, const clsSearchEngine &engine) const;

    QString m_reply;
    const clsSearchEngine *m_engine = nullptr;
    qint32 m_engineId = 0;
    QList<clsMacro> m_macros;
    int m_result = 0;
};
