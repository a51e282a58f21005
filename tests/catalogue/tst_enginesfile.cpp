#include "CatalogueTestFiles.h"
#include "TestHome.h"
#include "catalogue/EngineCatalogue.h"

#include <QtTest>

namespace {
struct CatalogueChange {
    const char *name;
    void (*apply)(clsSearchEngine &);
};

const CatalogueChange kChanges[] = {
    {"id", [](clsSearchEngine &e) { e.SetId(59); }},
    {"name", [](clsSearchEngine &e) { e.SetName(QStringLiteral("Renamed")); }},
    {"folder", [](clsSearchEngine &e) { e.SetCategory(12); }},
    {"enabled", [](clsSearchEngine &e) { e.SetEnabled(false); }},
    {"paid", [](clsSearchEngine &e) { e.SetPaidSubmission(true); }},
    {"placed by user", [](clsSearchEngine &e) { e.SetUserChangedCat(true); }},
    {"common login", [](clsSearchEngine &e) { e.SetCommonLogin(false); }},
    {"home page", [](clsSearchEngine &e) { e.SetBaseURL(QStringLiteral("https://c.example/")); }},
    {"submit page", [](clsSearchEngine &e) { e.SetSubmitURL(QStringLiteral("https://c.example/add")); }},
    {"login page", [](clsSearchEngine &e) { e.SetLoginURL(QStringLiteral("https://c.example/in")); }},
    {"search page", [](clsSearchEngine &e) { e.SetSearchURL(QStringLiteral("https://c.example/q")); }},
    {"update page", [](clsSearchEngine &e) { e.SetUpdateURL(QStringLiteral("https://c.example/up")); }},
    {"page by kind", [](clsSearchEngine &e) { e.SetPageURL(PageKind::Login, QStringLiteral("https://d.example/")); }},
    {"note", [](clsSearchEngine &e) { e.SetNote(QStringLiteral("other\r\nnote")); }},
    {"big note", [](clsSearchEngine &e) { e.SetNote(QString(3 << 20, QLatin1Char('n'))); }},
    {"username", [](clsSearchEngine &e) { e.SetUsername(QStringLiteral("me")); }},
    {"password", [](clsSearchEngine &e) { e.SetPassword(QStringLiteral("pw")); }},
    {"login restored", [](clsSearchEngine &e) { e.RestoreLogin(QStringLiteral("u"), QStringLiteral("p")); }},
    {"priority", [](clsSearchEngine &e) { e.SetPriority(3); }},
    {"data value", [](clsSearchEngine &e) { e.SetDataValue(QStringLiteral("1,4,1,1,1,0")); }},
    {"macro added", [](clsSearchEngine &e) { e.MacroAdd(clsMacro()); }},
    {"macro deleted", [](clsSearchEngine &e) { e.MacroDelete(1); }},
    {"macros cleared", [](clsSearchEngine &e) { e.MacroClear(); }},
    {"macro edited", [](clsSearchEngine &e) { e.EditMacro(1)->SetNameValue(QStringLiteral("el9"), QStringLiteral("X")); }},
};
} // namespace

// engines.ini: what SaveEngines writes and what LoadEngines makes of it,
// including files damaged by hand or by other programs.
class TestEnginesFile : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestHome> home;

    EngineCatalogue &catalogue() { return home->context().catalogue(); }

    clsSearchEngine &addEngine(qint32 id, const QString &name, const QString &url)
    {
        clsSearchEngine e = catalogue().newEngine();
        e.SetId(id);
        e.SetName(name);
        e.SetBaseURL(url);
        e.SetSubmitURL(url);
        return catalogue().append(e);
    }

    static clsMacro macro(const QString &name, int pairs)
    {
        clsMacro m;
        m.Name = name;
        m.FormName = QStringLiteral("f_") + name;
        m.URL = QStringLiteral("https://example.org/") + name;
        m.FormLength = 12;
        m.FormOrder = -1;
        for (int j = 1; j <= pairs; ++j)
            m.SetNameValue(QStringLiteral("el%1").arg(j), QStringLiteral("ID%1").arg(j));
        return m;
    }

    QStringList savedLines()
    {
        return readPlainLines(*home, EngineCatalogue::EnginesFile());
    }

    // The value of `key` in the saved file's lines (the first one), decoded when asked.
    static QString valueOf(const QStringList &lines, const QString &key, bool decode = false)
    {
        for (const QString &line : lines)
            if (line.startsWith(key + QLatin1Char('=')))
                return decode ? clsInifile::DecodeStr(line.mid(key.size() + 1)) : line.mid(key.size() + 1);
        return QStringLiteral("<missing>");
    }

    // Every stored field of a record, for comparing two readings.
    static QStringList describe(const clsSearchEngine &e)
    {
        QStringList fields = {QString::number(e.id()), e.Name(), e.Note(), e.DataValue(), e.Username(), e.Password()};
        for (const PageKindInfo &kind : PageKinds())
            fields << e.PageURL(kind.kind);
        for (int i = 1; i <= e.MacroCount(); ++i) {
            const clsMacro *m = e.Macro(i);
            fields << m->Name << m->FormName << m->URL << QString::number(m->FormLength) << QString::number(m->FormOrder);
            for (const clsMacro::NameValue &pair : m->NameValues())
                fields << pair.fieldName + QLatin1Char('=') + pair.valueName;
        }
        return fields;
    }

