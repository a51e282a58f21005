/*
 * Checks that both ways of replacing a file keep the old content when a write fails, and that a
 * read-only file is refused and keeps its mode. writeBy sends the same bytes through
 * replaceFileContents, or through clsInifile as a plain or coded data file. FileSizeLimit caps
 * file size while it lives, which stands in for a full disk. A second test checks that
 * copyToBackup keeps the existing .bak file when the copy cannot complete.
 */
#include "FileSizeLimit.h"
#include "TestHome.h"
#include "core/DataFileBackup.h"
#include "core/FileReplace.h"
#include "core/clsInifile.h"

#include <QtTest>

// The one path by which the program replaces a file: the old file stays as it
// was when anything goes wrong, and a read-only file is left alone.
class TestFileReplace : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestHome> home;
    QString file() const { return home->dataPath(QStringLiteral("f.ini")); }
    // Read bits for owner, group and other, with no write bit.
    static constexpr QFileDevice::Permissions kReadOnly =
        QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

    // Writes through each writer of the program: the whole-file path and the data file engine.
    static bool writeBy(int writer, const QString &path, const QByteArray &bytes)
    {
        // Writer 0 takes the whole-file path. Writer 3 writes a coded data file, and any other
        // value, 2 in the rows, writes a plain one. The WriteLine results are not checked here;
        // success is what CloseFile returns.
        if (writer == 0)
            return replaceFileContents(path, bytes);
        clsInifile ini(QString(), nullptr);
        if (!ini.OpenFileWrite(path, writer == 3))
            return false;
        for (const QByteArray &line : bytes.split('\n'))
            ini.WriteLine(QString::fromLatin1(line));
        return ini.CloseFile();
    }

private Q_SLOTS:
    void init() { home = std::make_unique<TestHome>(); }
    void cleanup() { home.reset(); }

    void failuresKeepTheOldFile_data()
    {
        QTest::addColumn<int>("writer");
        QTest::newRow("whole file") << 0;
        QTest::newRow("plain data file") << 2;
        QTest::newRow("coded data file") << 3;
    }
    void failuresKeepTheOldFile()
    {
        QFETCH(int, writer);
        const QByteArray old = "old content\r\n";
        QVERIFY(home->writeFile(QStringLiteral("data/f.ini"), old));
        const QByteArray big(64 * 1024, 'x');

        // A full disk, with a small and a large new content.
        for (const QByteArray &bytes : {QByteArray("small"), big}) {
            // The limit is half the new size plus one: 3 bytes for "small" and 32769 for the
            // 65536-byte content, so neither fits. Each limit ends with its loop pass, before the
            // old content is compared.
            FileSizeLimit fullDisk(bytes.size() / 2 + 1);
            QVERIFY(fullDisk.active());
            QVERIFY(!writeBy(writer, file(), bytes));
        }
        QCOMPARE(home->readFile(QStringLiteral("data/f.ini")), old);

        // A read-only file, even for root.
        QVERIFY(QFile::setPermissions(file(), kReadOnly));
        // Root could write the file regardless of its mode, so the refusal below must come from
        // the program's own check of the permission bits.
        QVERIFY(isReadOnlyFile(file()));
        QVERIFY(!writeBy(writer, file(), "new"));
        QCOMPARE(home->readFile(QStringLiteral("data/f.ini")), old);
        constexpr QFileDevice::Permissions kModeBits = QFileDevice::Permissions(0x7077); // owner, group, other
        // The mask leaves out Qt's 0x0700 user bits, which describe the running user rather than
        // the file, so this compares only the mode: the refused write left it read-only.
        QCOMPARE(QFile::permissions(file()) & kModeBits, kReadOnly);
        QVERIFY(saveFailureReason(file()).contains(QStringLiteral("read-only")));

        // With the owner write bit back, the same writer succeeds, so the refusal came from the
        // mode alone.
        QVERIFY(QFile::setPermissions(file(), kReadOnly | QFileDevice::WriteOwner));
        QVERIFY(writeBy(writer, file(), "new"));
        QVERIFY(home->readFile(QStringLiteral("data/f.ini")) != old);
    }

    // The 4096-byte engines.ini cannot be copied under a 100-byte limit, and the failed copy must
    // leave engines.bak as it was. The inner scope lifts the limit before the checks, and a later
    // copy without a limit replaces the backup whole.
    void backupOnAFullDiskKeepsTheGoodCopy()
    {
        const QString source = home->dataPath(QStringLiteral("engines.ini"));
        QVERIFY(home->writeFile(QStringLiteral("data/engines.ini"), QByteArray(4096, 'n')));
        QVERIFY(home->writeFile(QStringLiteral("data/engines.bak"), "good backup"));
        {
            FileSizeLimit fullDisk(100);
            QVERIFY(fullDisk.active());
            QVERIFY(!copyToBackup(source));
        }
        QCOMPARE(home->readFile(QStringLiteral("data/engines.bak")), QByteArray("good backup"));
        QVERIFY(copyToBackup(source));
        QCOMPARE(home->readFile(QStringLiteral("data/engines.bak")), QByteArray(4096, 'n'));
    }
};

QTEST_GUILESS_MAIN(TestFileReplace)
#include "tst_filereplace.moc"
