#pragma once

#include "catalogue/CatalogueFolder.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class EngineCatalogue;

// The running counts of an import, as its progress dialog shows them.
struct ImportCounters {
    int imported = 0;
    int updated = 0;
    int duplicates = 0;
};

// Called after each engine of an import with the counts so far and the
// result line ("OK: ...", "  DUPLICIT: ...", "UPDATED: ..."), or after a
// piece that gave no engine with an empty line.
using ImportStep = std::function<void(const ImportCounters &, const QString &line)>;

// The pieces of pasted text, cut at spaces, commas, semicolons, tabs and line
// breaks of any kind; a last remainder of one character is dropped.
QStringList SplitImportText(const QString &text);

// Makes an engine of every address among the pieces of `text` that no engine
// of the catalogue has the host of, in folder `folder`. Does not save.
ImportCounters ImportText(EngineCatalogue &catalogue, const QString &text, qint32 folder, const ImportStep &step);

// A text file's lines for a text import, each preceded by one space; false
// when it cannot be opened (a damaged coded file has been reported).
bool ReadImportTextFile(EngineCatalogue &catalogue, const QString &fileName, QString &text);

// The first line of a catalogue import file's first section, "global".
QString ImportFileType();

enum class ImportFileResult { Done, NotOpened, WrongType };

// Imports a catalogue import file: its folders are merged into cat.ini
// (written at once), its engines update engines of the same id, are skipped
// as duplicates or are appended. Engines renumbered by a folder merge are
// saved at once; the rest is left to the caller's save.
ImportFileResult ImportFile(EngineCatalogue &catalogue, const QString &fileName, const ImportStep &step,
                            ImportCounters *counters = nullptr);

// Merges the folder of one "addcategory=" line (the text after the "=") into
// the folder sections. Returns the id of a folder it replaced (whose engines
// must move to the new id), or nothing. See the .cpp for the rules.
struct FolderMerge {
    bool changed = false;
    std::optional<qint32> replaced; // the old id
    qint32 id = 0;                  // the new id
};
FolderMerge MergeImportFolder(QList<CatalogueFolder> &sections, const QString &line);

// Writes the home page of every engine of folder `folder` (catalogue order,
// disabled ones too), one a line, then the count line. Returns the count, or
// -1 when the file could not be written.
int ExportEngineURLs(EngineCatalogue &catalogue, qint32 folder, const QString &fileName);
