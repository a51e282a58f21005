#include "EngineProjectData.h"

#include "catalogue/EngineCatalogue.h"
#include "core/clsInifile.h"

#include <QDate>
#include <QStringList>

namespace {

QString key(const clsSearchEngine &engine, const char *suffix)
{
    return QLatin1Char('E') + QString::number(engine.id()) + QLatin1String(suffix);
}

// A whole number within [low, high] replaces `member`; anything else leaves it.
void readNumber(const QString &text, int low, int high, qint16 &member)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (ok && value >= low && value <= high)
        member = qint16(value);
}

} // namespace

bool saveEngineToProject(clsInifile &ini, const clsSearchEngine &engine)
{
    const QString status = QString::number(engine.SubmitStatus()) + QLatin1Char(',') +
                           QString::number(engine.SubmitDay()) + QLatin1Char('/') +
                           QString::number(engine.SubmitMonth()) + QLatin1Char('/') +
                           QString::number(engine.SubmitYear());
    bool ok = ini.WriteLine(key(engine, "_s=") + status);
    ok = ok && ini.WriteLine(key(engine, "_n=") + engine.ProjectNote());
    if (ok && !engine.CommonLogin()) {
        ok = ini.WriteLine(key(engine, "_u=") + engine.Username());
        ok = ok && ini.WriteLine(key(engine, "_p=") + engine.Password());
    }
    return ok;
}

void loadEngineFromProject(clsInifile &ini, clsSearchEngine &engine)
{
    const QString value = ini.ReadValue(key(engine, "_s"), QString());
    if (value.isEmpty())
        return;

    const QStringList pieces = value.split(QLatin1Char(','));
    const QStringList date = pieces.value(1).split(QLatin1Char('/'));
    qint16 status = engine.SubmitStatus();
    qint16 day = engine.SubmitDay();
    qint16 month = engine.SubmitMonth();
    qint16 year = engine.SubmitYear();
    readNumber(pieces.value(0), clsSearchEngine::StatusUnknown, clsSearchEngine::StatusFailed, status);
    readNumber(date.value(0), 1, 31, day);
    readNumber(date.value(1), 1, 12, month);
    readNumber(date.value(2), 0, 9999, year);
    engine.RestoreSubmitStatus(status, day, month, year);

    engine.RestoreProjectNote(ini.ReadValue(key(engine, "_n"), QString()));
    if (!engine.CommonLogin())
        engine.RestoreLogin(ini.ReadValue(key(engine, "_u"), QString()), ini.ReadValue(key(engine, "_p"), QString()));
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
    for (int i = 0; i < catalogue.count(); ++i)
        catalogue.at(i).RestoreSubmitStatus(clsSearchEngine::StatusUnknown, qint16(today.day()),
                                            qint16(today.month()), qint16(today.year()));
}
