/*
 * Checks that pictureOr returns the fallback icon unless the file at the given path holds a
 * picture Qt can read. Each row writes its bytes to a temporary status-ok.png, or writes nothing
 * for a null array, then compares cache keys with the fallback and checks that the result still
 * has sizes.
 */
#include "core/PictureFile.h"

#include <QPixmap>
#include <QTemporaryDir>
#include <QtTest>

// A picture of the program folder stands in only when Qt can read it.
class tst_PictureFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void picturesThatCannotBeReadGiveTheFallback_data();
    void picturesThatCannotBeReadGiveTheFallback();
};

void tst_PictureFile::picturesThatCannotBeReadGiveTheFallback_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("fromFile");
    // A null array leaves no file at all, while the empty row below writes a zero-byte file; the
    // test body tells them apart with isNull, not isEmpty.
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("empty") << QByteArray("") << false;
    QTest::newRow("damaged") << QByteArray("\x89PNG\r\n\x1a\nnot a picture at all") << false;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QPixmap pixel(4, 4);
    pixel.fill(Qt::green);
    pixel.save(&buffer, "PNG");
    QTest::newRow("picture") << png << true;
}

void tst_PictureFile::picturesThatCannotBeReadGiveTheFallback()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, fromFile);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("status-ok.png"));
    if (!content.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QPixmap drawn(4, 4);
    drawn.fill(Qt::red);
    const QIcon fallback(drawn);
    const QIcon icon = pictureOr(path, fallback);
    // Equal cache keys mean the fallback object itself came back.
    QCOMPARE(icon.cacheKey() == fallback.cacheKey(), !fromFile);
    QVERIFY(!icon.availableSizes().isEmpty());
}

QTEST_MAIN(tst_PictureFile)
#include "tst_picturefile.moc"
