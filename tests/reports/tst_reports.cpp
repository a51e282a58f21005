/*
 * Tests the HTML reports against a fresh TestHome for each test function, so every test starts
 * with an empty catalogue and an empty prompt log. Most tests add engines with addEngine, write
 * one ReportKind through writeProjectReport into reports/report.htm, and inspect the bytes read
 * back. They either compare the whole page with a fixture or search it line by line. The remaining
 * tests go through runReportCommand with a SafeOpener::ScopedHandler installed, and check which
 * path would have been opened and which prompts were raised. sharePercent is tested on its own for
 * its rounding.
 */
#include "ProjectTestSupport.h"

#include "reports/ReportCommand.h"
#include "reports/ReportHtml.h"
#include "reports/SubmissionReports.h"

#include "catalogue/EngineCatalogue.h"
#include "project/clsProject.h"
#include "core/SafeOpener.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using ProjectTest::addEngine;

class TestReports : public QObject
{
    Q_OBJECT
private:
    // Made by init and dropped by cleanup, so no test sees another's engines, files or prompts.
    std::unique_ptr<TestHome> home;

    // Every report goes to this one path, so each write in a test replaces the page the previous
    // write left.
    QString reportPath() const { return home->path() + QStringLiteral("/reports/report.htm"); }

    // Writes the report and returns what the file then holds. An error text is only logged, so a
    // failed write surfaces in the caller's comparison rather than here.
    QByteArray written(ReportKind kind)
    {
        const QString error = writeProjectReport(home->context(), kind, reportPath());
        if (!error.isEmpty())
            qWarning() << error;
        return home->readFile(QStringLiteral("reports/report.htm"));
    }

    static QByteArray fixture(const QString &name)
    {
        QFile file(TestHome::fixturePath(QStringLiteral("reports/") + name));
        // A missing fixture yields placeholder text rather than empty bytes, so a comparison fails
        // visibly instead of matching an empty page.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<fixture missing>");
    }

    // Three engines in three states, one with a login of its own.
    void smallCatalogue()
    {
        clsSearchEngine &one = addEngine(home->context(), 1);
        one.RestoreSubmitStatus(clsSearchEngine::StatusOK, 7, 3, 2003);
        one.RestoreLogin(QStringLiteral("site"), QStringLiteral("s3cret"));
        // Engine two is added with false as the third argument, and the others with the default.
        // This gives the pages one engine that differs in that respect.
        clsSearchEngine &two = addEngine(home->context(), 2, false);
        two.RestoreSubmitStatus(clsSearchEngine::StatusLater, 5, 1, 2003);
        two.RestoreLogin(QStringLiteral("me"), QStringLiteral("pw"));
        clsSearchEngine &three = addEngine(home->context(), 3);
        three.RestoreSubmitStatus(clsSearchEngine::StatusOK, 1, 1, 0);
        // An empty base address, which the report shows as an address cell with no text.
        three.SetBaseURL(QString());
    }

private Q_SLOTS:
    void init() { home = std::make_unique<TestHome>(); }
    void cleanup() { home.reset(); }

    // The pages of a small catalogue, line for line.
    void wholeReports_data()
    {
        // Each row pairs a report kind with its expected page under the fixtures' reports folder.
        QTest::addColumn<ReportKind>("kind");
        QTest::addColumn<QString>("fixture");
        QTest::newRow("submission") << ReportKind::Submission << "submission.htm";
        QTest::newRow("statistics") << ReportKind::Statistics << "statistics.htm";
        QTest::newRow("logins") << ReportKind::Logins << "logins.htm";
    }
    void wholeReports()
    {
        QFETCH(ReportKind, kind);
        QFETCH(QString, fixture);
        smallCatalogue();
        // The comparison is byte for byte, so line endings and escaping in the fixture matter as
        // much as the content.
        QCOMPARE(written(kind), TestReports::fixture(fixture));
    }

