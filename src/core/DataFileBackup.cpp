/*
 * Derives a sibling name with another extension, then copies a file's bytes to its backup name
 * through replaceFileContents, so an older backup is replaced only after the whole copy is
 * written.
 */
#include "DataFileBackup.h"

#include "core/FileReplace.h"

#include <QFile>
#include <QFileInfo>

QString backupFileName(const QString &path, const QString &extension)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    // The last dot counts: "a.b.ini" gives "a.b.bak", "readme" gives "readme.bak", ".profile"
    // gives ".bak".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot >= 0 ? name.left(dot + 1) : name + QLatin1Char('.');
    return path.left(path.size() - name.size()) + base + extension;
}

bool copyToBackup(const QString &path)
{
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError)
        return false;
    return replaceFileContents(backupFileName(path), bytes);
}
