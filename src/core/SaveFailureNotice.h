#pragma once

#include <QString>

class Prompts;

// Tells the user, once, that a file could not be written. A save that fails
// again and again (every click rewrites the catalogue) shows one message; once
// a save has succeeded, the next failure is told again.
class SaveFailureNotice
{
public:
    // `what` names the data in plain words ("search engine catalogue").
    explicit SaveFailureNotice(QString what = QString()) : m_what(std::move(what)) {}

    // Reports the outcome of one save of `path`.
    void record(bool succeeded, const QString &path, Prompts &prompts);
    // The rule alone, for owners with a message of their own: whether this
    // outcome is to be told (the first failure of a streak, or any failure of
    // a save the user asked for).
    bool tellNow(bool succeeded, bool askedByUser = false);

    static QString message(const QString &what, const QString &path);

private:
    QString m_what;
    bool m_failing = false;
};
