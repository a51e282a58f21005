// Feeds bytes to the catalogue readers: engines.ini (sections, macros, the
// start-up shape check) and cat.ini (folders and their arranging). What a
// save writes must load back the same.
#include "FuzzHome.h"
#include "catalogue/CatalogueFileCheck.h"
#include "catalogue/EngineCatalogue.h"
#include "catalogue/FolderOrder.h"

#include <QSet>

#include <cstdint>

namespace {
// Builds one string per engine from its id, name, submit URL, macro count and each macro's pair
// count and name, so comparing two lists shows whether a save and reload changed any of these.
QStringList describe(const EngineCatalogue &catalogue)
{
    QStringList out;
    catalogue.forEachEngine([&](const clsSearchEngine &e) {
        QString line = QString::number(e.id()) + e.Name() + e.SubmitURL() + QString::number(e.MacroCount());
        for (int i = 1; i <= e.MacroCount(); ++i)
            line += QString::number(e.Macro(i)->NameValueCount()) + e.Macro(i)->Name;
        out << line;
    });
    return out;
}

void checkArranged(const QList<CatalogueFolder> &folders)
{
    // The root id is seeded as seen, so a folder reusing it fails the duplicate test; each parent
    // must appear earlier in the list.
    QSet<qint32> seen{CatalogueFolder::RootId};
    for (const CatalogueFolder &folder : folders) {
        fuzzCheck(!seen.contains(folder.id));
        fuzzCheck(folder.hasRootParent() || seen.contains(folder.parent));
        seen.insert(folder.id);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // One program folder serves the whole run, so catalogue state carries from one input to the
    // next.
    static FuzzHome home;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    EngineCatalogue &catalogue = home.context().catalogue();

    inspectEnginesBytes(bytes);
    fuzzCheck(home.write(QStringLiteral("data/engines.ini"), bytes));
    catalogue.LoadEngines();
    const QStringList loaded = describe(catalogue);
    // Only a save that succeeds is checked: reloading must describe the same engines, and the
    // written file must pass the shape check.
    if (catalogue.SaveEngines()) {
        catalogue.LoadEngines();
        fuzzCheck(describe(catalogue) == loaded);
        fuzzCheck(inspectEnginesFile(home.path(QStringLiteral("data/engines.ini"))).sound());
    }

    // writeLines makes the coded file pass its checksum, so the folder reader behind it is
    // reached.
    for (bool coded : {false, true}) {
        fuzzCheck(home.writeLines(QStringLiteral("data/cat.ini"), bytes, coded));
        const QList<CatalogueFolder> folders = catalogue.LoadFolders();
        checkArranged(folders);
        // A saved folder list must reload with the same count, and the same id and name at each
        // position.
        if (catalogue.SaveFolders(folders)) {
            const QList<CatalogueFolder> again = catalogue.LoadFolders();
            fuzzCheck(again.size() == folders.size());
            for (qsizetype i = 0; i < again.size(); ++i)
                fuzzCheck(again.at(i).id == folders.at(i).id && again.at(i).name == folders.at(i).name);
        }
    }
    home.prompts().clear();
    return 0;
}