    void hostileTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QByteArray>("nameCell");
        QTest::addColumn<QByteArray>("addressCell");
        // Each row gives an engine name and address together with the exact cells the report must
        // produce. Markup and ampersands are escaped, and both quote kinds become entities. Only
        // http and https addresses, in any letter case, become links, and other schemes stay
        // escaped text.
        QTest::newRow("markup") << "<script>alert(1)</script>" << "http://a.example/?a=1&b=<2>"
                                << QByteArray("<tr><td>&lt;script&gt;alert(1)&lt;/script&gt;</td>")
                                << QByteArray("<td><a href=\"http://a.example/?a=1&amp;b=&lt;2&gt;\" target=\"_blank\">"
                                              "http://a.example/?a=1&amp;b=&lt;2&gt;</a></td></tr>");
        QTest::newRow("quotes break no attribute") << "Tom & Jerry's" << "https://x.example/\" onclick=\"x()"
                                << QByteArray("<tr><td>Tom &amp; Jerry&#39;s</td>")
                                << QByteArray("<td><a href=\"https://x.example/&quot; onclick=&quot;x()\" "
                                              "target=\"_blank\">https://x.example/&quot; onclick=&quot;x()</a></td></tr>");
        QTest::newRow("script address is text") << "S" << "javascript:alert('x')"
                                << QByteArray("<tr><td>S</td>")
                                << QByteArray("<td>javascript:alert(&#39;x&#39;)</td></tr>");
        QTest::newRow("file address is text") << "F" << "file:///etc/passwd" << QByteArray("<tr><td>F</td>")
                                << QByteArray("<td>file:///etc/passwd</td></tr>");
        QTest::newRow("scheme in capitals is a link") << "C" << "HTTPS://C.example/" << QByteArray("<tr><td>C</td>")
                                << QByteArray("<td><a href=\"HTTPS://C.example/\" target=\"_blank\">"
                                              "HTTPS://C.example/</a></td></tr>");
        QTest::newRow("non-ASCII") << "Suchmaschine Größe" << "" << QByteArray("<tr><td>Suchmaschine Größe</td>")
                                   << QByteArray("<td></td></tr>");
    }
    void hostileTexts()
    {
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(QByteArray, nameCell);
        QFETCH(QByteArray, addressCell);
        // The name doubles as user name and password, so the logins page shows three cells escaped
        // alike.
        clsSearchEngine &engine = addEngine(home->context(), 1, false);
        engine.SetName(name);
        engine.SetBaseURL(address);
        engine.RestoreLogin(name, name);
        // Both pages put the name cell at the start of a row line and the address cell on the line
        // after it.
        for (ReportKind kind : {ReportKind::Submission, ReportKind::Logins}) {
            const QList<QByteArray> lines = written(kind).split('\n');
            const QByteArray rowStart = nameCell;
            // The row is found by its first line, the expected name cell.
            const auto row = std::find_if(lines.cbegin(), lines.cend(),
                                          [&](const QByteArray &l) { return l.startsWith(rowStart); });
            QVERIFY2(row != lines.cend(), rowStart.constData());
            QCOMPARE((row + 1)->trimmed(), addressCell);
            if (kind == ReportKind::Logins) {
                // User name and password cells are escaped as the name is.
                const QByteArray escaped = nameCell.mid(8, nameCell.size() - 13);
                QVERIFY(row->contains("<td>" + escaped + "</td><td>" + escaped + "</td>"));
            }
        }
    }

    void projectNameIsEscaped()
    {
        // A project file name holding markup characters. The heading shows it escaped and without
        // the .qkp suffix.
        const QString path = ProjectTest::projectPath(*home, QStringLiteral("a<b>&c.qkp"));
        home->prompts().addFile(path);
        // The save takes its file name from the path queued on the prompts.
        QVERIFY(home->context().project().Save(true, false));
        QVERIFY(written(ReportKind::Statistics).contains("<h2>Project: a&lt;b&gt;&amp;c</h2>"));
    }

    // Shares as the statistics give them: half to even, each on its own.
    void shares_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("share");
        // Exact halves round to the even neighbour (12.5 to 12, 37.5 to 38, 62.5 to 62, 2.5 to 2,
        // 3.5 to 4) and other fractions round to the nearest. A zero total gives 0 instead of
        // dividing by zero.
        QTest::newRow("1 of 3") << 1 << 3 << 33;
        QTest::newRow("0 of 3") << 0 << 3 << 0;
        QTest::newRow("1 of 8: 12.5 to 12") << 1 << 8 << 12;
        QTest::newRow("3 of 8: 37.5 to 38") << 3 << 8 << 38;
        QTest::newRow("5 of 8: 62.5 to 62") << 5 << 8 << 62;
        QTest::newRow("1 of 40: 2.5 to 2") << 1 << 40 << 2;
        QTest::newRow("7 of 200: 3.5 to 4") << 7 << 200 << 4;
        QTest::newRow("2 of 3: 66.7 to 67") << 2 << 3 << 67;
        QTest::newRow("all") << 8 << 8 << 100;
        QTest::newRow("empty catalogue") << 0 << 0 << 0;
    }
    void shares()
    {
        QFETCH(int, count);
        QFETCH(int, total);
        QFETCH(int, share);
        QCOMPARE(sharePercent(count, total), share);
    }

    void statisticsOfEightEngines()
    {
        // Three unknown and five OK engines. 3/8 = 37.5 rounds to 38 and 5/8 = 62.5 rounds to 62,
        // each share on its own, and here they still add up to 100.
        for (int id = 1; id <= 8; ++id)
            addEngine(home->context(), id).RestoreSubmitStatus(id <= 3 ? clsSearchEngine::StatusUnknown
                                                                       : clsSearchEngine::StatusOK,
                                                                1, 1, 2026);
        const QByteArray page = written(ReportKind::Statistics);
        // The unknown status is labelled "None", and each statistics line ends in "<br>" plus
        // CRLF.
        QVERIFY(page.contains("None : 3 engine(s) - 38%<br>\r\n"));
        QVERIFY(page.contains("OK : 5 engine(s) - 62%<br>\r\n"));
        QVERIFY(page.contains("<br><b>Total : 8 engine(s) - 100%</b><br>\r\n"));
    }

    void emptyCatalogue()
    {
        // With no engines every share is 0%, and the never-saved project is headed "noname".
        const QByteArray page = written(ReportKind::Statistics);
        for (const char *label : {"None", "OK", "Later", "Failed"})
            QVERIFY(page.contains(QByteArray(label) + " : 0 engine(s) - 0%<br>\r\n"));
        QVERIFY(page.contains("<br><b>Total : 0 engine(s) - 0%</b><br>\r\n"));
        QVERIFY(page.contains("<h2>Project: noname</h2>"));
        // The other two pages are whole tables without rows.
        QVERIFY(written(ReportKind::Submission).endsWith("</table></body></html>\r\n"));
        QVERIFY(written(ReportKind::Logins).endsWith("</table></body></html>\r\n"));
    }

    // The grouped table holds every engine once, in status order, catalogue order within.
    void groupedByStatus()
    {
        // 7 is none of the named statuses. Such an engine sorts after every named status and gets
        // an empty status cell. The expected order is Unknown (4), OK (2, 5), Failed (1), then the
        // other (3).
        const qint16 statuses[] = {clsSearchEngine::StatusFailed, clsSearchEngine::StatusOK, 7,
                                   clsSearchEngine::StatusUnknown, clsSearchEngine::StatusOK};
        for (int i = 0; i < 5; ++i)
            addEngine(home->context(), i + 1).RestoreSubmitStatus(statuses[i], 1, 1, 2026);
        const QByteArray page = written(ReportKind::Submission);
        // Only the page from the grouped table's id onward is searched, which skips the first
        // table in catalogue order.
        const QByteArray grouped = page.mid(page.indexOf("id=\"by-status\""));
        QStringList order;
        for (const QByteArray &line : grouped.split('\n'))
            if (line.startsWith("<tr><td>Engine "))
                order << QString::fromLatin1(line.mid(8, 8));
        QCOMPARE(order, QStringList({"Engine 4", "Engine 2", "Engine 5", "Engine 1", "Engine 3"}));
        // The other status has no text of its own.
        QVERIFY(page.contains("<tr><td>Engine 3</td><td></td><td>1/1/2026</td>"));
    }

    // Over many engines (rows kept in chunks) the grouped table is the first one, stably sorted by status.
    void groupedTableOfManyEngines()
    {
        for (int i = 0; i < 300; ++i) {
            clsSearchEngine &engine = addEngine(home->context(), i + 1);
            // (i * 7) % 5 cycles through five status values, one of which the report shows with no
            // text. Every third engine, starting with the first, gets year 0.
            engine.RestoreSubmitStatus(qint16((i * 7) % 5), 1, 1, i % 3 ? 2026 : 0);
            if (i % 11 == 0)
                engine.SetName(QStringLiteral("Name with <markup> & a\r\nline break ~ %1").arg(i));
        }
        const QList<QByteArray> lines = written(ReportKind::Submission).split('\n');
        // The grouped table's heading line. Splitting on LF leaves its CR at the end.
        const qsizetype second = lines.indexOf("<h2 id=\"by-status\">By status</h2><table border=\"0\" width=\"100%\">\r");
        QVERIFY(second > 0);
        // Each engine row spans two lines (the name cell, then the rest). Rows are joined in pairs
        // until a line no longer starts a row.
        auto rowsFrom = [&lines](qsizetype at) {
            QList<QByteArray> rows;
            for (; lines.at(at).startsWith("<tr><td>"); at += 2)
                rows << lines.at(at) + lines.at(at + 1);
            return rows;
        };
        // The first table's rows begin at index 3 of the split page, and every engine appears
        // there once.
        const QList<QByteArray> first = rowsFrom(3);
        QCOMPARE(first.size(), 300);
        QList<QByteArray> expected;
        // The expected grouped table is a stable partition of the first table. Rows are grouped by
        // status text with catalogue order kept within each group, and rows with an empty status
        // cell come last.
        for (const char *status : {">Unknown<", ">OK<", ">Later<", ">Failed<"})
            for (const QByteArray &row : first)
                if (row.contains(status))
                    expected << row;
        for (const QByteArray &row : first)
            if (row.contains("</td><td></td><td>"))
                expected << row;
        QCOMPARE(rowsFrom(second + 2), expected);
    }

    // The page with passwords is for its owner only, also in place of an open one.
    void loginsReadableByOwnerOnly()
    {
        addEngine(home->context(), 1, false).RestoreLogin(QStringLiteral("u"), QStringLiteral("p"));
        QVERIFY(home->writeFile(QStringLiteral("reports/report.htm"), "old"));
        // 0x6644 in QFile flags is owner and user read/write plus group and other read. The old
        // page is readable by others before the logins page replaces it.
        QFile::setPermissions(reportPath(), QFile::Permissions(0x6644));
        QVERIFY(written(ReportKind::Logins).contains("<td>u</td><td>p</td>"));
        // The group and other bits are gone after the logins page is written in place of the old
        // file.
        QCOMPARE(QFile::permissions(reportPath()), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                                      QFile::WriteUser);
    }

    void reportsFolderIsMade()
    {
        // rmdir only succeeds on an empty folder. runReportCommand must make the folder again
        // without asking anything.
        QVERIFY(QDir(home->path()).rmdir(QStringLiteral("reports")));
        QStringList opened;
        // While the handler lives it replaces the desktop viewer, records the URL and reports
        // success.
        const SafeOpener::ScopedHandler recorder([&opened](const QUrl &url) {
            opened << url.toLocalFile();
            return true;
        });
        QVERIFY(runReportCommand(home->context(), ReportKind::Submission));
        // The page is opened once, by its resolved path.
        QCOMPARE(opened, QStringList{QFileInfo(reportPath()).canonicalFilePath()});
        QVERIFY(QFile::exists(reportPath()));
        QVERIFY(home->prompts().asked().isEmpty());
    }

    // A report that cannot be written is told, and no page is shown for it.
    void unwritableReportIsTold()
    {
        // Writing a file below reports/report.htm makes report.htm a folder, so the page cannot be
        // written there.
        QVERIFY(home->writeFile(QStringLiteral("reports/report.htm/in-the-way"), "a folder where the page goes"));
        QStringList opened;
        const SafeOpener::ScopedHandler recorder([&opened](const QUrl &url) {
            opened << url.toLocalFile();
            return true;
        });
        const bool shown = runReportCommand(home->context(), ReportKind::Statistics);
        QVERIFY(!shown);
        QVERIFY(opened.isEmpty());
        // Exactly one warning is raised. It starts with the general message and names the reason.
        QCOMPARE(home->prompts().asked().size(), 1);
        QCOMPARE(home->prompts().asked().at(0).icon, Prompts::Icon::Warning);
        QVERIFY(home->prompts().asked().at(0).text.startsWith(QStringLiteral("The report could not be written")));
        QVERIFY(home->prompts().asked().at(0).text.contains(QStringLiteral("A folder of that name is in the way.")));
    }

    void viewerThatFailsIsTold()
    {
        // Every open fails. The page is written, but the command returns false and one prompt
        // tells that no viewer could be started.
        const SafeOpener::ScopedHandler failing([](const QUrl &) { return false; });
        QVERIFY(!runReportCommand(home->context(), ReportKind::Statistics));
        QCOMPARE(home->prompts().asked().size(), 1);
        QVERIFY(home->prompts().asked().at(0).text.contains(QStringLiteral("could be started")));
    }
};

QTEST_GUILESS_MAIN(TestReports)
#include "tst_reports.moc"
