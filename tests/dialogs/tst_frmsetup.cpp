/*
 * Tests the Options dialog frmSetup against a fresh TestHome's settings. It checks the tab
 * captions, how BrowserTabsQueryClose values map to the radio buttons and back, and how the
 * quick-open box enables the order list. It also covers moving entries in that list, OK writing
 * every control, and Cancel or Escape leaving the settings file identical byte for byte. child
 * aborts the whole run with qFatal when a control name is not found. stored reports "<missing>"
 * for absent keys, so an unset key never looks like an empty value.
 */
#include "TestHome.h"
#include "dialogs/frmSetup.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

class TestFrmSetup : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestHome> home;
    SettingsStore &settings() { return home->context().settings(); }
    // qFatal stops at once on a renamed or missing control instead of failing later on a null
    // pointer.
    template <typename T> static T *child(QWidget &w, const QString &name)
    {
        T *found = w.findChild<T *>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    // Returns the list's entries top to bottom as their display texts.
    static QStringList order(frmSetup &dialog)
    {
        QStringList entries;
        auto *list = child<QListWidget>(dialog, QStringLiteral("lstSearchOrder"));
        for (int i = 0; i < list->count(); ++i)
            entries << list->item(i)->text();
        return entries;
    }
    QString stored(const SettingKey &key) { return settings().contains(key) ? settings().value(key) : QStringLiteral("<missing>"); }

private Q_SLOTS:
    void init() { home = std::make_unique<TestHome>(); }
    void cleanup() { home.reset(); }

    void pagesAndCaptions()
    {
        frmSetup dialog(settings());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Options"));
        auto *tab = child<QTabWidget>(dialog, QStringLiteral("Tab"));
        QCOMPARE(tab->count(), 3);
        QCOMPARE(tab->tabText(0), QStringLiteral("Search engines window"));
        QCOMPARE(tab->tabText(1), QStringLiteral("Browser tabs"));
        QCOMPARE(tab->tabText(2), QStringLiteral("Miscellaneous"));
        // The first page is current when the dialog opens, and ShowOptionsPage(2) switches to the
        // third.
        QCOMPARE(tab->currentWidget()->objectName(), QStringLiteral("frames(0)"));
        dialog.ShowOptionsPage(2);
        QCOMPARE(tab->currentWidget()->objectName(), QStringLiteral("frames(2)"));
        QVERIFY(child<QPushButton>(dialog, QStringLiteral("OKButton"))->isDefault());
        QCOMPARE(child<QPushButton>(dialog, QStringLiteral("CancelButton"))->text(), QStringLiteral("Cancel"));
        QCOMPARE(child<QRadioButton>(dialog, QStringLiteral("oAskClose(1)"))->text(),
                 QStringLiteral("&Only if engine is in \"Unknown\" state"));
        QCOMPARE(child<QCheckBox>(dialog, QStringLiteral("chBackupDatafiles"))->text(),
                 QStringLiteral("Backup important data files when program starts"));
    }

    void storedTwoIsWrittenBackUnchanged()
    {
        // A stored "2" selects oAskClose(1), and OK must write "2" back rather than the button's
        // index.
        settings().setValue(SettingsKeys::BrowserTabsQueryClose, QStringLiteral("2"));
        frmSetup dialog(settings());
        QVERIFY(child<QRadioButton>(dialog, QStringLiteral("oAskClose(1)"))->isChecked());
        child<QPushButton>(dialog, QStringLiteral("OKButton"))->click();
        QVERIFY((dialog.result() == QDialog::Accepted));
        QCOMPARE(stored(SettingsKeys::BrowserTabsQueryClose), QStringLiteral("2"));
    }

    void quickOpenEnablesTheOrder()
    {
        frmSetup dialog(settings());
        auto *quickOpen = child<QCheckBox>(dialog, QStringLiteral("chSearchQuickOpen"));
        // Quick open starts checked. One click unchecks it and disables the list and both move
        // buttons.
        QVERIFY(quickOpen->isChecked());
        quickOpen->click();
        for (const char *name : {"lstSearchOrder", "btnSearchOrderUp", "btnSearchOrderDown"})
            QVERIFY2(!child<QWidget>(dialog, QString::fromLatin1(name))->isEnabled(), name);
        child<QPushButton>(dialog, QStringLiteral("OKButton"))->click();
        // With quick open off, the order is still written, and entry 3 keeps its default "Submit
        // page".
        QCOMPARE(stored(SettingsKeys::SearchQuickOpen), QStringLiteral("0"));
        QCOMPARE(stored(SettingsKeys::SearchQuickOpenOrder(3)), QStringLiteral("Submit page"));

        // A new dialog reads the stored "0", so the list starts disabled until the box is checked
        // again.
        frmSetup again(settings());
        QVERIFY(!child<QWidget>(again, QStringLiteral("lstSearchOrder"))->isEnabled());
        child<QCheckBox>(again, QStringLiteral("chSearchQuickOpen"))->click();
        QVERIFY(child<QWidget>(again, QStringLiteral("btnSearchOrderUp"))->isEnabled());
    }

    void submitPageMovedToTheTop()
    {
        frmSetup dialog(settings());
        auto *list = child<QListWidget>(dialog, QStringLiteral("lstSearchOrder"));
        auto *up = child<QPushButton>(dialog, QStringLiteral("btnSearchOrderUp"));
        auto *down = child<QPushButton>(dialog, QStringLiteral("btnSearchOrderDown"));
        // Row 2 holds "Submit page" in the default order. Two clicks on Up bring it to row 0.
        list->setCurrentRow(2);
        up->click();
        up->click();
        QCOMPARE(list->currentRow(), 0);
        // Up on the first row leaves the list unchanged.
        up->click(); // the first entry stays where it is
        QCOMPARE(order(dialog).first(), QStringLiteral("Submit page"));
        list->setCurrentRow(4);
        // Down on the last row (row 4) leaves the list unchanged.
        down->click(); // so does the last
        QCOMPARE(order(dialog), (QStringList{"Submit page", "Home page", "Login page", "Update page", "Search page"}));
        child<QPushButton>(dialog, QStringLiteral("OKButton"))->click();
        const QStringList expected = {"Submit page", "Home page", "Login page", "Update page", "Search page"};
        // Entries are stored under keys 1 to 5 in list order.
        for (int k = 1; k <= 5; ++k)
            QCOMPARE(stored(SettingsKeys::SearchQuickOpenOrder(k)), expected.at(k - 1));
    }

    void okWritesEveryControl()
    {
        frmSetup dialog(settings());
        // Choosing oAskClose(2) stores "0". Each check box click flips its default, and the
        // untouched boxes show their defaults.
        child<QRadioButton>(dialog, QStringLiteral("oAskClose(2)"))->click();
        child<QCheckBox>(dialog, QStringLiteral("chOpenLastFile"))->click();
        child<QCheckBox>(dialog, QStringLiteral("chDisplaySETooltips"))->click();
        child<QCheckBox>(dialog, QStringLiteral("chBackupProject"))->click();
        child<QLineEdit>(dialog, QStringLiteral("txtNewMacro"))->setText(QStringLiteral("  Sign-up form "));
        child<QPushButton>(dialog, QStringLiteral("OKButton"))->click();
        QCOMPARE(stored(SettingsKeys::BrowserTabsQueryClose), QStringLiteral("0"));
        QCOMPARE(stored(SettingsKeys::SearchQuickOpen), QStringLiteral("1"));
        QCOMPARE(stored(SettingsKeys::OpenLastFile), QStringLiteral("1"));
        QCOMPARE(stored(SettingsKeys::DisplaySETooltips), QStringLiteral("0"));
        QCOMPARE(stored(SettingsKeys::BackupDatafiles), QStringLiteral("1"));
        QCOMPARE(stored(SettingsKeys::BackupProject), QStringLiteral("0"));
        // The macro name is stored exactly as typed, spaces included.
        QCOMPARE(stored(SettingsKeys::NewMacroName), QStringLiteral("  Sign-up form "));
    }

    void cancelAndCloseWriteNothing_data()
    {
        QTest::addColumn<bool>("viaCancel");
        QTest::newRow("Cancel") << true;
        QTest::newRow("Escape") << false;
    }
    void cancelAndCloseWriteNothing()
    {
        QFETCH(bool, viaCancel);
        // "other" matches no radio button. sync writes it to disk before the snapshot is taken.
        settings().setValue(SettingsKeys::BrowserTabsQueryClose, QStringLiteral("other"));
        settings().sync();
        // A byte-for-byte snapshot of the settings file before the dialog opens.
        const QByteArray before = [this] {
            QFile f(settings().fileName());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        frmSetup dialog(settings());
        dialog.show();
        child<QRadioButton>(dialog, QStringLiteral("oAskClose(2)"))->click();
        child<QCheckBox>(dialog, QStringLiteral("chOpenLastFile"))->click();
        child<QLineEdit>(dialog, QStringLiteral("txtNewMacro"))->setText(QStringLiteral("x"));
        if (viaCancel)
            child<QPushButton>(dialog, QStringLiteral("CancelButton"))->click();
        else
            QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QVERIFY(!(dialog.result() == QDialog::Accepted));
        // After sync the file must equal the snapshot. This shows that neither Cancel nor Escape
        // wrote anything and that "other" was not replaced.
        settings().sync();
        QFile after(settings().fileName());
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), before);
    }
};

QTEST_MAIN(TestFrmSetup)
#include "tst_frmsetup.moc"
