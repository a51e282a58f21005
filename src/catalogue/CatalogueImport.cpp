/*
 * Brings engines and folders into the catalogue from pasted text, a plain text file or an import
 * file, and writes one folder's base addresses out. Text import splits on separators, parses each
 * piece as an address, counts pieces whose home page the HostKeyIndex already has as duplicates,
 * and appends the rest to the chosen folder. File import checks the global FileType, merges the
 * categories section into the stored folders and saves them once, moves engines off replaced
 * folders, then updates or appends each engine section. The index and the id map learn every
 * append, so later lines see earlier ones.
 */
#include "CatalogueImport.h"

#include "catalogue/EngineCatalogue.h"
#include "catalogue/HostKey.h"
#include "catalogue/SectionValues.h"
#include "catalogue/StoredFields.h"
#include "core/AppEnvironment.h"
#include "core/TextEncoding.h"
#include "core/clsInifile.h"

#include <QHash>
#include <QSet>

namespace {
bool isSeparator(QChar c)
{
    // The line breaks of every platform and tabs separate addresses too:
    // text pasted here has "\n" line ends, not CR LF.
    return c == u' ' || c == u',' || c == u';' || c == u'\r' || c == u'\n' || c == u'\t';
}

bool sameRoot(qint32 a, qint32 b)
{
    const bool aRoot = a == 0 || a == CatalogueFolder::RootId;
    const bool bRoot = b == 0 || b == CatalogueFolder::RootId;
    // The ids 0 and -1 are the same root. Two roots match, a root never matches a real folder, and
    // other ids must be equal: (0,-1) is true and (0,5) is false.
    return aRoot || bRoot ? aRoot == bRoot : a == b;
}

const QString kFileType = QStringLiteral("Engines and folders import file version 1.0");
} // namespace

QString ImportFileType()
{
    return kFileType;
}

// Trailing spaces of the text are ignored. Each piece runs to the next separator and loses its own
// trailing spaces, the spaces after a separator are skipped, and empty pieces are dropped: "ab,
// cd;;ef " gives ab, cd and ef.
QStringList SplitImportText(const QString &text)
{
    QStringList pieces;
    const qsizetype n = text.size();
    qsizetype pos = 0;
    auto skipSpaces = [&] {
        while (pos < n && text.at(pos) == u' ')
            ++pos;
    };
    qsizetype end = n;
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    while (end - pos > 1) {
        qsizetype p = pos;
        while (p < end && !isSeparator(text.at(p)))
            ++p;
        if (p >= end) {
            pieces << text.mid(pos, end - pos);
            break;
        }
        qsizetype pieceEnd = p;
        while (pieceEnd > pos && text.at(pieceEnd - 1) == u' ')
            --pieceEnd;
        if (pieceEnd > pos)
            pieces << text.mid(pos, pieceEnd - pos);
        pos = p + 1;
        skipSpaces();
    }
    return pieces;
}

// Unparsable pieces still call step, with an empty line. Each new engine gets a freshly allocated
// id, and the index learns it at once, so a repeat of the same address later in the text counts as
// a duplicate.
ImportCounters ImportText(EngineCatalogue &catalogue, const QString &text, qint32 folder, const ImportStep &step)
{
    ImportCounters counters;
    HostKeyIndex index(catalogue);
    for (const QString &piece : SplitImportText(text)) {
        const std::optional<ImportURL> parsed = ParseImportURL(piece);
        if (!parsed) {
            if (step)
                step(counters, QString()); // a window keeps painting through long junk
            continue;
        }
        QString line;
        if (index.FindDuplicateEngine(parsed->homePage, -1)) {
            ++counters.duplicates;
            line = QStringLiteral("  DUPLICIT: ") + parsed->address;
        } else {
            clsSearchEngine engine = catalogue.newEngine();
            engine.SetName(parsed->name);
            engine.SetCategory(folder);
            engine.SetBaseURL(parsed->homePage);
            engine.SetSubmitURL(parsed->address);
            engine.SetId(catalogue.AllocateEngineID());
            index.appended(catalogue.append(engine));
            ++counters.imported;
            line = QStringLiteral("OK: ") + parsed->address;
        }
        if (step)
            step(counters, line);
    }
    return counters;
}

// Each line is joined with a leading space, which SplitImportText treats as a separator. When the
// file can't be opened this returns false and leaves text untouched.
bool ReadImportTextFile(EngineCatalogue &catalogue, const QString &fileName, QString &text)
{
    AppEnvironment &context = catalogue.context();
    clsInifile ini(context.programFolder(), &context.prompts());
    if (!ini.OpenFile(fileName, true))
        return false;
    text.clear();
    QString line;
    while (ini.ReadLine(line)) {
        text += QLatin1Char(' ');
        text += line;
    }
    ini.CloseFile();
    return true;
}

