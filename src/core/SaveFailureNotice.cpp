/*
 * Builds the warning shown when a file save fails. It also decides, from a remembered failing
 * state, which failures the user is told about.
 */
#include "SaveFailureNotice.h"

#include "core/FileReplace.h"
#include "core/Prompts.h"

#include <QDir>

QString SaveFailureNotice::message(const QString &what, const QString &path)
{
    return QStringLiteral("The %1 could not be saved to \"%2\".\n\n%3\n\n"
                          "The file on disk was left as it was, and your changes are kept while the program runs; "
                          "the next change will try to save again.")
        .arg(what, QDir::toNativeSeparators(path), saveFailureReason(path));
}

// A streak of failures is told once: fail, fail, succeed, fail tells the first and the fourth.
// askedByUser tells a failure even in the middle of a streak. Every call updates the state, told
// or not.
bool SaveFailureNotice::tellNow(bool succeeded, bool askedByUser)
{
    const bool tell = !succeeded && (!m_failing || askedByUser);
    m_failing = !succeeded;
    return tell;
}

void SaveFailureNotice::record(bool succeeded, const QString &path, Prompts &prompts)
{
    if (tellNow(succeeded))
        prompts.message(message(m_what, path), QStringLiteral("Quillmark"), Prompts::Icon::Warning);
}
