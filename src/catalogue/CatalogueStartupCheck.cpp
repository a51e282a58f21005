/*
 * Checks cat.ini and engines.ini against their .bak backups at start-up, before the catalogue is
 * used. The folder file is judged only by its checksum. The engines file is loaded once, and the
 * shape of that load is compared with the inspected shape of its backup. A file that looks damaged
 * is reported and its backup offered; restoreBackup keeps the damaged contents under the "damaged"
 * backup name before putting the backup in place. With makeBackups, only a file that reads as
 * sound is copied over its backup.
 */
#include "CatalogueStartupCheck.h"

#include "catalogue/CatalogueFileCheck.h"
#include "catalogue/EngineCatalogue.h"
#include "core/AppEnvironment.h"
#include "core/DataFileBackup.h"
#include "core/FileReplace.h"

#include <QDir>
#include <QFile>

namespace {
const QString kTitle = QStringLiteral("Search engine catalogue");

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Puts the backup in the damaged file's place, keeping the damaged file
// beside it; tells the user when that cannot be done.
void restoreBackup(Prompts &prompts, const QString &path)
{
    const QString backup = backupFileName(path);
    const QString kept = backupFileName(path, QStringLiteral("damaged"));
    const QByteArray good = readAll(backup);
    // Short-circuit order matters: an empty or unreadable backup is never put in place, and the
    // damaged contents must be saved aside before the file itself is overwritten, so a failure to
    // keep them leaves the file untouched.
    if (!good.isEmpty() && replaceFileContents(kept, readAll(path)) && replaceFileContents(path, good))
        return;
    prompts.message(QStringLiteral("The backup \"%1\" could not be put in the place of \"%2\".\n\n%3\n\n"
                                   "The program goes on with the file as it is.")
                        .arg(native(backup), native(path), saveFailureReason(path)),
                    kTitle, Prompts::Icon::Warning);
}

// Asks whether the backup is to replace the damaged file; true when it did.
bool offerBackup(Prompts &prompts, const QString &path, const QString &what, const QString &backupHolds)
{
    const QString text =
        QStringLiteral("The file \"%1\" looks damaged: %2.\n\nIts backup \"%3\" %4. Do you want to use the backup "
                       "instead? The damaged file is kept as \"%5\".")
            .arg(native(path), what, native(backupFileName(path)), backupHolds,
                 native(backupFileName(path, QStringLiteral("damaged"))));
    if (prompts.question(text, kTitle, Prompts::Icon::Warning, Prompts::Yes | Prompts::No, Prompts::Yes) !=
        Prompts::Yes)
        return false;
    restoreBackup(prompts, path);
    return true;
}

void loadEnginesFile(EngineCatalogue &catalogue, AppEnvironment &environment, bool makeBackups)
{
    const QString path = environment.filePath(EngineCatalogue::EnginesFile());
    EnginesFileShape shape;
    // This single load both fills the catalogue and measures the file, so the file is not read a
    // second time just to check it.
    catalogue.LoadEngines(&shape);
    if (!shape.readable)
        return;
    const QString backup = backupFileName(path);
    const EnginesFileShape saved = QFile::exists(backup) ? inspectEnginesFile(backup) : EnginesFileShape();
    // The test uses integer halving: with 41 sections in the backup the limit is 20, so 19
    // sections count as far fewer but 20 do not.
    const bool farFewer = saved.sound() && shape.sections < saved.sections / 2;
    if (shape.cutInsideSection || farFewer) {
        const QString what = shape.cutInsideSection
                                 ? QStringLiteral("it ends inside the section of a search engine")
                                 : QStringLiteral("it holds %1 search engines, far fewer than its backup")
                                       .arg(shape.sections);
        // A backup that is unsound or holds no engines is not offered; the user only gets the
        // warning and the partial load stands.
        if (saved.sound() && saved.sections > 0) {
            if (offerBackup(environment.prompts(), path, what,
                            QStringLiteral("holds %1 search engines").arg(saved.sections))) {
                // The first load read the damaged file, so the catalogue is filled again from the
                // restored one; no backup copy is made from it.
                catalogue.LoadEngines(); // what now stands in the file's place
                return;
            }
        } else {
            environment.prompts().message(
                QStringLiteral("The file \"%1\" looks damaged: %2.\n\nThere is no sound backup of it; the program "
                               "loads what it can read. Saving the catalogue will write only what was loaded.")
                    .arg(native(path), what),
                kTitle, Prompts::Icon::Warning);
        }
    }
    // Declined: the user keeps the file, so a sound one becomes the new backup.
    if (makeBackups && shape.sound())
        copyToBackup(path);
}

void checkFoldersFile(AppEnvironment &environment, bool makeBackups)
{
    const QString path = environment.filePath(EngineCatalogue::FoldersFile());
    if (!QFile::exists(path))
        return;
    if (dataFileIsSound(path)) {
        if (makeBackups)
            copyToBackup(path);
        return;
    }
    // The loader tells the damage itself when the backup is declined or missing.
    const QString backup = backupFileName(path);
    if (QFile::exists(backup) && dataFileIsSound(backup))
        offerBackup(environment.prompts(), path, QStringLiteral("its checksum does not match its content"),
                    QStringLiteral("is sound"));
}
} // namespace

void loadCatalogueAtStartup(EngineCatalogue &catalogue, AppEnvironment &environment, bool makeBackups)
{
    // cat.ini is checked, and perhaps restored, before anything reads it, because the catalogue
    // reads its folders only on first use.
    checkFoldersFile(environment, makeBackups);
    loadEnginesFile(catalogue, environment, makeBackups);
}