// The rules of a merge, for the line "n,q,name":
// - fewer than three pieces, an id or parent that is not a number, the root's
//   id as id, or an empty name: the line is skipped;
// - a folder with the same parent (0 and -1 both mean the root) and the same
//   name in any case is the folder e the line means;
// - no such folder: the folder is appended, unless cat.ini already holds id n
//   for another folder (one the user renamed or moved since an earlier
//   import): that folder stays as the user has it;
// - e has id n: nothing changes;
// - else e is replaced by n (unless n is held by another folder, as above):
//   its section goes, the new one is appended, e's subfolders hang on n, and
//   e's engines move to n. Writing puts parents first.
FolderMerge MergeImportFolder(QList<CatalogueFolder> &sections, const QString &line)
{
    FolderMerge result;
    const QStringList pieces = line.split(QLatin1Char(','));
    if (pieces.size() < 3)
        return result;
    bool idOk = false;
    bool parentOk = false;
    const qint32 id = pieces.at(0).trimmed().toInt(&idOk);
    const qint32 parent = pieces.at(1).trimmed().toInt(&parentOk);
    const QString name = pieces.at(2);
    if (!idOk || !parentOk || id == CatalogueFolder::RootId || name.isEmpty())
        return result;
    result.id = id;

    qsizetype existing = -1;
    for (qsizetype i = 0; i < sections.size() && existing < 0; ++i)
        if (sameRoot(sections.at(i).parent, parent) && sections.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            existing = i;
    auto idHeldElsewhere = [&](qsizetype except) {
        for (qsizetype i = 0; i < sections.size(); ++i)
            if (i != except && sections.at(i).id == id)
                return true;
        return false;
    };
    // A parent of 0 is stored as the root id -1.
    const CatalogueFolder added{id, name, parent == 0 ? CatalogueFolder::RootId : parent};
    if (existing < 0) {
        if (idHeldElsewhere(-1))
            return result;
        sections.append(added);
        result.changed = true;
        return result;
    }
    // Example: stored folder 7 "News" sits under the root and the line is "12,0,news". Folder 7 is
    // the match and 12 is free, so 7 is removed and 12 "news" is appended under -1. Subfolders of
    // 7 move to 12, and replaced is 7.
    const qint32 old = sections.at(existing).id;
    if (old == id || idHeldElsewhere(existing))
        return result;
    sections.removeAt(existing);
    for (CatalogueFolder &section : sections)
        if (section.parent == old)
            section.parent = id;
    sections.append(added);
    result.changed = true;
    result.replaced = old;
    return result;
}

// Returns NotOpened with no prompt when the file won't open. It returns WrongType after a prompt
// when the first header isn't global or FileType differs, and Done otherwise. The counters are
// copied out only on Done.
ImportFileResult ImportFile(EngineCatalogue &catalogue, const QString &fileName, const ImportStep &step,
                            ImportCounters *countersOut)
{
    AppEnvironment &context = catalogue.context();
    clsInifile ini(context.programFolder(), &context.prompts());
    if (!ini.OpenFile(fileName, true))
        return ImportFileResult::NotOpened;
    QString header;
    if (!ini.ReadNextHeader(header) || header.compare(QLatin1String("global"), Qt::CaseInsensitive) != 0 ||
        ini.ReadValue(QStringLiteral("FileType"), QString()) != kFileType) {
        ini.CloseFile();
        context.prompts().message(QStringLiteral("File is corrupted or wrong type of file."),
                                  QStringLiteral("Error opening file"), Prompts::Icon::Critical);
        return ImportFileResult::WrongType;
    }

    ImportCounters counters;
    auto finish = [&] {
        ini.CloseFile();
        if (countersOut)
            *countersOut = counters;
        return ImportFileResult::Done;
    };
    // A file holding only the global section ends here with zero counters.
    if (!ini.ReadNextHeader(header))
        return finish();

    // Folders: merged in memory line by line, then written once.
    QList<CatalogueFolder> sections = catalogue.LoadFolderSections();
    QByteArray line;
    bool more = true;
    if (header.compare(QLatin1String("categories"), Qt::CaseInsensitive) == 0) {
        bool changed = false;
        QHash<qint32, qint32> moved; // old folder id -> new
        const QByteArray prefix("addcategory=");
        // Only addcategory= lines, matched in any case, are merged; other lines in the section are
        // ignored.
        while (ini.ReadSectionLine(line)) {
            if (line.size() < prefix.size() || qstrnicmp(line.constData(), prefix.constData(), prefix.size()) != 0)
                continue;
            const QString text = decodeFileText(line.mid(prefix.size()));
            const FolderMerge merge = MergeImportFolder(sections, text);
            changed = changed || merge.changed;
            if (merge.replaced)
                moved.insert(*merge.replaced, merge.id);
        }
        if (changed)
            catalogue.SaveFolderSections(sections);
        if (!moved.isEmpty()) {
            catalogue.forEachEngine([&moved](clsSearchEngine &engine) {
                // Follow a chain of replacements to the last id.
                qint32 category = engine.Category();
                // Hops are capped at the map size, so a cycle of replacements ends. With 5 to 9
                // and 9 to 12, an engine in folder 5 moves to 12.
                for (int hops = 0; moved.contains(category) && hops < moved.size(); ++hops)
                    category = moved.value(category);
                if (category != engine.Category())
                    engine.SetCategory(category);
            });
            catalogue.SaveEngines();
        }
        more = ini.ReadNextHeader(header);
    }

    QSet<qint32> folderIds;
    for (const CatalogueFolder &section : sections)
        folderIds.insert(section.id);
    HostKeyIndex index(catalogue);
    QHash<qint32, clsSearchEngine *> byId;
    byId.reserve(catalogue.count());
    // If ids repeat, the first engine with that id keeps the map entry.
    catalogue.forEachEngine([&byId](clsSearchEngine &engine) {
        if (!byId.contains(engine.id()))
            byId.insert(engine.id(), &engine);
    });
    qint32 largestImported = std::numeric_limits<qint32>::min();
    SectionLines values;
    for (; more; more = ini.ReadNextHeader(header)) {
        if (header.compare(QLatin1String("global"), Qt::CaseInsensitive) == 0 ||
            header.compare(QLatin1String("categories"), Qt::CaseInsensitive) == 0)
            continue;
        bool idOk = false;
        // The id is the header's text after its first six characters, trimmed. Headers of six or
        // fewer characters, or with a tail that isn't a number, are skipped.
        const qint32 id = header.mid(6).trimmed().toInt(&idOk);
        if (!idOk || header.size() <= 6)
            continue;
        values.clear();
        while (ini.ReadSectionLine(line))
            values.append(line);
        clsSearchEngine engine = catalogue.newEngine();
        if (!engine.Load(id, values))
            continue;
        // An engine whose folder is not among the merged folders goes to the root.
        if (!folderIds.contains(engine.Category()))
            engine.SetCategory(CatalogueFolder::RootId);
        QString result;
        // A known id is updated in place. Name and addresses are always copied, the folder only if
        // the user hasn't changed it, and the index is told the old base address.
        if (clsSearchEngine *existing = byId.value(id)) {
            const QString oldBase = existing->BaseURL();
            existing->SetName(engine.Name());
            existing->SetBaseURL(engine.BaseURL());
            existing->SetSubmitURL(engine.SubmitURL());
            if (!existing->UserChangedCat())
                existing->SetCategory(engine.Category());
            index.baseURLChanged(*existing, oldBase);
            ++counters.updated;
            result = QStringLiteral("UPDATED: ") + engine.Name();
        } else if (index.FindDuplicateEngine(engine.BaseURL(), id)) {
            ++counters.duplicates;
            result = QStringLiteral("DUPLICIT: ") + engine.Name();
        } else {
            clsSearchEngine &added = catalogue.append(engine);
            index.appended(added);
            byId.insert(id, &added);
            largestImported = qMax(largestImported, id);
            ++counters.imported;
            result = QStringLiteral("OK: ") + engine.Name();
        }
        if (step)
            step(counters, result);
    }
    // largestImported holds a real id only when at least one engine was appended; otherwise it is
    // still the type's minimum.
    if (counters.imported > 0)
        catalogue.KeepEngineIdUsed(largestImported);
    return finish();
}

// Writes the base address of each engine in the folder, then a count line. Returns the count, or
// -1 when the file can't be opened or any write or the close fails. After a failed write, later
// engines are neither written nor counted.
int ExportEngineURLs(EngineCatalogue &catalogue, qint32 folder, const QString &fileName)
{
    AppEnvironment &context = catalogue.context();
    clsInifile ini(context.programFolder(), &context.prompts());
    if (!ini.OpenFileWrite(fileName, false))
        return -1;
    int count = 0;
    bool ok = true;
    catalogue.forEachEngine([&](const clsSearchEngine &engine) {
        if (ok && engine.Category() == folder) {
            ok = ini.WriteLine(engine.BaseURL());
            ++count;
        }
    });
    ok = ok && ini.WriteLine(QString::number(count) + QStringLiteral(" engine(s) exported."));
    ok = ini.CloseFile() && ok;
    return ok ? count : -1;
}