private Q_SLOTS:
    void init() { home = std::make_unique<TestHome>(); }
    void cleanup() { home.reset(); }

    void everyCatalogueFieldSurvivesSaveAndLoad()
    {
        clsSearchEngine &e = addEngine(57, QStringLiteral("Größte Suche ~ \"quoted\""), QStringLiteral("https://a.example/"));
        e.SetSubmitURL(QStringLiteral("https://a.example/submit?x=1&y=2"));
        e.SetLoginURL(QStringLiteral("https://a.example/login"));
        e.SetSearchURL(QStringLiteral("https://a.example/search?q="));
        e.SetUpdateURL(QStringLiteral("https://a.example/update"));
        e.SetNote(QStringLiteral("line one\r\nline two ~~ with tildes\r\n[E99]\r\nData=not a key"));
        e.SetPriority(3);
        e.SetCategory(-1);
        e.SetUserChangedCat(true);
        e.SetPaidSubmission(true);
        e.SetEnabled(false);
        e.RestoreLogin(QStringLiteral("me, myself"), QStringLiteral("p@ss=word"));
        e.MacroAdd(macro(QStringLiteral("first"), 5));
        e.MacroAdd(macro(QStringLiteral("second"), 0));
        const clsSearchEngine saved = e;
        addEngine(3, QStringLiteral("Second"), QStringLiteral("https://b.example/"));

        QVERIFY(catalogue().SaveEngines());
        catalogue().clear();
        QVERIFY(catalogue().LoadEngines());

        QCOMPARE(catalogue().count(), 2);
        QCOMPARE(catalogue().at(1).id(), 3); // file order is catalogue order
        const clsSearchEngine &r = catalogue().at(0);
        QCOMPARE(r.id(), 57);
        QCOMPARE(r.Name(), saved.Name());
        for (const PageKindInfo &kind : PageKinds())
            QCOMPARE(r.PageURL(kind.kind), saved.PageURL(kind.kind));
        // engines.ini is a plain file: its "~~" is a line break, as the format defines.
        QCOMPARE(r.Note(), QString(saved.Note()).replace(QStringLiteral("~~"), QStringLiteral("\r\n")));
        QCOMPARE(r.DataValue(), QStringLiteral("3,-1,1,1,1,1"));
        QCOMPARE(r.Username(), saved.Username());
        QCOMPARE(r.Password(), saved.Password());
        QCOMPARE(r.MacroCount(), 2);
        for (int i = 1; i <= 2; ++i)
            QCOMPARE(*r.Macro(i), *saved.Macro(i));
        QVERIFY(home->prompts().asked().isEmpty());
    }

    // A saved record is written again from the bytes of its last save until
    // it changes: every kind of change must reach the next save, and a big
    // record must come out whole.
    void everyChangeReachesTheNextSave_data()
    {
        QTest::addColumn<int>("change");
        for (int i = 0; i < int(std::size(kChanges)); ++i)
            QTest::newRow(kChanges[i].name) << i;
    }

    void everyChangeReachesTheNextSave()
    {
        QFETCH(int, change);
        clsSearchEngine &e = addEngine(57, QStringLiteral("Engine"), QStringLiteral("https://a.example/"));
        e.SetNote(QStringLiteral("note"));
        e.MacroAdd(macro(QStringLiteral("m"), 2));
        addEngine(58, QStringLiteral("Next"), QStringLiteral("https://b.example/"));
        QVERIFY(catalogue().SaveEngines());
        QVERIFY(catalogue().SaveEngines()); // the second save is the one from stored bytes

        kChanges[change].apply(e);
        const QStringList expected = describe(e);
        QVERIFY(catalogue().SaveEngines());
        catalogue().clear();
        QVERIFY(catalogue().LoadEngines());
        QCOMPARE(catalogue().count(), 2);
        QCOMPARE(describe(catalogue().at(0)), expected);
        QCOMPARE(catalogue().at(1).Name(), QStringLiteral("Next"));
    }

    void savedLayout()
    {
        clsSearchEngine &e = addEngine(57, QStringLiteral("Engine"), QStringLiteral("https://a.example/"));
        e.SetNote(QStringLiteral("note"));
        e.SetPriority(3);
        e.SetCategory(12);
        e.RestoreLogin(QStringLiteral("user"), QStringLiteral("secret"));
        clsMacro m = macro(QStringLiteral("m"), 2);
        m.FormOrder = 1;
        e.MacroAdd(m);
        QVERIFY(catalogue().SaveEngines());

        const QStringList lines = savedLines();
        QCOMPARE(lines.value(0), QStringLiteral("* This is a generated file. Do not edit!"));
        QStringList keys;
        for (const QString &line : lines.mid(1))
            keys << line.section(QLatin1Char('='), 0, 0);
        QCOMPARE(keys, QStringList({"[E57]", "Name", "URL", "SubmitURL", "Note", "Data", "Username", "Password",
                                    "Macros", "M_1_Name", "M_1_form", "M_1_URL", "M_1_Data", "M_1_1", "M_1_2"}));
        QCOMPARE(valueOf(lines, "Name"), QStringLiteral("Engine"));
        QCOMPARE(valueOf(lines, "Data", true), QStringLiteral("3,12,0,0,0,1"));
        QCOMPARE(valueOf(lines, "Username", true), QStringLiteral("user"));
        QCOMPARE(valueOf(lines, "Password", true), QStringLiteral("secret"));
        QVERIFY(valueOf(lines, "Password") != QStringLiteral("secret"));
        QCOMPARE(valueOf(lines, "Macros"), QStringLiteral("1"));
        QCOMPARE(valueOf(lines, "M_1_form"), QStringLiteral("f_m"));
        QCOMPARE(valueOf(lines, "M_1_Data", true), QStringLiteral("12,1,2"));
        QCOMPARE(valueOf(lines, "M_1_2", true), QStringLiteral("el2,ID2"));
    }

    void emptyFieldsAreLeftOut_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("submit");
        QTest::addColumn<bool>("commonLogin");
        QTest::addColumn<QStringList>("absentKeys");
        QTest::addColumn<bool>("loadsBack");
        QTest::addColumn<QString>("nameBack");
        QTest::addColumn<QString>("submitBack");
        QTest::newRow("no submit page") << "E" << "https://h.example/" << "" << true
                                        << QStringList{"SubmitURL", "LoginURL", "Note"} << true << "E"
                                        << "https://h.example/";
        QTest::newRow("no name") << "" << "https://h.example/" << "https://s.example/" << true
                                 << QStringList{"Name"} << true << "Noname" << "https://s.example/";
        QTest::newRow("no pages") << "E" << "" << "" << true << QStringList{"URL", "SubmitURL"} << false << ""
                                  << "";
        QTest::newRow("own login") << "E" << "https://h.example/" << "https://h.example/" << false
                                   << QStringList{"Username", "Password"} << true << "E" << "https://h.example/";
    }

    void emptyFieldsAreLeftOut()
    {
        QFETCH(QString, name);
        QFETCH(QString, home);
        QFETCH(QString, submit);
        QFETCH(bool, commonLogin);
        QFETCH(QStringList, absentKeys);
        QFETCH(bool, loadsBack);
        clsSearchEngine &e = addEngine(8, name, home);
        e.SetSubmitURL(submit);
        e.RestoreLogin(QStringLiteral("u"), QStringLiteral("p"));
        e.SetCommonLogin(commonLogin);
        QVERIFY(catalogue().SaveEngines());

        const QStringList lines = savedLines();
        for (const QString &key : absentKeys)
            QCOMPARE(valueOf(lines, key), QStringLiteral("<missing>"));

        catalogue().clear();
        QVERIFY(catalogue().LoadEngines());
        QCOMPARE(catalogue().count(), loadsBack ? 1 : 0);
        if (loadsBack) {
            QTEST(catalogue().at(0).Name(), "nameBack");
            QTEST(catalogue().at(0).SubmitURL(), "submitBack");
            // A per-project login is never read from the catalogue.
            QCOMPARE(catalogue().at(0).Username(), commonLogin ? QStringLiteral("u") : QString());
        }
    }

    void sectionsAreReadByTheirKeys_data()
    {
        QTest::addColumn<QStringList>("section");
        QTest::addColumn<QString>("data");     // DataValue after loading
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("submit");
        const QString url = QStringLiteral("URL=https://h.example/");
        QTest::newRow("lower-case data key") << QStringList{"Name=x", url, "data=" + coded("1,4,0,0,0,1")}
                                             << "1,4,0,0,0,1" << "" << "https://h.example/";
        QTest::newRow("capital data key") << QStringList{"Name=x", url, "DATA=" + coded("3,4,0,1,0,1")}
                                          << "3,4,0,1,0,1" << "" << "https://h.example/";
        QTest::newRow("no data key") << QStringList{"Name=x", url} << "2,0,0,0,0,1" << "" << "https://h.example/";
        QTest::newRow("own login ignores stored login")
            << QStringList{"Name=x", url, "Data=" + coded("2,0,0,0,0,0"), "Username=" + coded("someone")}
            << "2,0,0,0,0,0" << "" << "https://h.example/";
        QTest::newRow("common login read")
            << QStringList{"Name=x", url, "Data=" + coded("2,0,0,0,0,1"), "Username=" + coded("someone")}
            << "2,0,0,0,0,1" << "someone" << "https://h.example/";
        QTest::newRow("keys in any order")
            << QStringList{"SubmitURL=https://s.example/", "Data=" + coded("1,2,0,0,0,1"), url, "Name=x"}
            << "1,2,0,0,0,1" << "" << "https://s.example/";
    }

    void sectionsAreReadByTheirKeys()
    {
        QFETCH(QStringList, section);
        QVERIFY(writeEnginesFile(*home, QStringList{"* comment", "[E5]"} + section));
        QVERIFY(catalogue().LoadEngines());
        QCOMPARE(catalogue().count(), 1);
        QTEST(catalogue().at(0).DataValue(), "data");
        QTEST(catalogue().at(0).Username(), "username");
        QTEST(catalogue().at(0).SubmitURL(), "submit");
    }

    // A long section whose keys stand in any order (here the macros last to
    // first, as no program writes them) loads the same as one in order.
    void longSectionInAnyOrder()
    {
        constexpr int kMacros = 3000;
        QStringList lines = {QStringLiteral("[E5]"), QStringLiteral("Name=Reversed"),
                             QStringLiteral("SubmitURL=https://r.example/"),
                             QStringLiteral("Macros=%1").arg(kMacros)};
        for (int i = kMacros; i >= 1; --i)
            lines << QStringLiteral("M_%1_1=").arg(i) + coded(QStringLiteral("el,ID%1").arg(i))
                  << QStringLiteral("m_%1_data=").arg(i) + coded(QStringLiteral("0,0,1"))
                  << QStringLiteral("M_%1_URL=https://r.example/%1").arg(i)
                  << QStringLiteral("M_%1_form=f").arg(i) << QStringLiteral("M_%1_Name=m%1").arg(i);
        lines << QStringLiteral("Name=second Name line") << QStringLiteral("[E6]") << QStringLiteral("Name=Next")
              << QStringLiteral("SubmitURL=https://n.example/");
        QVERIFY(writeEnginesFile(*home, lines));
        QVERIFY(catalogue().LoadEngines());
        QCOMPARE(catalogue().count(), 2);
        const clsSearchEngine &e = catalogue().at(0);
        QCOMPARE(e.Name(), QStringLiteral("Reversed"));
        QCOMPARE(e.MacroCount(), kMacros);
        for (int i : {1, 2, kMacros}) {
            QCOMPARE(e.Macro(i)->Name, QStringLiteral("m%1").arg(i));
            QCOMPARE(e.Macro(i)->URL, QStringLiteral("https://r.example/%1").arg(i));
            QCOMPARE(e.Macro(i)->NameValues().value(0).valueName, QStringLiteral("ID%1").arg(i));
        }
        QCOMPARE(catalogue().at(1).Name(), QStringLiteral("Next"));
    }

    void damagedFileLoadsWhatIsLoadable()
    {
        QVERIFY(home->addFixture(QStringLiteral("engines_damaged.ini"), QStringLiteral("engines.ini")));
        QVERIFY(catalogue().LoadEngines());

        QList<qint32> ids;
        for (int i = 0; i < catalogue().count(); ++i)
            ids << catalogue().at(i).id();
        // Ids that are not numbers, and the engine without pages, are dropped.
        QCOMPARE(ids, QList<qint32>({1, 3, 4, 6, 7, 8}));

        const clsSearchEngine *absurd = catalogue().FindEngineById(3);
        QCOMPARE(absurd->Priority(), qint16(99));
        QCOMPARE(absurd->Category(), 0);
        QVERIFY(absurd->CommonLogin());
        QCOMPARE(absurd->MacroCount(), 0); // "Macros=100000" with nothing behind it

        const clsSearchEngine *counts = catalogue().FindEngineById(4);
        QCOMPARE(counts->MacroCount(), 1);
        QCOMPARE(counts->Macro(1)->NameValueCount(), 2);
        QCOMPARE(counts->Macro(1)->FormLength, qint16(3));

        QCOMPARE(catalogue().FindEngineById(6)->Name(), QStringLiteral("Keys out of order"));
        QCOMPARE(catalogue().FindEngineById(6)->MacroCount(), 0);
        QCOMPARE(catalogue().FindEngineById(7)->MacroCount(), 0);

        const clsMacro *lonely = catalogue().FindEngineById(8)->Macro(1);
        QVERIFY(lonely);
        QCOMPARE(lonely->FormLength, qint16(-5));
        QCOMPARE(lonely->FormOrder, qint16(-1));
        QString field, value = QStringLiteral("v");
        QVERIFY(lonely->GetNameValue(1, field, value));
        QCOMPARE(field, QStringLiteral("lonely"));
        QCOMPARE(value, QString());

        // The next save writes clean sections that load back the same.
        QVERIFY(catalogue().SaveEngines());
        catalogue().clear();
        QVERIFY(catalogue().LoadEngines());
        QCOMPARE(catalogue().count(), ids.size());
        QCOMPARE(catalogue().FindEngineById(4)->Macro(1)->NameValueCount(), 2);
        QVERIFY(home->prompts().asked().isEmpty());
    }

    void macrosAfterAGapAreKept()
    {
        // Group 2 and pair 2 of group 3 are missing: the later ones still load
        // and survive the next save.
        QVERIFY(writeEnginesFile(*home, {"[E1]", "Name=Gaps", "URL=https://gaps.example/", "Macros=3",
                                         "M_1_Name=first", "M_1_form=f", "M_1_URL=https://gaps.example/a",
                                         "M_1_Data=" + coded("2,1,1"), "M_1_1=" + coded("a,1"),
                                         "M_3_Name=third", "M_3_form=g", "M_3_URL=https://gaps.example/c",
                                         "M_3_Data=" + coded("4,2,3"), "M_3_1=" + coded("x,7"),
                                         "M_3_3=" + coded("z,9")}));
        for (int round = 0; round < 2; ++round) {
            QVERIFY(catalogue().LoadEngines());
            const clsSearchEngine &engine = catalogue().at(0);
            QCOMPARE(engine.MacroCount(), 3);
            QCOMPARE(engine.Macro(2)->Name, QString());
            QCOMPARE(engine.Macro(2)->NameValueCount(), 0);
            const clsMacro *third = engine.Macro(3);
            QCOMPARE(third->Name, QStringLiteral("third"));
            QCOMPARE(third->FormLength, qint16(4));
            QCOMPARE(third->NameValues(), (QList<clsMacro::NameValue>{{"x", "7"}, {"z", "9"}}));
            QVERIFY(catalogue().SaveEngines());
        }
        QVERIFY(home->prompts().asked().isEmpty());
    }

    void hugeMacroCountsCostNothing()
    {
        // Counts far beyond the keys present: bounded by the keys, not by the count.
        QVERIFY(writeEnginesFile(*home, {"[E1]", "Name=Huge", "URL=https://huge.example/", "Macros=2147483647",
                                         "M_1_Name=m", "M_1_Data=" + coded("1,1,32767"), "M_1_32767=" + coded("far,1"),
                                         "M_99999999999_Name=beyond any count"}));
        QVERIFY(catalogue().LoadEngines());
        QCOMPARE(catalogue().at(0).MacroCount(), 1);
        QCOMPARE(catalogue().at(0).Macro(1)->NameValues(), (QList<clsMacro::NameValue>{{"far", "1"}}));
    }

    void sectionReaderAgreesWithCatalogueLoad()
    {
        // The import file reader hands Load an open file positioned on a
        // section; the catalogue reads its file in one pass. Both must give
        // the same records, damaged sections included.
        QVERIFY(home->addFixture(QStringLiteral("engines_damaged.ini"), QStringLiteral("engines.ini")));
        QVERIFY(catalogue().LoadEngines());

        QList<QStringList> bySection;
        clsInifile ini(home->path(), &home->prompts());
        QVERIFY(ini.OpenFile(EngineCatalogue::EnginesFile(), false));
        QString section;
        while (ini.ReadNextHeader(section)) {
            bool ok = false;
            const qint32 id = section.mid(1).toInt(&ok);
            clsSearchEngine e = catalogue().newEngine();
            if (ok && e.Load(id, ini))
                bySection << describe(e);
        }
        ini.CloseFile();

        QCOMPARE(bySection.size(), catalogue().count());
        for (int i = 0; i < catalogue().count(); ++i)
            QCOMPARE(bySection.at(i), describe(catalogue().at(i)));
    }

    void repeatedPairNamesKeepOnePair_data()
    {
        QTest::addColumn<int>("pairs");   // pairs "f1,V1" ... written
        QTest::addColumn<int>("repeat");  // a last pair repeating the name of this pair with value "NEW"
        QTest::newRow("short macro") << 3 << 1;
        QTest::newRow("long macro") << 40 << 35;
    }

    void repeatedPairNamesKeepOnePair()
    {
        QFETCH(int, pairs);
        QFETCH(int, repeat);
        QStringList lines = {"[E1]", "Name=x", "URL=https://h.example/", "Macros=1", "M_1_Name=m",
                             "M_1_Data=" + coded(QStringLiteral("0,0,%1").arg(pairs + 1))};
        for (int j = 1; j <= pairs; ++j)
            lines << QStringLiteral("M_1_%1=").arg(j) + coded(QStringLiteral("f%1,V%1").arg(j));
        lines << QStringLiteral("M_1_%1=").arg(pairs + 1) + coded(QStringLiteral("f%1,NEW").arg(repeat));
        QVERIFY(writeEnginesFile(*home, lines));
        QVERIFY(catalogue().LoadEngines());

        const clsMacro *m = catalogue().at(0).Macro(1);
        QCOMPARE(m->NameValueCount(), pairs);
        QCOMPARE(m->NameValues().at(repeat - 1),
                 clsMacro::NameValue({QStringLiteral("f%1").arg(repeat), QStringLiteral("NEW")}));
        QCOMPARE(m->NameValues().at(pairs - 1).fieldName, QStringLiteral("f%1").arg(pairs));
    }

    void hugeNoteLoads()
    {
        const QByteArray note(10 * 1024 * 1024, 'n');
        QByteArray file = "* c\r\n[E1]\r\nName=Big\r\nURL=https://big.example/\r\nNote=" + note +
                          "\r\nMacros=0\r\n[E2]\r\nName=After\r\nURL=https://after.example/\r\n";
        QVERIFY(home->writeFile(QStringLiteral("data/engines.ini"), file));
        QVERIFY(catalogue().LoadEngines());
        QCOMPARE(catalogue().count(), 2);
        QCOMPARE(catalogue().at(0).Note().size(), note.size());
        QCOMPARE(catalogue().at(1).Name(), QStringLiteral("After"));
        QVERIFY(catalogue().SaveEngines());
        catalogue().clear();
        QVERIFY(catalogue().LoadEngines());
        QCOMPARE(catalogue().at(0).Note().size(), note.size());
    }

    void deletedMacroRenumbersTheKeys()
    {
        clsSearchEngine &e = addEngine(1, QStringLiteral("x"), QStringLiteral("https://h.example/"));
        e.MacroAdd(macro(QStringLiteral("a"), 1));
        e.MacroAdd(macro(QStringLiteral("b"), 1));
        e.MacroAdd(macro(QStringLiteral("c"), 1));
        e.MacroDelete(2);
        QVERIFY(catalogue().SaveEngines());
        const QStringList lines = savedLines();
        QCOMPARE(valueOf(lines, "Macros"), QStringLiteral("2"));
        QCOMPARE(valueOf(lines, "M_2_Name"), QStringLiteral("c"));
        QCOMPARE(valueOf(lines, "M_3_Name"), QStringLiteral("<missing>"));
    }

    void missingFileGivesEmptyCatalogue()
    {
        addEngine(1, QStringLiteral("x"), QStringLiteral("https://h.example/"));
        QVERIFY(!catalogue().LoadEngines());
        QCOMPARE(catalogue().count(), 0);
        QVERIFY(home->prompts().asked().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestEnginesFile)
#include "tst_enginesfile.moc"
