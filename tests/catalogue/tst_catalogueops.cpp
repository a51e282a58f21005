#include "CatalogueTestFiles.h"
#include "FileSizeLimit.h"
#include "TestHome.h"
#include "catalogue/EngineCatalogue.h"

#include <QtTest>


// Lookups, id allocation, and what the user is told when a catalogue file
// cannot be written.
class TestCatalogueOps : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestHome> home;

    EngineCatalogue &catalogue() { return home->context().catalogue(); }

    clsSearchEngine &addEngine(qint32 id, const QString &name = QStringLiteral("Engine"))
    {
        clsSearchEngine e = catalogue().newEngine();
        e.SetId(id);
        e.SetName(name);
        e.SetBaseURL(QStringLiteral("https://e%1.example/").arg(id));
        e.SetSubmitURL(e.BaseURL());
        return catalogue().append(e);
    }

    QString storedLastId() const
    {
        const SettingsStore &settings = home->context().settings();
        return settings.contains(SettingsKeys::LastEngineID) ? settings.value(SettingsKeys::LastEngineID)
                                                             : QStringLiteral("<none>");
    }

    enum class Failure { FolderMissing, PathIsDirectory };

    // Makes the next write of `file` (below data/) fail, or, with `undo`, work again.
    void breakWrites(Failure failure, const QString &file, bool undo)
    {
        QDir root(home->path());
        if (failure == Failure::FolderMissing) {
            QVERIFY(undo ? root.rename(QStringLiteral("away"), QStringLiteral("data"))
                         : root.rename(QStringLiteral("data"), QStringLiteral("away")));
        } else {
            const QString path = home->dataPath(file);
            if (undo) {
                QVERIFY(QDir(path).removeRecursively());
            } else {
                QFile::remove(path);
                QVERIFY(root.mkpath(QStringLiteral("data/") + file + QStringLiteral("/inside")));
            }
        }
    }

    bool save(bool folders)
    {
        return folders ? catalogue().SaveFolders({{57, QStringLiteral("Top"), -1}}) : catalogue().SaveEngines();
    }

