#include "CatalogueTestFiles.h"
#include "FileSizeLimit.h"
#include "TestHome.h"
#include "catalogue/CatalogueFileCheck.h"
#include "catalogue/CatalogueStartupCheck.h"
#include "catalogue/EngineCatalogue.h"
#include "core/DataFileCoding.h"

#include <QtTest>

// The start-up load of the catalogue files: only sound files are backed up,
// and a damaged one is told with its backup offered.
class TestCatalogueStartup : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestHome> home;

    // Engine sections as the program writes them, with one macro of two pairs in each.
    static QByteArray engines(int count)
    {
        // Coded once: the coding draws random filler, and files are compared.
        static const QByteArray data = coded(QStringLiteral("2,0,0,0,0,1")).toLatin1();
        static const QByteArray macroData = coded(QStringLiteral("3,1,2")).toLatin1();
        static const QByteArray pair1 = coded(QStringLiteral("a,1")).toLatin1();
        static const QByteArray pair2 = coded(QStringLiteral("b,2")).toLatin1();
        QByteArray out = "* This is a generated file. Do not edit!\r\n";
        for (int i = 1; i <= count; ++i) {
            out += "[E" + QByteArray::number(i) + "]\r\nName=Engine\r\nSubmitURL=https://e.example/\r\nData=" +
                   data + "\r\nMacros=1\r\nM_1_Name=\r\nM_1_form=f\r\n" +
                   "M_1_URL=https://e.example/\r\nM_1_Data=" + macroData + "\r\nM_1_1=" + pair1 + "\r\nM_1_2=" + pair2 +
                   "\r\n";
        }
        return out;
    }

    QByteArray read(const QString &name) { return home->readFile(QStringLiteral("data/") + name); }
    void write(const QString &name, const QByteArray &bytes)
    {
        QVERIFY(home->writeFile(QStringLiteral("data/") + name, bytes));
    }

