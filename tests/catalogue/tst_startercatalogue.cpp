/*
 * Checks that the engine and folder files shipped in the source data folder load as a valid
 * starting catalogue, and that saving them through the program gives the same files back. Before
 * each test, init copies engines.ini and cat.ini from QUILLMARK_SOURCE_DATA into a fresh TestHome,
 * and cleanup drops that home. The first test loads engines and folders and checks ids, folder
 * references, URLs and the enabled flag. The second test saves the loaded data, compares the
 * decoded lines, and round-trips the folder tree through SaveFolders and LoadFolders.
 */
#include "TestHome.h"
#include "catalogue/EngineCatalogue.h"
#include "core/clsInifile.h"

#include <QtTest>

// The catalogue a new installation starts with, as shipped in data/.
class TestStarterCatalogue : public QObject
{
    Q_OBJECT

private:
    // Recreated for each test by init, so every test starts from untouched copies of the shipped
    // files.
    std::unique_ptr<TestHome> home;

    EngineCatalogue &catalogue() { return home->context().catalogue(); }

private Q_SLOTS:
    void init()
    {
        home = std::make_unique<TestHome>();
        const QString source = QStringLiteral(QUILLMARK_SOURCE_DATA);
        // QFile::copy does not overwrite an existing file, so each test needs the fresh home. A
        // failed copy stops the test before any catalogue call.
        for (const QString name : {QStringLiteral("engines.ini"), QStringLiteral("cat.ini")})
            QVERIFY(QFile::copy(source + QLatin1Char('/') + name, home->dataPath(name)));
    }
    void cleanup() { home.reset(); }

    void shippedFilesAreAValidCatalogue()
    {
        QVERIFY(catalogue().LoadEngines());
        const QList<CatalogueFolder> folders = catalogue().LoadFolders();
        QVERIFY(home->prompts().asked().isEmpty()); // cat.ini passed its checksum

        QSet<qint32> folderIds;
        for (const CatalogueFolder &folder : folders)
            folderIds.insert(folder.id);
        // Folder 0 has to exist because the disabled engines checked below all sit in it.
        QVERIFY(folderIds.contains(0));
        QVERIFY(folders.size() >= 4);

        // These are lower bounds rather than exact counts, so entries can be added to the shipped
        // files without changing the test.
        QVERIFY(catalogue().count() >= 60);
        QSet<qint32> ids;
        QSet<qint32> usedFolders;
        for (int i = 0; i < catalogue().count(); ++i) {
            const clsSearchEngine &e = catalogue().at(i);
            QVERIFY2(!ids.contains(e.id()), qPrintable(e.Name()));
            ids.insert(e.id());
            QVERIFY2(e.id() < EngineCatalogue::FirstOwnId, qPrintable(e.Name()));
            QVERIFY2(folderIds.contains(e.Category()), qPrintable(e.Name()));
            usedFolders.insert(e.Category());
            QVERIFY2(e.BaseURL().startsWith(QLatin1String("https://")), qPrintable(e.Name()));
            QVERIFY2(e.SubmitURL().startsWith(QLatin1String("https://")), qPrintable(e.Name()));
            QVERIFY2(!e.PriorityString().isEmpty(), qPrintable(e.Name()));
            // An engine is enabled exactly when it is outside folder 0.
            QCOMPARE(e.Enabled(), e.Category() != 0);
        }
        QVERIFY(usedFolders.size() >= 5);
        QVERIFY(usedFolders.contains(0));
    }

    void shippedFilesAreWhatTheProgramWrites()
    {
        // Written by SaveEngines: saving what was loaded gives the same file,
        // apart from the random filler of coded values.
        QVERIFY(catalogue().LoadEngines());
        // Reopens the engines file on each call, without the checksum test, and swaps each Data=
        // line for its DecodeStr text. mid(5) skips the five characters of "Data=", so the filler
        // that differs between saves is left out of the comparison.
        auto plainLines = [this]() {
            QStringList lines;
            clsInifile ini(home->path(), &home->prompts());
            ini.OpenFile(EngineCatalogue::EnginesFile(), false);
            QString line;
            while (ini.ReadLine(line))
                lines << (line.startsWith(QLatin1String("Data=")) ? clsInifile::DecodeStr(line.mid(5)) : line);
            return lines;
        };
        const QStringList shipped = plainLines();
        // Overwrites the copy in the home's data folder, which the second plainLines call then
        // reads.
        QVERIFY(catalogue().SaveEngines());
        QCOMPARE(plainLines(), shipped);

        const QList<CatalogueFolder> folders = catalogue().LoadFolders();
        // LoadFolders reports top-level folders with parent 0. SaveFolders is handed the tree with
        // those parents set to CatalogueFolder::RootId, and loading must give back the original
        // list.
        QList<CatalogueFolder> tree = folders;
        for (CatalogueFolder &folder : tree)
            if (folder.parent == 0)
                folder.parent = CatalogueFolder::RootId;
        QVERIFY(catalogue().SaveFolders(tree));
        QCOMPARE(catalogue().LoadFolders(), folders);
    }
};

QTEST_GUILESS_MAIN(TestStarterCatalogue)
#include "tst_startercatalogue.moc"
