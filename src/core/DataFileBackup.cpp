#include "DataFileBackup.h"

#include "core/AppEnvironment.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QString backupFileName(const QString &path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot >= 0 ? name.left(dot + 1) : name + QLatin1Char('.');
    return path.left(path.size() - name.size()) + base + QStringLiteral("bak");
}

bool copyToBackup(const QString &path)
{
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError)
        return false;
    QSaveFile backup(backupFileName(path));
    return backup.open(QIODevice::WriteOnly) && backup.write(bytes) == bytes.size() && backup.commit();
}

void backupDataFiles(const AppEnvironment &environment)
{
    copyToBackup(environment.filePath(QStringLiteral("\\data\\cat.ini")));
    copyToBackup(environment.filePath(QStringLiteral("\\data\\engines.ini")));
}
