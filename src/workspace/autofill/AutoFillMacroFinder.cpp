/*
 * Finds the first stored macro of an engine that fits the top document of a page, and memoises the
 * last answer. The reply overloads return the cached position when sameAsLast holds. Otherwise the
 * pointer overload stores the reply text, the engine's address and id, and a copy of every macro.
 */
#include "AutoFillMacroFinder.h"

#include "workspace/browser/DocumentSnapshot.h"
#include "workspace/autofill/MacroMatching.h"
#include "catalogue/clsSearchEngine.h"

int AutoFillMacroFinder::Find(const DocumentSnapshot &page, const clsSearchEngine &engine)
{
    const SnapshotDocument *top = page.top();
    return top ? MacroMatching::FindFittingMacro(engine, *top) : 0;
}

int AutoFillMacroFinder::Find(const QString &reply, const clsSearchEngine &engine)
{
    // Parsing happens only when the cache misses.
    if (sameAsLast(reply, engine))
        return m_result;
    const std::optional<DocumentSnapshot> page = DocumentSnapshot::fromJson(reply);
    return Find(reply, page ? &*page : nullptr, engine);
}

int AutoFillMacroFinder::Find(const QString &reply, const DocumentSnapshot *page, const clsSearchEngine &engine)
{
    if (sameAsLast(reply, engine))
        return m_result;
    m_result = page ? Find(*page, engine) : 0;
    m_reply = reply;
    m_engine = &engine;
    m_engineId = engine.id();
    m_macros.clear();
    for (int i = 1; i <= engine.MacroCount(); ++i)
        m_macros.append(*engine.Macro(i));
    return m_result;
}

bool AutoFillMacroFinder::sameAsLast(const QString &reply, const clsSearchEngine &engine) const
{
    // Macros are saved, replaced and deleted between ticks: they are compared too.
    if (m_engine != &engine || m_engineId != engine.id() || m_macros.size() != engine.MacroCount()
        || m_reply.isNull() || reply != m_reply)
        return false;
    for (int i = 0; i < m_macros.size(); ++i)
        if (!(m_macros.at(i) == *engine.Macro(i + 1)))
            return false;
    return true;
}
