#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>

#include <vector>

class EngineCatalogue;
class QDate;

// Reads a project file's engine lines ("E" + id + "_s" / "_n" / "_u" / "_p")
// in one pass, applying each to its engine as it comes. The result is that of
// resetting every engine, then reading each engine's lines key by key: the
// first line of a key counts; without a status, or with an empty one, an
// engine keeps the reset state and its note and login; with one, a missing
// note or login reads as empty. Files written by the program list the engines
// in catalogue order, which is what makes one pass enough; other orders work
// too, at the cost of an index.
class ProjectEngineLines
{
public:
    ProjectEngineLines(EngineCatalogue &catalogue, const QDate &today);
    // One line of the section as file bytes; lines of other kinds, and of
    // engines not in the catalogue, are passed over.
    void take(const QByteArray &line);
    // Ends the section: engines without lines are reset, missing notes and
    // logins of engines with a status read as empty.
    void finish();

private:
    enum Seen : quint8 {
        Reset = 1,
        StatusRead = 2, // the first status line came (perhaps empty)
        HasStatus = 4,  // ... and it was not empty
        NoteRead = 8,
        UsernameRead = 16,
        PasswordRead = 32,
    };
    struct Deferred {
        int key;
        QByteArray line;
        qsizetype valueAt;
    };

    int indexOf(qint32 id);
    void apply(int index, int key, QByteArrayView value);
    void resetIfNew(int index);

    EngineCatalogue &m_catalogue;
    qint16 m_day, m_month, m_year;
    std::vector<quint8> m_seen;
    // Lines that came before their engine's status, in file order.
    QHash<int, QList<Deferred>> m_deferred;
    QHash<qint32, int> m_byId; // built only for a file out of catalogue order
    int m_next = 0;
};
