/*
 * Tests the import and export of submit fields on a project built from the program's own
 * submitfields.ini. It covers CSV export and import, PAD import, the CSV line splitter, the PAD
 * reader and its element table. Helpers address fields by ID through indexOf, which gives the
 * project's 1-based index. told reads and then clears the scripted prompts, so each check sees
 * only the latest command's message.
 */
#include "ProjectTestSupport.h"

#include "project/exchange/PadFile.h"
#include "project/exchange/SubmitFieldsCsv.h"
#include "project/exchange/SubmitFieldsExchange.h"

#include "project/clsProject.h"

#include <QFile>
#include <QtTest>

class TestExchange : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestHome> home;

    clsProject &project() { return home->context().project(); }
    // IDs compare exactly, including letter case. The result is 0 when no field has the ID.
    int indexOf(const QString &id)
    {
        for (int k = 1; k <= project().SubmitFieldsCount(); ++k)
            if (project().SubmitFieldID(k) == id)
                return k;
        return 0;
    }
    // A field without a value reads as "?".
    QString value(const QString &id) { return project().SubmitFieldValue(indexOf(id)).value_or(QStringLiteral("?")); }
    bool visible(const QString &id) { return project().SubmitFieldVisible(indexOf(id)); }
    void set(const QString &id, const QString &text, bool shown)
    {
        project().SetSubmitFieldValue(indexOf(id), text, true);
        project().SetSubmitFieldVisible(indexOf(id), shown, true);
    }
    QString file(const QString &name) const { return home->path() + QStringLiteral("/projects/") + name; }
    // The one message the command showed: its text, or "<n messages>".
    QString told()
    {
        const auto &asked = home->prompts().asked();
        // Zero or several messages give, for example, "<2 messages>", so an unexpected count fails
        // the comparison visibly.
        const QString text = asked.size() == 1 ? asked.at(0).text : QStringLiteral("<%1 messages>").arg(asked.size());
        home->prompts().clear();
        return text;
    }
    QList<clsSubmitField> fields() const { return home->context().project().SubmitFields(); }

