#pragma once

#include "catalogue/CatalogueFolder.h"
#include "core/SaveFailureNotice.h"
#include "catalogue/clsSearchEngine.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class AppEnvironment;
struct EnginesFileShape;

// The engine catalogue: every engine record in file order, and the folder
// file beside it. Records are owned here and never move in memory, so dialogs
// and windows may hold references to them while engines are added.
class EngineCatalogue
{
public:
    static QString EnginesFile() { return QStringLiteral("\\data\\engines.ini"); }
    static QString FoldersFile() { return QStringLiteral("\\data\\cat.ini"); }
    // Engine and folder ids made by the program start above this.
    static constexpr qint32 FirstOwnId = 100000;

    explicit EngineCatalogue(AppEnvironment &context);
    ~EngineCatalogue();
    EngineCatalogue(const EngineCatalogue &) = delete;
    EngineCatalogue &operator=(const EngineCatalogue &) = delete;

    // ---- the collection, in catalogue order ------------------------------------
    int count() const { return int(m_engines.size()); }
    bool isEmpty() const { return m_engines.empty(); }
    clsSearchEngine &at(int index) { return *m_engines.at(size_t(index)); }
    const clsSearchEngine &at(int index) const { return *m_engines.at(size_t(index)); }
    // A large catalogue does not stay in the processor's cache: a pass through
    // the engines in catalogue order fetches the records a few places after
    // the one it works on. forEachEngine does; other passes call this.
    void prefetchAhead(int index) const
    {
        constexpr size_t kAhead = 8;
        const size_t i = size_t(index);
        if (i + 2 * kAhead < m_engines.size())
            m_engines[i + 2 * kAhead]->prefetch();
        if (i + kAhead < m_engines.size())
            m_engines[i + kAhead]->prefetchTexts();
    }
    // Calls `visit` with every engine in catalogue order.
    template <typename Visit>
    void forEachEngine(Visit &&visit) const
    {
        visitInOrder<const clsSearchEngine>(visit);
    }
    template <typename Visit>
    void forEachEngine(Visit &&visit)
    {
        visitInOrder<clsSearchEngine>(visit);
    }
    // A new record of this catalogue with the defaults of a new engine, not yet added.
    clsSearchEngine newEngine() const;
    // Appends a copy of `engine` and returns the live record.
    clsSearchEngine &append(const clsSearchEngine &engine);
    // Removes the first record with this id; false when there is none.
    bool removeById(qint32 id);
    // Removes every record whose id is in `ids`, in one pass; returns how many.
    int removeByIds(const QSet<qint32> &ids);
    void clear();
    // Index of the first record with this id, or -1.
    int indexOf(qint32 id) const;

    // First record with this id; false (engine untouched) when there is none.
    bool FindEngineById(qint32 id, clsSearchEngine *&engine);
    clsSearchEngine *FindEngineById(qint32 id);
    const clsSearchEngine *FindEngineById(qint32 id) const;
    // A new engine id, above 100000 and used by no engine of the catalogue.
    qint32 AllocateEngineID();
    // Engines brought in with their own ids (a catalogue import): the stored
    // counter moves up to `id`, so later allocations never hand it out again.
    void KeepEngineIdUsed(qint32 id);

    AppEnvironment &context() const { return m_context; }

    // ---- engines.ini -----------------------------------------------------------
    // Fills the catalogue from the file, replacing what it held; a missing file
    // gives an empty catalogue. Returns false when the file could not be opened.
    // With `shape`, also tells the shape of what it read (see CatalogueFileCheck).
    bool LoadEngines(EnginesFileShape *shape = nullptr) { return LoadEnginesFrom(EnginesFile(), shape); }
    // Writes the whole catalogue; on failure the old file stays whole and the
    // user is told (once until a save succeeds again).
    bool SaveEngines() { return SaveEnginesTo(EnginesFile()); }
    bool LoadEnginesFrom(const QString &filename, EnginesFileShape *shape = nullptr);
    bool SaveEnginesTo(const QString &filename);

    // ---- cat.ini ---------------------------------------------------------------
    // The folders in file order, cleaned so a tree can always be built from
    // them: parents stand before their children and every id occurs once.
    // A folder named "Noname" is left out with everything below it.
    QList<CatalogueFolder> LoadFolders() const { return LoadFoldersFrom(FoldersFile()); }
    // Every section of cat.ini with a numeric id, in file order, as stored:
    // "Noname" folders included, nothing re-parented. `quiet`: a damaged
    // file gives nothing without a message.
    QList<CatalogueFolder> LoadFolderSections(bool quiet = false) const;
    // The folders for showing the catalogue: cat.ini is read on first use and
    // again after a save, not on every rebuild of the tree (a damaged file
    // would otherwise bring its message up on every click).
    const QList<CatalogueFolder> &Folders();
    // Writes the folders in the given (tree) order, the root excluded,
    // followed by the folders of the file that no tree shows ("Noname" ones
    // and everything below them), kept as they are.
    bool SaveFolders(const QList<CatalogueFolder> &folders);
    // Writes exactly these sections, put parents first. A top-level folder
    // has no "Parent" line. A file that already holds these lines is left
    // untouched; otherwise it is replaced whole or not at all.
    bool SaveFolderSections(const QList<CatalogueFolder> &sections);
    QList<CatalogueFolder> LoadFoldersFrom(const QString &filename) const;
    QList<CatalogueFolder> ReadFolderSections(const QString &filename, bool quiet) const;
    bool SaveFoldersTo(const QString &filename, const QList<CatalogueFolder> &folders);

private:
    // Size and time of a catalogue file as this program last read or wrote it.
    struct DiskStamp {
        qint64 size = -1;
        QDateTime modified;
        bool operator==(const DiskStamp &other) const = default;
    };
    static DiskStamp diskStamp(const QString &path);
    void rememberDiskState(const QString &filename) const;
    // False when the file changed on disk since this program read or wrote it
    // and the user keeps that change: another copy or an editor wrote it.
    bool mayOverwrite(const QString &filename, const QString &what);

    template <typename Engine, typename Visit>
    void visitInOrder(Visit &visit) const
    {
        for (size_t i = 0; i < m_engines.size(); ++i) {
            prefetchAhead(int(i));
            visit(static_cast<Engine &>(*m_engines[i]));
        }
    }

    AppEnvironment &m_context;
    std::vector<std::unique_ptr<clsSearchEngine>> m_engines;
    std::optional<QList<CatalogueFolder>> m_folders; // see Folders()
    // The largest engine id, once AllocateEngineID has looked for it; kept
    // up by append, forgotten when engines go.
    std::optional<qint64> m_largestId;
    SaveFailureNotice m_enginesNotice;
    SaveFailureNotice m_foldersNotice;
    mutable QHash<QString, DiskStamp> m_diskStamps; // by absolute path
    QSet<QString> m_keepDiskVersion;                // files whose change on disk the user kept
};