private Q_SLOTS:
    void init() { home = std::make_unique<TestHome>(); }
    void cleanup() { home.reset(); }

    void shape_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("sections");
        QTest::addColumn<bool>("cut");
        const QByteArray whole = engines(3);
        QTest::newRow("whole") << whole << 3 << false;
        QTest::newRow("empty") << QByteArray() << 0 << false;
        QTest::newRow("line cut off") << whole.chopped(3) << 3 << true;
        QTest::newRow("last pair missing") << whole.left(whole.lastIndexOf("M_1_2=")) << 3 << true;
        QTest::newRow("macros count missing") << whole.left(whole.lastIndexOf("Macros=")) << 3 << true;
        QTest::newRow("cut after a header") << whole + "[E9]\r\n" << 4 << true;
        // Files others wrote need not carry the keys the program always writes.
        QTest::newRow("hand-made, no macros key") << QByteArray("[E1]\r\nName=A\r\n[E2]\r\nName=B\r\n") << 2 << false;
        QTest::newRow("keys in any case") << QByteArray(engines(1)).replace("M_1_2=", "m_1_2=") << 1 << false;
    }
    void shape()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, sections);
        QFETCH(bool, cut);
        const EnginesFileShape found = inspectEnginesBytes(bytes);
        QCOMPARE(found.sections, sections);
        QCOMPARE(found.cutInsideSection, cut);
    }

    void soundFilesAreBackedUp_data()
    {
        QTest::addColumn<bool>("backups");
        QTest::newRow("backups on") << true;
        QTest::newRow("backups off") << false;
    }
    void soundFilesAreBackedUp()
    {
        QFETCH(bool, backups);
        write(QStringLiteral("engines.ini"), engines(4));
        QVERIFY(writeFoldersFile(*home, {"[Cat1]", "Name=Top"}));
        write(QStringLiteral("engines.bak"), "old");
        loadCatalogueAtStartup(home->context().catalogue(), home->context(), backups);
        QCOMPARE(read(QStringLiteral("engines.bak")), backups ? engines(4) : QByteArray("old"));
        QCOMPARE(QFile::exists(home->dataPath(QStringLiteral("cat.bak"))), backups);
        QVERIFY(home->prompts().asked().isEmpty());
        QCOMPARE(home->context().catalogue().count(), 4);
    }

    void damagedEnginesFileOffersTheBackup_data()
    {
        QTest::addColumn<QByteArray>("current");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("told");
        const QByteArray cut = engines(10).chopped(5);
        QTest::newRow("cut, use backup") << cut << int(Prompts::Yes) << "ends inside the section";
        QTest::newRow("cut, keep it") << cut << int(Prompts::No) << "ends inside the section";
        QTest::newRow("far fewer, use backup") << engines(2) << int(Prompts::Yes) << "holds 2 search engines";
        QTest::newRow("far fewer, keep it") << engines(2) << int(Prompts::No) << "holds 2 search engines";
    }
    void damagedEnginesFileOffersTheBackup()
    {
        QFETCH(QByteArray, current);
        QFETCH(int, answer);
        QFETCH(QString, told);
        const QByteArray good = engines(10);
        write(QStringLiteral("engines.ini"), current);
        write(QStringLiteral("engines.bak"), good);
        home->prompts().addAnswer(Prompts::Button(answer));

        loadCatalogueAtStartup(home->context().catalogue(), home->context(), true);

        QCOMPARE(home->prompts().asked().size(), 1);
        QVERIFY2(home->prompts().asked().at(0).text.contains(told), qPrintable(home->prompts().asked().at(0).text));
        QVERIFY(home->prompts().asked().at(0).text.contains(QStringLiteral("holds 10 search engines")));
        // The catalogue holds the file the user chose.
        const int loaded = answer == Prompts::Yes ? 10 : inspectEnginesBytes(current).sections;
        QCOMPARE(home->context().catalogue().count(), loaded);
        if (answer == Prompts::Yes) {
            QCOMPARE(read(QStringLiteral("engines.ini")), good);
            QCOMPARE(read(QStringLiteral("engines.damaged")), current); // nothing of the user's is dropped
            QCOMPARE(read(QStringLiteral("engines.bak")), good);
        } else {
            QCOMPARE(read(QStringLiteral("engines.ini")), current);
            // A file the user chose to keep is their catalogue now, if it is whole.
            const bool whole = inspectEnginesBytes(current).sound();
            QCOMPARE(read(QStringLiteral("engines.bak")), whole ? current : good);
        }
    }

    void cutFileWithoutBackupIsToldAndNotBackedUp()
    {
        const QByteArray cut = engines(3).chopped(4);
        write(QStringLiteral("engines.ini"), cut);
        loadCatalogueAtStartup(home->context().catalogue(), home->context(), true);
        QCOMPARE(home->prompts().asked().size(), 1);
        QCOMPARE(home->prompts().asked().at(0).kind, ScriptedPrompts::Kind::Message);
        QVERIFY(home->prompts().asked().at(0).text.contains(QStringLiteral("no sound backup")));
        QVERIFY(!QFile::exists(home->dataPath(QStringLiteral("engines.bak"))));
    }

    void corruptedFolderFileOffersTheBackup_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("use backup") << int(Prompts::Yes);
        QTest::newRow("keep it") << int(Prompts::No);
    }
    void corruptedFolderFileOffersTheBackup()
    {
        QFETCH(int, answer);
        QVERIFY(writeFoldersFile(*home, {"[Cat1]", "Name=Top"}));
        const QByteArray good = read(QStringLiteral("cat.ini"));
        write(QStringLiteral("cat.bak"), good);
        // Its checksum line says another sum.
        const qsizetype last = good.lastIndexOf("\r\n", good.size() - 3) + 2;
        const QByteArray damaged = good.left(last) + datafile::codeBytes("INI$##p-01Checksum=1") + "\r\n";
        write(QStringLiteral("cat.ini"), damaged);
        home->prompts().addAnswer(Prompts::Button(answer));

        loadCatalogueAtStartup(home->context().catalogue(), home->context(), true);

        QCOMPARE(home->prompts().asked().size(), 1);
        QCOMPARE(read(QStringLiteral("cat.bak")), good); // never replaced by the damaged file
        QCOMPARE(read(QStringLiteral("cat.ini")), answer == Prompts::Yes ? good : damaged);
    }

    void corruptedFolderFileWithoutBackupIsLeftToTheLoader()
    {
        write(QStringLiteral("cat.ini"), "INI$##p-01\r\nxx\r\nINI$##p-01Checksum=1\r\n");
        loadCatalogueAtStartup(home->context().catalogue(), home->context(), true);
        QVERIFY(home->prompts().asked().isEmpty());
        QVERIFY(!QFile::exists(home->dataPath(QStringLiteral("cat.bak"))));
    }

    void backupOnAFullDiskKeepsTheOldCopy()
    {
        write(QStringLiteral("engines.ini"), engines(40));
        write(QStringLiteral("engines.bak"), engines(39));
        {
            FileSizeLimit fullDisk(1024);
            QVERIFY(fullDisk.active());
            loadCatalogueAtStartup(home->context().catalogue(), home->context(), true);
        }
        QCOMPARE(read(QStringLiteral("engines.bak")), engines(39));
    }
};

QTEST_GUILESS_MAIN(TestCatalogueStartup)
#include "tst_cataloguestartup.moc"