private Q_SLOTS:
    // The program's own template, so every PAD field is there.
    void init()
    {
        home = std::make_unique<TestHome>();
        // The template is copied before replaceProject, so the project is built from it. Keywords
        // being present confirms that.
        QVERIFY(QFile::copy(QStringLiteral(QUILLMARK_SOURCE_DATA "/submitfields.ini"),
                            home->dataPath(QStringLiteral("submitfields.ini"))));
        home->context().replaceProject();
        QVERIFY(indexOf(QStringLiteral("Keywords")) > 0);
    }
    void cleanup() { home.reset(); }

    // Export then import restores every value and mark exactly.
    void csvRoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shown");
        QTest::newRow("commas") << "seo, submit, directory" << true;
        QTest::newRow("quotes") << "say \"hi\"" << false;
        // The text contains the quote-comma-quote sequence that separates exported parts, so the
        // export must keep it from splitting the line.
        QTest::newRow("the separator itself") << "a\",\"b\",\"1" << true;
        QTest::newRow("ends in a quote") << "\"quoted\"" << false;
        QTest::newRow("semicolons") << "one; two;three" << true;
        QTest::newRow("line breaks") << "line 1\nline 2\r\nline 3" << true;
        // A plain data file reads "~~" as a line break, so only single tildes stay as typed.
        QTest::newRow("tildes") << "~ not a break ~" << false;
        QTest::newRow("non-ASCII") << "Größe – 東京 ☃" << true;
        QTest::newRow("empty") << "" << false;
    }
    void csvRoundTrip()
    {
        QFETCH(QString, text);
        QFETCH(bool, shown);
        set(QStringLiteral("Keywords"), text, shown);
        set(QStringLiteral("Company_City"), QStringLiteral("Paris, \"France\""), !shown);
        const QList<clsSubmitField> before = fields();
        SubmitFieldsExchange exchange(home->context());
        QVERIFY(exchange.exportCsvTo(file(QStringLiteral("fields.csv"))));
        QCOMPARE(told(), QStringLiteral("CSV export complete."));

        // Every field is overwritten with "changed" and alternating visibility (k = 1 shown, k = 2
        // hidden), so a field the import misses is caught.
        for (int k = 1; k <= project().SubmitFieldsCount(); ++k) {
            project().SetSubmitFieldValue(k, QStringLiteral("changed"), true);
            project().SetSubmitFieldVisible(k, k % 2, true);
        }
        QVERIFY(exchange.importCsvFrom(file(QStringLiteral("fields.csv"))));
        QCOMPARE(told(), QStringLiteral("CSV import complete."));
        const QList<clsSubmitField> after = fields();
        QCOMPARE(after.size(), before.size());
        for (int i = 0; i < before.size(); ++i) {
            // A null value comes back as an empty, non-null string, so null is compared as "".
            QCOMPARE(after[i].Value, before[i].Value.isNull() ? QString(QLatin1String("")) : before[i].Value);
            QCOMPARE(after[i].Visible, before[i].Visible);
        }
    }

    void exportWritesTheFormat()
    {
        set(QStringLiteral("Company_City"), QStringLiteral("Paris"), true);
        SubmitFieldsExchange(home->context()).exportCsvTo(file(QStringLiteral("f.csv")));
        const QByteArray bytes = home->readFile(QStringLiteral("projects/f.csv"));
        // A quoted header line comes first, then one line per field with its quoted ID, value and
        // 1 or 0. With N fields there are N + 1 line ends.
        QVERIFY(bytes.startsWith("\"Name\",\"Value\",\"Visible\"\r\n\"company_name\",\"\","));
        QVERIFY(bytes.contains("\r\n\"Company_City\",\"Paris\",\"1\"\r\n"));
        QCOMPARE(bytes.count("\r\n"), project().SubmitFieldsCount() + 1);
    }

    void exportFailureIsTold()
    {
        // The folder does not exist, so the export fails and says so.
        QVERIFY(!SubmitFieldsExchange(home->context()).exportCsvTo(home->path() + QStringLiteral("/none/f.csv")));
        QVERIFY(told().startsWith(QStringLiteral("The submit fields could not be exported")));
    }

    // Lines of other shapes read as the original reader reads them.
    void csvSplitting_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("exported") << "\"Company_City\",\"Paris\",\"1\"" << QStringList{"Company_City", "Paris", "1"};
        QTest::newRow("exported, comma in value") << "\"Keywords\",\"seo, submit\",\"1\""
                                                  << QStringList{"Keywords", "seo, submit", "1"};
        // Quotes inside an exported value are kept as they are.
        QTest::newRow("exported, quotes in value") << "\"id\",\"va\"l\"ue\",\"0\"" << QStringList{"id", "va\"l\"ue", "0"};
        // A missing part comes back as an empty string.
        QTest::newRow("no quotes, no mark") << "Company_City,Paris" << QStringList{"Company_City", "Paris", ""};
        // A semicolon separates parts as a comma does, and the two may be mixed.
        QTest::newRow("semicolons") << "a;b;1" << QStringList{"a", "b", "1"};
        QTest::newRow("comma before semicolon") << "a,b;c" << QStringList{"a", "b", "c"};
        // A quoted value after an unquoted ID is split at the comma inside the quotes. The
        // expected parts pin exactly what the splitter makes of it.
        QTest::newRow("quoted value cut at its comma") << "Keywords,\"seo, submit\",1"
                                                       << QStringList{"Keywords", "se", " submit\",1"};
        QTest::newRow("mark other than 0 or 1") << "\"id\",\"v\",\"2\"" << QStringList{"id", "v", "2"};
        // Without a separator, the whole line becomes the value and the ID is empty.
        QTest::newRow("no separator") << "just text" << QStringList{"", "just text", ""};
        QTest::newRow("lone quote") << "id,\"" << QStringList{"id", "", ""};
        QTest::newRow("empty") << "" << QStringList{"", "", ""};
    }
    void csvSplitting()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, parts);
        const SubmitFieldsCsv::Line split = SubmitFieldsCsv::splitLine(line);
        QCOMPARE((QStringList{split.id, split.value, split.mark}), parts);
    }

    void csvImportRules()
    {
        set(QStringLiteral("Company_Zip"), QStringLiteral("old"), true);
        // The header line and the unknown ID "Nobody" are passed over without failing the import.
        home->writeFile(QStringLiteral("projects/in.csv"), "header\r\n"
                                                           "\"company_city\",\"wrong case\",\"1\"\r\n"
                                                           "\"Company_City\",\"Paris\",\"1\"\r\n"
                                                           "Company_Zip,75001\r\n"
                                                           "Company_Country;France;1\r\n"
                                                           "Nobody,\"x\",\"1\"\r\n");
        QVERIFY(SubmitFieldsExchange(home->context()).importCsvFrom(file(QStringLiteral("in.csv"))));
        QCOMPARE(told(), QStringLiteral("CSV import complete."));
        QCOMPARE(value(QStringLiteral("Company_City")), QStringLiteral("Paris"));
        QVERIFY(visible(QStringLiteral("Company_City")));
        // No mark: the value is set and the field hidden.
        QCOMPARE(value(QStringLiteral("Company_Zip")), QStringLiteral("75001"));
        QVERIFY(!visible(QStringLiteral("Company_Zip")));
        QCOMPARE(value(QStringLiteral("Company_Country")), QStringLiteral("France"));
        // The import changes the project and leaves it unsaved.
        QVERIFY(!project().IsSaved());
    }

    void emptyCsvCompletes()
    {
        const QList<clsSubmitField> before = fields();
        home->writeFile(QStringLiteral("projects/empty.csv"), "");
        // An empty file makes the import return false, yet it shows the completion message and
        // leaves the project saved.
        QVERIFY(!SubmitFieldsExchange(home->context()).importCsvFrom(file(QStringLiteral("empty.csv"))));
        QCOMPARE(told(), QStringLiteral("CSV import complete."));
        QVERIFY(project().IsSaved());
    }

    // A file that is no submit fields file ends with a message and changes nothing.
    void unfitFiles_data()
    {
        QTest::addColumn<bool>("pad");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // The explicit length of 24 keeps the embedded zero bytes, which a C string would cut off.
        QTest::newRow("csv: binary") << false << QByteArray("\"Keywords\",\"x\",\"1\"\r\n\0\1\2", 24)
                                     << "it holds binary data";
        QTest::newRow("csv: text of another kind") << false << QByteArray("Dear reader,\r\nthis is a letter.\r\n")
                                                   << "No line of";
        // Empty bytes stand for the large case. The file is later resized past kMaxImportBytes.
        QTest::newRow("csv: huge") << false << QByteArray() << "is too large";
        QTest::newRow("csv: a folder") << false << QByteArray("<folder>") << "is not a file that can be read";
        QTest::newRow("pad: a CSV file") << true << QByteArray("\"Keywords\",\"x\",\"1\"\r\n") << "is not a PAD file";
        QTest::newRow("pad: binary") << true << QByteArray("<Keywords>a</Keywords>\0", 23) << "binary data";
        QTest::newRow("pad: huge") << true << QByteArray() << "is too large";
    }
    void unfitFiles()
    {
        QFETCH(bool, pad);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const QString path = file(QStringLiteral("picked"));
        if (bytes == "<folder>") {
            QVERIFY(QDir().mkpath(path));
        } else {
            QVERIFY(home->writeFile(QStringLiteral("projects/picked"), bytes));
            if (bytes.isEmpty()) // sparse: large on paper, nothing read
                QVERIFY(QFile(path).resize(SubmitFieldsExchange::kMaxImportBytes + 1));
        }
        set(QStringLiteral("Keywords"), QStringLiteral("kept"), false);
        const QList<clsSubmitField> before = fields();
        // Saving first means any change made by the failed import would show against a saved
        // baseline.
        home->context().project().Save(false, true);
        SubmitFieldsExchange exchange(home->context());
        QVERIFY(!(pad ? exchange.importPadFrom(path) : exchange.importCsvFrom(path)));
        const QString text = told();
        QVERIFY2(text.contains(message), qPrintable(text));
        // Every refusal ends with the same closing sentence. Values and visibility must match the
        // state before the import.
        QVERIFY(text.endsWith(QStringLiteral("No submit field was changed.")));
        const QList<clsSubmitField> after = fields();
        for (int i = 0; i < before.size(); ++i) {
            QCOMPARE(after[i].Value, before[i].Value);
            QCOMPARE(after[i].Visible, before[i].Visible);
        }
    }

    void padImport()
    {
        set(QStringLiteral("company_address_2"), QStringLiteral("kept 2"), true);
        set(QStringLiteral("Company_Country"), QStringLiteral("kept country"), true);
        set(QStringLiteral("Sales_Email"), QStringLiteral("sales@kept.example"), true);
        QVERIFY(SubmitFieldsExchange(home->context())
                    .importPadFrom(TestHome::fixturePath(QStringLiteral("exchange/sample.pad.xml"))));
        QCOMPARE(told(), QStringLiteral("PAD import complete."));
        const QList<std::tuple<QString, QString, bool>> expected{
            {"company_name", "Smith & Sons", true},
            {"company_address_1", "1 Main <Street>", true},
            {"company_address_2", "kept 2", false},
            {"Company_City", "Montréal", true},
            {"Company_Country", "kept country", false},
            {"Website_URL", "https://smith.example/?a=1&b=2", true},
            // In a comment only: missing.
            {"Sales_Email", "sales@kept.example", false},
            // An entity of the file's own DTD is never loaded: it stays text.
            {"Program_Name", "Widget ☃ Pro &ext;", true},
            {"Program_Version", "2.1", true},
            // The first language section.
            {"Keywords", "widget, tool, \"best\"", true},
            {"Char_Desc_45", "The widget tool", true},
            {"Char_Desc_2000", "First line of the description.\nSecond line & more.\n\nLast line.", true},
            {"Program_Cost_Dollars", "", false},
        };
        for (const auto &[id, text, shown] : expected) {
            QCOMPARE(value(id), text);
            QVERIFY2(visible(id) == shown, qPrintable(id));
        }
    }

    void padReaderEdges_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("text");
        // Element names match regardless of letter case, in the tag and in the query. Attributes
        // are ignored. An unclosed element ends at the next tag. A stray closing tag is skipped.
        QTest::newRow("letter case of tags") << "<KEYWORDS>a</keywords>" << "Keywords" << "a";
        QTest::newRow("attributes") << "<Keywords lang=\"en\">a</Keywords>" << "keywords" << "a";
        QTest::newRow("unclosed, up to the next tag") << "<A><Keywords>a b<B>c</B></A>" << "Keywords" << "a b";
        QTest::newRow("closing tag of nothing") << "</Keywords><Keywords>a</Keywords>" << "Keywords" << "a";
        // References the reader cannot turn into a valid character are left as written.
        QTest::newRow("bad references stay") << "<K>&#0;&#xD800;&#1114112;&nbsp;&#12a;&</K>" << "K"
                                             << "&#0;&#xD800;&#1114112;&nbsp;&#12a;&";
        // Tags inside a processing instruction are not read as elements. CDATA content is returned
        // literally.
        QTest::newRow("processing instruction") << "<?x <K>no</K> ?><K>yes</K>" << "K" << "yes";
        QTest::newRow("CDATA keeps markup") << "<K><![CDATA[<b>&amp;</b>]]></K>" << "K" << "<b>&amp;</b>";
        // Surrounding blanks are trimmed and CR LF becomes LF, while the inner indentation stays.
        QTest::newRow("blanks trimmed, CR LF made LF") << "<K>\r\n  a\r\n  b\r\n</K>" << "K" << "a\n  b";
        QTest::newRow("missing") << "<K>a</K>" << "L" << "<none>";
    }
    void padReaderEdges()
    {
        QFETCH(QString, xml);
        QFETCH(QString, element);
        QFETCH(QString, text);
        QCOMPARE(PadFile(xml).element(element).value_or(QStringLiteral("<none>")), text);
    }

    void padTable()
    {
        const QList<PadElement> &table = padElementTable();
        // The size and spot-checked positions pin the table's order, which the import follows.
        QCOMPARE(table.size(), 71);
        QCOMPARE(table.at(0).element, QStringLiteral("company_name"));
        QCOMPARE(table.at(7).fieldId, QStringLiteral("Website_URL"));
        QCOMPARE(table.at(19).element, QStringLiteral("General_Phone"));
        QCOMPARE(table.at(21).element, QStringLiteral("Program_Name"));
        QCOMPARE(table.last().element, QStringLiteral("EULA"));
    }

    // A deeply nested, unclosed file is read in one pass.
    void padHostileNesting()
    {
        // Nothing is ever closed, since each closing tag names a different element. Keywords,
        // after 100,000 open elements, must still be found.
        QString xml;
        for (int i = 0; i < 100000; ++i)
            xml += QStringLiteral("<e%1>").arg(i);
        for (int i = 0; i < 100000; ++i)
            xml += QStringLiteral("</x%1>").arg(i);
        xml += QStringLiteral("<Keywords>k</Keywords>");
        QCOMPARE(PadFile(xml).element(QStringLiteral("keywords")).value_or(QString()), QStringLiteral("k"));
    }

    // A named project is written once, at the end, with every change in it.
    void namedProjectSavedWithAllChanges()
    {
        // The path is queued as the scripted file choice that the save dialog returns, so
        // Save(true, false) writes site.qkp.
        home->prompts().addFile(ProjectTest::projectPath(*home, QStringLiteral("site.qkp")));
        QVERIFY(project().Save(true, false));
        QVERIFY(SubmitFieldsExchange(home->context())
                    .importPadFrom(TestHome::fixturePath(QStringLiteral("exchange/sample.pad.xml"))));
        // The project is saved after the import, so the import wrote the named project itself.
        // Reloading from disk then shows every imported value and mark, with null values read back
        // as "".
        QVERIFY(project().IsSaved());
        const QList<clsSubmitField> imported = fields();
        clsProject &reloaded = home->context().replaceProject();
        QVERIFY(reloaded.Load(ProjectTest::projectPath(*home, QStringLiteral("site.qkp")), QStringLiteral("site")));
        QCOMPARE(reloaded.SubmitFields().size(), imported.size());
        for (int i = 0; i < imported.size(); ++i) {
            QCOMPARE(reloaded.SubmitFields()[i].Value, imported[i].Value.isNull() ? QString(QLatin1String(""))
                                                                                  : imported[i].Value);
            QCOMPARE(reloaded.SubmitFields()[i].Visible, imported[i].Visible);
        }
    }
};

QTEST_GUILESS_MAIN(TestExchange)
#include "tst_exchange.moc"
