#include "EngineProjectData.h"

#include "catalogue/EngineCatalogue.h"
#include "core/clsInifile.h"

#include <QDate>
#include <QStringBuilder>

namespace {

// "E" + id + suffix, built in one allocation: a project over a large
// catalogue asks for tens of thousands of these.
QString key(const clsSearchEngine &engine, QLatin1String suffix)
{
    return QLatin1Char('E') % QString::number(engine.id()) % suffix;
}

// A whole number within [low, high] replaces `member`; anything else leaves it.
void readNumber(QStringView text, int low, int high, qint16 &member)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (ok && value >= low && value <= high)
        member = qint16(value);
}

// The n-th piece (from 0) of `text` cut at `separator`; empty when there are fewer.
QStringView piece(QStringView text, QChar separator, int n)
{
    qsizetype start = 0;
    for (int i = 0; i < n; ++i) {
        const qsizetype next = text.indexOf(separator, start);
        if (next < 0)
            return {};
        start = next + 1;
    }
    const qsizetype end = text.indexOf(separator, start);
    return text.mid(start, end < 0 ? -1 : end - start);
}

} // namespace

bool saveEngineToProject(clsInifile &ini, const clsSearchEngine &engine)
{
    // Written in parts: a project over a large catalogue has tens of thousands of these lines.
    const clsInifile::Number id(engine.id());
    bool ok = ini.WriteLine({u"E", id, u"_s=", clsInifile::Number(engine.SubmitStatus()), u",",
                             clsInifile::Number(engine.SubmitDay()), u"/", clsInifile::Number(engine.SubmitMonth()),
                             u"/", clsInifile::Number(engine.SubmitYear())});
    ok = ok && ini.WriteLine({u"E", id, u"_n=", engine.ProjectNote()});
    if (ok && !engine.CommonLogin()) {
        ok = ini.WriteLine({u"E", id, u"_u=", engine.Username()});
        ok = ok && ini.WriteLine({u"E", id, u"_p=", engine.Password()});
    }
    return ok;
}

void loadEngineFromProject(clsInifile &ini, clsSearchEngine &engine)
{
    const QString value = ini.ReadValue(key(engine, QLatin1String("_s")), QString());
    if (value.isEmpty())
        return;

    const QStringView date = piece(value, QLatin1Char(','), 1);
    qint16 status = engine.SubmitStatus();
    qint16 day = engine.SubmitDay();
    qint16 month = engine.SubmitMonth();
    qint16 year = engine.SubmitYear();
    readNumber(piece(value, QLatin1Char(','), 0), clsSearchEngine::StatusUnknown, clsSearchEngine::StatusFailed,
               status);
    readNumber(piece(date, QLatin1Char('/'), 0), 1, 31, day);
    readNumber(piece(date, QLatin1Char('/'), 1), 1, 12, month);
    readNumber(piece(date, QLatin1Char('/'), 2), 0, 9999, year);
    engine.RestoreSubmitStatus(status, day, month, year);

    engine.RestoreProjectNote(ini.ReadValue(key(engine, QLatin1String("_n")), QString()));
    if (!engine.CommonLogin()) {
        // Asked in file order (one statement each): each lookup then finds its line at once.
        const QString username = ini.ReadValue(key(engine, QLatin1String("_u")), QString());
        const QString password = ini.ReadValue(key(engine, QLatin1String("_p")), QString());
        engine.RestoreLogin(username, password);
    }
}

bool saveEnginesToProject(clsInifile &ini, const EngineCatalogue &catalogue)
{
    for (int i = 0; i < catalogue.count(); ++i)
        if (!saveEngineToProject(ini, catalogue.at(i)))
            return false;
    return true;
}

void loadEnginesFromProject(clsInifile &ini, EngineCatalogue &catalogue)
{
    for (int i = 0; i < catalogue.count(); ++i)
        loadEngineFromProject(ini, catalogue.at(i));
}

void resetEngineStatuses(EngineCatalogue &catalogue, const QDate &today)
{
    const qint16 day = qint16(today.day());
    const qint16 month = qint16(today.month());
    const qint16 year = qint16(today.year());
    for (int i = 0; i < catalogue.count(); ++i)
        catalogue.at(i).RestoreSubmitStatus(clsSearchEngine::StatusUnknown, day, month, year);
}
