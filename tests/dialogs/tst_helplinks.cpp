/*
 * Checks how help links are handled: `programVersionText` turns a dotted version into display
 * text, `HelpLinks::classify` sorts a link already resolved against a help page into a page in the
 * help folder, an outside address or a refusal, and `HelpLinks::mayLoad` decides which resources a
 * page may load. The classify cases build a real folder tree in a temporary directory, because
 * whether a linked file exists changes the answer. A last case scans every shipped help page and
 * requires each of its links to classify as a page.
 */
#include "core/ProgramInfo.h"
#include "dialogs/HelpLinks.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

class TestHelpLinks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void versionText_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("text");
        QTest::newRow("this release") << "1.0.103" << "Version 1.0.103";
        // Each part loses its leading zeros on its own, so "01.00.0103" shows the same as
        // "1.0.103".
        QTest::newRow("leading zeros") << "01.00.0103" << "Version 1.0.103";
        // A missing third part shows as 0, so two parts still give three numbers.
        QTest::newRow("missing revision") << "2.1" << "Version 2.1.0";
    }
    void versionText()
    {
        QFETCH(QString, version);
        QTEST(programVersionText(version), "text");
        // Called with no argument, the text comes from the program's own version, which this pins
        // to 1.0.103.
        QCOMPARE(programVersionText(), QStringLiteral("Version 1.0.103"));
    }

    void classify_data()
    {
        QTest::addColumn<QString>("link"); // relative to the help folder, or a full address
        QTest::addColumn<int>("kind");
        QTest::newRow("page") << "project.html" << int(HelpLinks::Kind::Page);
        QTest::newRow("place in a page") << "project.html#save" << int(HelpLinks::Kind::Page);
        QTest::newRow("web") << "https://example.com/" << int(HelpLinks::Kind::Outside);
        // The name is well formed but no such file is written under the help folder, so whether
        // the file exists decides this refusal.
        QTest::newRow("missing page") << "nothing.html" << int(HelpLinks::Kind::Refused);
        // The file exists in the help folder, but only .html files count as pages; `mayLoad` below
        // still lets a page load it.
        QTest::newRow("picture is no page") << "picture.png" << int(HelpLinks::Kind::Refused);
        // This file really exists, one level above the help folder, so the folder bound alone
        // refuses it.
        QTest::newRow("outside the folder") << "../outside.html" << int(HelpLinks::Kind::Refused);
        QTest::newRow("mail") << "mailto:a@example.com" << int(HelpLinks::Kind::Refused);
        QTest::newRow("script") << "javascript:alert(1)" << int(HelpLinks::Kind::Refused);
    }
    void classify()
    {
        QFETCH(QString, link);
        QFETCH(int, kind);
        QTemporaryDir root;
        const QString help = root.path() + QStringLiteral("/help");
        QDir().mkpath(help);
        // The files stay empty, since only their existence matters to `classify`.
        for (const QString &name : {help + QStringLiteral("/index.html"), help + QStringLiteral("/project.html"),
                                    help + QStringLiteral("/picture.png"), root.path() + QStringLiteral("/outside.html")}) {
            QFile f(name);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // Links resolve against index.html as a local file URL, the way a page's relative links
        // would resolve when it is shown.
        const QUrl page = QUrl::fromLocalFile(help + QStringLiteral("/index.html"));
        QCOMPARE(int(HelpLinks::classify(page.resolved(QUrl(link)), help)), kind);
        // A picture inside the help folder may be loaded as a resource, even though it is refused
        // as a link target.
        QCOMPARE(HelpLinks::mayLoad(page.resolved(QUrl(QStringLiteral("picture.png"))), help), true);
        QCOMPARE(HelpLinks::mayLoad(page.resolved(QUrl(QStringLiteral("../outside.html"))), help), false);
        // A web address is refused even when it points at the loopback host.
        QCOMPARE(HelpLinks::mayLoad(QUrl(QStringLiteral("http://127.0.0.1/x.png")), help), false);
    }

    // The shipped pages link only to each other and load nothing from outside.
    void shippedPagesHoldTogether()
    {
        const QString help = QStringLiteral(QUILLMARK_SOURCE_DATA) + QStringLiteral("/help");
        const QStringList pages = QDir(help).entryList({QStringLiteral("*.html")});
        QVERIFY(pages.contains(QStringLiteral("index.html")));
        // With no pages the loop below would pass without checking anything, so at least eight
        // pages must be present.
        QVERIFY(pages.size() >= 8);
        // Group 2 is the double-quoted value of an href or src attribute; values in single quotes
        // or without quotes are not matched.
        static const QRegularExpression href(QStringLiteral("(href|src)=\"([^\"]*)\""));
        for (const QString &name : pages) {
            QFile file(help + QLatin1Char('/') + name);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            QVERIFY2(!text.contains(QStringLiteral("<script"), Qt::CaseInsensitive), qPrintable(name));
            const QUrl page = QUrl::fromLocalFile(file.fileName());
            for (auto it = href.globalMatch(text); it.hasNext();) {
                const QString link = it.next().captured(2);
                // This also covers src, so the shipped pages can only embed other help pages: a
                // picture would be refused as a page.
                QVERIFY2(HelpLinks::classify(page.resolved(QUrl(link)), help) == HelpLinks::Kind::Page,
                         qPrintable(name + QStringLiteral(": ") + link));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestHelpLinks)
#include "tst_helplinks.moc"
