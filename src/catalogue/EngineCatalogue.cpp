#include "EngineCatalogue.h"

#include "catalogue/CatalogueFileCheck.h"
#include "catalogue/FolderOrder.h"
#include "catalogue/SectionValues.h"
#include "catalogue/StoredFields.h"
#include "core/AppEnvironment.h"
#include "core/SettingsKeys.h"
#include "core/FileReplace.h"
#include "core/clsInifile.h"

#include <QDir>
#include <QFileInfo>

#include <limits>

namespace {
const QString kGeneratedComment = QStringLiteral("* This is a generated file. Do not edit!");

// The id of a section named "E57" (engines) or "Cat57" (folders), read from
// `from` on. The program only writes decimal ids; a section whose id is not
// one (a hand edit or damage) cannot be told apart from another engine or
// folder and is skipped rather than given a made-up id.
std::optional<qint32> sectionId(QStringView section, int from)
{
    bool ok = false;
    const qint32 id = section.mid(qMin<qsizetype>(from, section.size())).trimmed().toInt(&ok);
    return ok ? std::optional<qint32>(id) : std::nullopt;
}
} // namespace

EngineCatalogue::EngineCatalogue(AppEnvironment &context)
    : m_context(context),
      m_enginesNotice(QStringLiteral("search engine catalogue")),
      m_foldersNotice(QStringLiteral("folder list of the search engine catalogue"))
{
}

EngineCatalogue::~EngineCatalogue() = default;

clsSearchEngine EngineCatalogue::newEngine() const
{
    return clsSearchEngine(m_context);
}

clsSearchEngine &EngineCatalogue::append(const clsSearchEngine &engine)
{
    m_engines.push_back(std::make_unique<clsSearchEngine>(engine));
    if (m_largestId)
        m_largestId = qMax<qint64>(*m_largestId, engine.id());
    return *m_engines.back();
}

int EngineCatalogue::indexOf(qint32 id) const
{
    for (size_t i = 0; i < m_engines.size(); ++i)
        if (m_engines[i]->id() == id)
            return int(i);
    return -1;
}

bool EngineCatalogue::removeById(qint32 id)
{
    const int index = indexOf(id);
    if (index < 0)
        return false;
    m_engines.erase(m_engines.begin() + index);
    m_largestId.reset();
    return true;
}

int EngineCatalogue::removeByIds(const QSet<qint32> &ids)
{
    const size_t before = m_engines.size();
    std::erase_if(m_engines, [&ids](const std::unique_ptr<clsSearchEngine> &engine) { return ids.contains(engine->id()); });
    m_largestId.reset();
    return int(before - m_engines.size());
}

void EngineCatalogue::clear()
{
    m_engines.clear();
    m_largestId.reset();
}

const clsSearchEngine *EngineCatalogue::FindEngineById(qint32 id) const
{
    const int index = indexOf(id);
    return index < 0 ? nullptr : m_engines[size_t(index)].get();
}

clsSearchEngine *EngineCatalogue::FindEngineById(qint32 id)
{
    const int index = indexOf(id);
    return index < 0 ? nullptr : m_engines[size_t(index)].get();
}

bool EngineCatalogue::FindEngineById(qint32 id, clsSearchEngine *&engine)
{
    clsSearchEngine *found = FindEngineById(id);
    if (!found)
        return false;
    engine = found;
    return true;
}

// The stored counter alone could hand out an id that a catalogue import has
// brought in since (import files keep their ids), or, when the setting is
// damaged, a small id of the supplied catalogue. The new id is therefore one
// above the largest of the counter, the largest id of the catalogue and
// 100000. With the counter at or above every id of the catalogue, which is
// the normal case, this is exactly "counter + 1".
qint32 EngineCatalogue::AllocateEngineID()
{
    if (!m_largestId) {
        qint64 found = std::numeric_limits<qint32>::min();
        for (const auto &engine : m_engines)
            found = qMax<qint64>(found, engine->id());
        m_largestId = found;
    }
    qint64 largest = qMax<qint64>(FirstOwnId, *m_largestId);

    bool ok = false;
    const qint64 stored =
        m_context.settings().value(SettingsKeys::LastEngineID).toLongLong(&ok);
    if (ok)
        largest = qMax(largest, stored);

    qint64 next = largest + 1;
    if (next > std::numeric_limits<qint32>::max()) {
        // The id space above is used up: take the smallest free id above 100000.
        QSet<qint32> used;
        for (const auto &engine : m_engines)
            used.insert(engine->id());
        next = FirstOwnId + 1;
        while (used.contains(qint32(next)))
            ++next;
    }
    m_context.settings().setValue(SettingsKeys::LastEngineID, QString::number(next));
    return qint32(next);
}

