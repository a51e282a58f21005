/*
 * Tests the about box and the help viewer. init installs a SafeOpener::ScopedHandler that records
 * each URL passed to the opener in opened instead of handing it on, and cleanup removes it, so
 * each test sees only its own requests. The about box is checked with and without its picture and
 * closed by its buttons or Escape. The help viewer must follow links inside its own folder, send
 * web links to the opener and ignore every other file or scheme.
 */
#include "TestHome.h"
#include "core/ProgramFolder.h"
#include "core/ProgramInfo.h"
#include "core/SafeOpener.h"
#include "dialogs/HelpLinks.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmHelp.h"

#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>

class TestAboutHelp : public QObject
{
    Q_OBJECT
private:
    // Filled by the recording handler and cleared at the start of each test.
    QList<QUrl> opened;
    std::unique_ptr<SafeOpener::ScopedHandler> recorder;

private Q_SLOTS:
    void init()
    {
        opened.clear();
        recorder = std::make_unique<SafeOpener::ScopedHandler>([this](const QUrl &url) {
            opened << url;
            return true;
        });
    }
    void cleanup() { recorder.reset(); }

    void aboutBox_data()
    {
        QTest::addColumn<bool>("withPicture");
        QTest::newRow("picture") << true;
        QTest::newRow("picture missing") << false;
    }
    void aboutBox()
    {
        QFETCH(bool, withPicture);
        TestHome home;
        // Only the "picture" row copies the bitmap. The other row checks that a missing picture
        // still gives a working box that asks nothing.
        if (withPicture)
            QVERIFY(QFile::copy(QStringLiteral(QUILLMARK_SOURCE_DATA "/about.bmp"), home.dataPath(QStringLiteral("about.bmp"))));
        // The backslash path is resolved by the home's context, not used as is.
        frmAbout about(home.context().filePath(QStringLiteral("\\data\\about.bmp")));
        about.show();
        QCOMPARE(about.windowTitle(), QStringLiteral("About program"));
        QCOMPARE(about.findChild<QLabel *>(QStringLiteral("lblVersion"))->text(), QStringLiteral("Version 1.0.103"));
        QVERIFY(about.findChild<QPushButton *>(QStringLiteral("cmdOK"))->isDefault());
        auto *homePage = about.findChild<QPushButton *>(QStringLiteral("btnHomepage"));
        QCOMPARE(homePage->text(), QStringLiteral("Home page"));
        QCOMPARE(homePage->toolTip(), QStringLiteral("Go to home page of the program"));
        QCOMPARE(about.width(), 360);
        QVERIFY(home.prompts().asked().isEmpty());

        // "Home page" asks the desktop for the address and closes the box.
        homePage->click();
        // Exactly one URL, the program's home page, must reach the opener.
        QCOMPARE(opened, QList<QUrl>{QUrl(programHomePage())});
        QVERIFY(!about.isVisible());
        QCOMPARE(about.result(), int(QDialog::Accepted));
    }

    void escapeClosesTheAboutBox()
    {
        // The picture path does not exist, and the box must still open and close.
        frmAbout about(QStringLiteral("/nonexistent/about.bmp"));
        about.show();
        QTest::keyClick(&about, Qt::Key_Escape);
        QVERIFY(!about.isVisible());
        // Escape closes the box without sending anything to the opener.
        QVERIFY(opened.isEmpty());
    }

    void helpFollowsItsOwnLinksOnly()
    {
        TestHome home;
        // The help tree is copied into the home because the viewer reads pages from the home's
        // data folder.
        QVERIFY(copyFolderTree(QStringLiteral(QUILLMARK_SOURCE_DATA "/help"), home.dataPath(QStringLiteral("help"))));
        frmHelp help(HelpLinks::helpIndexPath(home.path()));
        help.show();
        auto *pages = help.findChild<QTextBrowser *>(QStringLiteral("txtHelp"));
        QVERIFY(pages->source().toLocalFile().endsWith(QStringLiteral("/data/help/index.html")));
        QCOMPARE(pages->documentTitle(), QStringLiteral("Quillmark Help"));

        // The relative link is resolved against the current page, inside the help folder.
        Q_EMIT pages->anchorClicked(QUrl(QStringLiteral("macros.html")));
        QVERIFY(pages->source().toLocalFile().endsWith(QStringLiteral("/macros.html")));
        // Back becomes enabled once a second page has been visited.
        QVERIFY(help.findChild<QPushButton *>(QStringLiteral("btnHelpBack"))->isEnabled());

        // A web address goes to the desktop; other files and schemes go nowhere.
        Q_EMIT pages->anchorClicked(QUrl(QStringLiteral("https://example.com/more")));
        Q_EMIT pages->anchorClicked(QUrl(QStringLiteral("file:///etc/passwd")));
        // A file URL outside the folder and a path leading out of it both leave the page unchanged
        // and reach no opener.
        Q_EMIT pages->anchorClicked(QUrl(QStringLiteral("../engines.ini")));
        QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.com/more"))});
        QVERIFY(pages->source().toLocalFile().endsWith(QStringLiteral("/macros.html")));
        // Nothing outside the help folder is read, not even as a picture.
        QVERIFY(!pages->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("file:///etc/passwd"))).isValid());

        // Contents always returns to index.html.
        help.findChild<QPushButton *>(QStringLiteral("btnHelpContents"))->click();
        QVERIFY(pages->source().toLocalFile().endsWith(QStringLiteral("/index.html")));
    }
};

QTEST_MAIN(TestAboutHelp)
#include "tst_abouthelp.moc"