private Q_SLOTS:
    void init() { home = std::make_unique<TestHome>(); }
    void cleanup() { home.reset(); }

    void findEngineByIdTakesTheFirst()
    {
        addEngine(5, QStringLiteral("first five"));
        addEngine(7);
        addEngine(5, QStringLiteral("second five"));

        clsSearchEngine *found = nullptr;
        QVERIFY(catalogue().FindEngineById(5, found));
        QCOMPARE(found->Name(), QStringLiteral("first five"));
        QCOMPARE(found, &catalogue().at(0)); // the live record

        clsSearchEngine *untouched = found;
        QVERIFY(!catalogue().FindEngineById(6, untouched));
        QCOMPARE(untouched, found);
        QCOMPARE(catalogue().indexOf(7), 1);

        QVERIFY(catalogue().removeById(5));
        QCOMPARE(catalogue().FindEngineById(5)->Name(), QStringLiteral("second five"));
        QVERIFY(!catalogue().removeById(99));
    }

    void recordsStayInPlaceWhileTheCatalogueGrows()
    {
        clsSearchEngine &first = addEngine(1);
        for (int i = 2; i < 200; ++i)
            addEngine(i);
        first.SetName(QStringLiteral("changed through an old reference"));
        QCOMPARE(catalogue().at(0).Name(), QStringLiteral("changed through an old reference"));
    }

    void allocateEngineID_data()
    {
        QTest::addColumn<QList<qint32>>("ids");
        QTest::addColumn<QString>("stored"); // "" when there is no setting
        QTest::addColumn<qint32>("expected");
        QTest::newRow("empty catalogue") << QList<qint32>{} << "" << 100001;
        QTest::newRow("small ids") << QList<qint32>{3, 57} << "" << 100001;
        QTest::newRow("id above 100000") << QList<qint32>{57, 150000} << "" << 150001;
        QTest::newRow("counter wins") << QList<qint32>{57} << "100005" << 100006;
        QTest::newRow("counter ahead of catalogue") << QList<qint32>{300000} << "400000" << 400001;
        // An import brought ids at and above the counter: no id is handed out twice.
        QTest::newRow("import above counter") << QList<qint32>{57, 100006, 100009} << "100005" << 100010;
        QTest::newRow("damaged counter") << QList<qint32>{57} << "abc" << 100001;
        QTest::newRow("negative counter") << QList<qint32>{57} << "-20" << 100001;
        QTest::newRow("id space used up") << QList<qint32>{100001, 100002, 2147483647} << "" << 100003;
    }

    void allocateEngineID()
    {
        QFETCH(QList<qint32>, ids);
        QFETCH(QString, stored);
        QFETCH(qint32, expected);
        for (qint32 id : ids)
            addEngine(id);
        if (!stored.isEmpty())
            home->context().settings().setValue(SettingsKeys::LastEngineID, stored);

        const qint32 id = catalogue().AllocateEngineID();
        QCOMPARE(id, expected);
        QCOMPARE(storedLastId(), QString::number(expected));
        QVERIFY(!catalogue().FindEngineById(id));
        // Not in section "Settings".
        QVERIFY(!home->context().settings().contains(
            SettingKey{SettingsKeys::Settings, SettingsKeys::LastEngineID.name, QString()}));
    }

    void allocatedIdsCountOnWhateverIsKept()
    {
        addEngine(57);
        QCOMPARE(catalogue().AllocateEngineID(), 100001);
        // The first id was not kept; the next one still counts on.
        QCOMPARE(catalogue().AllocateEngineID(), 100002);
        addEngine(100002);
        QCOMPARE(catalogue().AllocateEngineID(), 100003);
    }

    void saveFailureIsToldOncePerRun_data()
    {
        QTest::addColumn<bool>("folders");
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("what");
        QTest::newRow("engines, folder missing") << false << int(Failure::FolderMissing) << "engines.ini"
                                                 << "search engine catalogue could not be saved";
        QTest::newRow("engines, path is a folder") << false << int(Failure::PathIsDirectory) << "engines.ini"
                                                   << "search engine catalogue could not be saved";
        QTest::newRow("folders, folder missing") << true << int(Failure::FolderMissing) << "cat.ini"
                                                 << "folder list of the search engine catalogue could not be saved";
        QTest::newRow("folders, path is a folder") << true << int(Failure::PathIsDirectory) << "cat.ini"
                                                   << "folder list of the search engine catalogue could not be saved";
    }

    void saveFailureIsToldOncePerRun()
    {
        QFETCH(bool, folders);
        QFETCH(int, failure);
        QFETCH(QString, file);
        QFETCH(QString, what);
        const Failure kind = Failure(failure);
        addEngine(1);
        QVERIFY(save(folders));

        breakWrites(kind, file, false);
        QVERIFY(!save(folders));
        QVERIFY(!save(folders));
        QVERIFY(!save(folders));
        QCOMPARE(home->prompts().asked().size(), 1);
        const ScriptedPrompts::Asked asked = home->prompts().asked().at(0);
        QVERIFY2(asked.text.contains(what), qPrintable(asked.text));
        QVERIFY2(asked.text.contains(QDir::toNativeSeparators(home->dataPath(file))), qPrintable(asked.text));
        QCOMPARE(asked.icon, Prompts::Icon::Warning);

        breakWrites(kind, file, true);
        QVERIFY(save(folders));
        QCOMPARE(home->prompts().asked().size(), 1);

        breakWrites(kind, file, false);
        QVERIFY(!save(folders));
        QCOMPARE(home->prompts().asked().size(), 2);
    }

    void failedWriteKeepsTheOldFile()
    {
        for (int i = 1; i <= 300; ++i)
            addEngine(i, QStringLiteral("Engine with a longer name number %1").arg(i));
        const QByteArray old = "* This is a generated file. Do not edit!\r\n[E1]\r\nName=Old\r\nURL=https://old/\r\n";
        QVERIFY(home->writeFile(QStringLiteral("data/engines.ini"), old));

        bool written = true;
        {
            FileSizeLimit fullDisk(4096);
            QVERIFY(fullDisk.active());
            written = catalogue().SaveEngines();
        }

        QVERIFY(!written);
        QCOMPARE(home->readFile(QStringLiteral("data/engines.ini")), old);
        QCOMPARE(home->prompts().asked().size(), 1);
        QCOMPARE(catalogue().count(), 300); // nothing lost in memory either
        QVERIFY(catalogue().SaveEngines());
        catalogue().clear();
        QVERIFY(catalogue().LoadEngines());
        QCOMPARE(catalogue().count(), 300);
    }
};

QTEST_GUILESS_MAIN(TestCatalogueOps)
#include "tst_catalogueops.moc"