void EngineCatalogue::KeepEngineIdUsed(qint32 id)
{
    bool ok = false;
    const qint64 stored = m_context.settings().value(SettingsKeys::LastEngineID).toLongLong(&ok);
    // Ids at or below 100000 are never handed out.
    if (id > FirstOwnId && (!ok || stored < id))
        m_context.settings().setValue(SettingsKeys::LastEngineID, QString::number(id));
}

EngineCatalogue::DiskStamp EngineCatalogue::diskStamp(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return {info.size(), info.lastModified()};
}

void EngineCatalogue::rememberDiskState(const QString &filename) const
{
    const QString path = m_context.filePath(filename);
    m_diskStamps.insert(path, diskStamp(path));
}

bool EngineCatalogue::mayOverwrite(const QString &filename, const QString &what)
{
    const QString path = m_context.filePath(filename);
    // Nothing to lose where no file stands (the save reports its own failure).
    const auto known = m_diskStamps.constFind(path);
    if (known == m_diskStamps.cend() || !QFileInfo(path).isFile() || *known == diskStamp(path))
        return true;
    if (m_keepDiskVersion.contains(path))
        return false;
    const Prompts::Button answer = m_context.prompts().question(
        QStringLiteral("The file \"%1\" of the %2 has been changed on disk by another program (or another copy of "
                       "this one) since it was read.\n\nDo you want to overwrite it with the %2 as it is here? With "
                       "No the file keeps its change; changes made here are not saved to it until the program is "
                       "started again.")
            .arg(QDir::toNativeSeparators(path), what),
        QStringLiteral("Quillmark"), Prompts::Icon::Warning, Prompts::Yes | Prompts::No, Prompts::No);
    if (answer == Prompts::Yes)
        return true;
    m_keepDiskVersion.insert(path);
    return false;
}

bool EngineCatalogue::LoadEnginesFrom(const QString &filename, EnginesFileShape *shape)
{
    m_engines.clear();
    m_largestId.reset();
    rememberDiskState(filename);
    clsInifile ini(m_context.programFolder(), &m_context.prompts());
    if (!ini.OpenFile(filename, false))
        return false;
    if (shape) // a coded file is looked at as stored, which takes a read of its own
        *shape = ini.Coded() ? inspectEnginesFile(m_context.filePath(filename))
                             : inspectEnginesBytes(ini.PlainFileBytes());
    // One pass over the lines: each section is gathered and handed to the
    // record, which looks its keys up in memory. The same rules as reading
    // section by section with ReadNextHeader and ReadValue, without a search
    // of the file per key; lines before the first section are skipped.
    SectionLines section;
    QString header;
    QByteArray line;
    while (ini.ReadNextHeader(header)) {
        section.clear();
        while (ini.ReadSectionLine(line))
            section.append(line);
        const std::optional<qint32> id = sectionId(header, 1);
        if (!id)
            continue;
        auto engine = std::make_unique<clsSearchEngine>(m_context);
        if (engine->Load(*id, section))
            m_engines.push_back(std::move(engine));
    }
    ini.CloseFile();
    return true;
}

bool EngineCatalogue::SaveEnginesTo(const QString &filename)
{
    if (!mayOverwrite(filename, QStringLiteral("search engine catalogue")))
        return false;
    clsInifile ini(m_context.programFolder(), &m_context.prompts());
    bool ok = ini.OpenFileWrite(filename, false);
    if (ok) {
        ok = ini.WriteLine(kGeneratedComment);
        // After a failed write the file is dropped whole, so the rest need not be formed.
        forEachEngine([&](const clsSearchEngine &engine) { ok = ok && engine.Save(ini); });
        // A failed write makes CloseFile drop the new file: the old one stays whole.
        ok = ini.CloseFile() && ok;
    }
    if (ok)
        rememberDiskState(filename);
    m_enginesNotice.record(ok, m_context.filePath(filename), m_context.prompts());
    return ok;
}

QList<CatalogueFolder> EngineCatalogue::LoadFolderSections(bool quiet) const
{
    return ReadFolderSections(FoldersFile(), quiet);
}

QList<CatalogueFolder> EngineCatalogue::ReadFolderSections(const QString &filename, bool quiet) const
{
    QList<CatalogueFolder> sections;
    clsInifile ini(m_context.programFolder(), quiet ? nullptr : &m_context.prompts());
    if (!ini.OpenFile(filename, true))
        return sections;
    QString section;
    while (ini.ReadNextHeader(section)) {
        const std::optional<qint32> id = sectionId(section, 3);
        if (!id)
            continue;
        CatalogueFolder folder;
        folder.id = *id;
        folder.name = ini.ReadValue(QStringLiteral("Name"), QStringLiteral("Noname"));
        folder.parent = ParseInt32(ini.ReadValue(QStringLiteral("Parent"), QStringLiteral("0")), 0);
        sections.append(folder);
    }
    ini.CloseFile();
    return sections;
}

QList<CatalogueFolder> EngineCatalogue::LoadFoldersFrom(const QString &filename) const
{
    // What is shown is what a later save must not overwrite unasked; the reads
    // a save makes itself do not count.
    rememberDiskState(filename);
    return ArrangeFolders(ShownFolders(ReadFolderSections(filename, false)));
}

const QList<CatalogueFolder> &EngineCatalogue::Folders()
{
    if (!m_folders)
        m_folders = LoadFolders();
    return *m_folders;
}

bool EngineCatalogue::SaveFolders(const QList<CatalogueFolder> &folders)
{
    // The folders no tree shows stay where they stood: each after the
    // section that preceded it in the file, or at the end when that is gone.
    QList<CatalogueFolder> all = folders;
    QSet<qint32> treeIds;
    for (const CatalogueFolder &folder : folders)
        treeIds.insert(folder.id);
    const QList<CatalogueFolder> sections = LoadFolderSections(true);
    const QList<bool> hidden = HiddenFlags(sections);
    std::optional<qint32> previous;
    for (qsizetype s = 0; s < sections.size(); ++s) {
        const CatalogueFolder &section = sections.at(s);
        if (hidden.at(s) && !treeIds.contains(section.id)) {
            qsizetype at = all.size();
            if (!previous) {
                at = 0;
            } else {
                for (qsizetype i = 0; i < all.size(); ++i)
                    if (all.at(i).id == *previous) {
                        at = i + 1;
                        break;
                    }
            }
            all.insert(at, section);
            treeIds.insert(section.id);
        }
        previous = section.id;
    }
    return SaveFoldersTo(FoldersFile(), all);
}

bool EngineCatalogue::SaveFolderSections(const QList<CatalogueFolder> &sections)
{
    return SaveFoldersTo(FoldersFile(), sections);
}

bool EngineCatalogue::SaveFoldersTo(const QString &filename, const QList<CatalogueFolder> &folders)
{
    QStringList lines;
    for (const CatalogueFolder &folder : OrderParentsFirst(folders)) {
        lines << QStringLiteral("[Cat") + QString::number(folder.id) + QLatin1Char(']')
              << QStringLiteral("Name=") + folder.name;
        if (!folder.hasRootParent())
            lines << QStringLiteral("Parent=") + QString::number(folder.parent);
    }
    const QString path = m_context.filePath(filename);
    const auto known = m_diskStamps.constFind(path);
    const bool unchangedSinceRead = known != m_diskStamps.cend() && *known == diskStamp(path);
    if (!mayOverwrite(filename, QStringLiteral("folder list of the search engine catalogue")))
        return false;
    // Writing the same folders again would only change the coding's filler; a
    // file changed by others is written when the user said so, and a
    // read-only file still gets the refusal of every save.
    if (unchangedSinceRead && !isReadOnlyFile(path)) {
        clsInifile current(m_context.programFolder(), nullptr);
        if (current.OpenFile(filename, true)) {
            QStringList stored;
            QString line;
            while (current.ReadLine(line) && stored.size() <= lines.size())
                stored << line;
            current.CloseFile();
            if (stored == lines) {
                m_foldersNotice.record(true, m_context.filePath(filename), m_context.prompts());
                return true;
            }
        }
    }
    clsInifile ini(m_context.programFolder(), &m_context.prompts());
    bool ok = ini.OpenFileWrite(filename, true);
    for (const QString &line : lines) {
        if (!ok)
            break;
        ok = ini.WriteLine(line);
    }
    if (ini.isOpen())
        ok = ini.CloseFile() && ok;
    if (ok)
        rememberDiskState(filename);
    // Only now: `folders` may be the list held here.
    m_folders.reset(); // read again, as the file now has them
    m_foldersNotice.record(ok, m_context.filePath(filename), m_context.prompts());
    return ok;
}
