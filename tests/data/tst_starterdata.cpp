/*
 * Checks the files a fresh installation ships in the source data folder. The submit-fields
 * template is read through clsInifile section by section into a Template, and its fields, ids and
 * categories are checked. The PAD field ids are checked one per data row. Raw bytes from
 * sourceFile are also used to validate the BMP and PNG headers and to make sure the local HTML
 * pages load nothing and run nothing.
 */
#include "core/DataFileChecksum.h"
#include "core/clsInifile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtEndian>
#include <QtTest>

// The files a fresh installation starts with, checked as shipped in data/.
class TestStarterData : public QObject
{
    Q_OBJECT

private:
    // One "id;name" line from the template, with the section header it was found under.
    struct Field {
        QString id;
        QString name;
        QString category;
    };

    struct Template {
        // When opened is false, readTemplate returns at once and every list stays empty.
        bool opened = false;
        QList<Field> fields;
        QStringList categories;
        QStringList unclosed; // sections that run into the next header or the end
    };

    // Reads the template the way a new project does: section by section,
    // each up to "-sectionend-", every line with ";" a field.
    static Template readTemplate()
    {
        Template t;
        // The root is the parent of the data folder, because OpenFile is given a path that starts
        // with "\\data\\".
        clsInifile ini(QDir(QStringLiteral(QUILLMARK_SOURCE_DATA "/..")).absolutePath(), nullptr);
        t.opened = ini.OpenFile(QStringLiteral("\\data\\submitfields.ini"), true);
        if (!t.opened)
            return t;
        QString category;
        while (ini.ReadNextHeader(category)) {
            t.categories << category;
            bool closed = false;
            QString line;
            while (ini.ReadLine(line)) {
                // The end marker closes the section and stops reading lines for it.
                if (line == QLatin1String("-sectionend-")) {
                    closed = true;
                    break;
                }
                if (line.startsWith(QLatin1Char('['))) // a header swallowed by an open section
                    break;
                // Only the first ';' splits, so a name may contain further semicolons. Lines
                // without ';' are skipped. Example: "Program_Name;Program name" gives id
                // "Program_Name" and name "Program name".
                const qsizetype semicolon = line.indexOf(QLatin1Char(';'));
                if (semicolon >= 0)
                    t.fields.append({line.left(semicolon), line.mid(semicolon + 1), category});
            }
            // A section stopped by a header or by the end of the file is recorded as unclosed.
            if (!closed)
                t.unclosed << category;
        }
        ini.CloseFile();
        return t;
    }

    static QByteArray sourceFile(const QString &relative)
    {
        QFile file(QStringLiteral(QUILLMARK_SOURCE_DATA "/") + relative);
        // An empty array on failure makes the callers' isEmpty and startsWith checks fail instead
        // of crashing.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private Q_SLOTS:
    void templateIsPlainWithClosedSections()
    {
        const QByteArray bytes = sourceFile(QStringLiteral("submitfields.ini"));
        QVERIFY(!bytes.isEmpty());
        QVERIFY2(!bytes.startsWith(datafile::marker()), "shipped plain, so users can read and edit it");
        // The reader splits lines at CR: a bare LF would glue the whole file into one line.
        QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
        // The final line must also end in CRLF so the reader sees it as a complete line.
        QVERIFY(bytes.endsWith("\r\n"));

        const Template t = readTemplate();
        QVERIFY(t.opened);
        QVERIFY(t.categories.size() > 1);
        QCOMPARE(t.unclosed, QStringList());
        // Comparing the list size with the size of a set built from it catches a category header
        // used twice.
        QCOMPARE(t.categories.size(), QSet<QString>(t.categories.begin(), t.categories.end()).size());
    }

    void fieldsHaveUniqueSafeIdsAndNames()
    {
        const Template t = readTemplate();
        QVERIFY(!t.fields.isEmpty());
        // Ids travel through CSV lines (split at "," and ";") and project lines
        // (split at "="); the PAD import matches them without regard to case.
        static const QRegularExpression safeId(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
        QSet<QString> seen;
        for (const Field &f : t.fields) {
            QVERIFY2(safeId.match(f.id).hasMatch(), qPrintable(f.id));
            // Ids are compared in lower case, so "Company_City" and "company_city" count as the
            // same id.
            QVERIFY2(!seen.contains(f.id.toLower()), qPrintable(QStringLiteral("twice: ") + f.id));
            seen.insert(f.id.toLower());
            QVERIFY2(!f.name.trimmed().isEmpty(), qPrintable(QStringLiteral("no name: ") + f.id));
            // A name with leading or trailing spaces fails here even if it is otherwise non-empty.
            QCOMPARE(f.name, f.name.trimmed());
        }
    }

    void padFieldsPresent_data()
    {
        QTest::addColumn<QString>("id");
        const char *const ids[] = {
            "company_name", "company_address_1", "company_address_2", "Company_City",
            "Company_State_Province", "Company_Zip", "Company_Country", "Website_URL",
            "Author_First_Name", "Author_Last_Name", "Author_Email", "Contact_First_Name",
            "Contact_Last_Name", "Contact_Email", "Sales_Email", "Support_Email", "General_Email",
            "Sales_Phone", "Support_Phone", "Company_Phone", "Company_Fax", "Program_Name",
            "Program_Version", "Program_Release_Month", "Program_Release_Day",
            "Program_Release_Year", "Program_Cost_Dollars", "Program_Cost_Other", "Program_Type",
            "Program_Release_Status", "Program_Install_Support", "Program_OS_Support",
            "Program_Language", "Program_Change_Info", "Program_System_Requirements",
            "Program_Specific_Category", "Program_Categories", "Filename_Versioned",
            "Filename_Previous", "Filename_Generic", "Filename_Long", "File_Size_Bytes",
            "File_Size_K", "File_Size_MB", "Has_Expire_Info", "Expire_Count", "Expire_Based_On",
            "Expire_Other_Info", "Expire_Month", "Expire_Day", "Expire_Year", "Includes_JAVA_VM",
            "Includes_VB_Runtime", "Includes_DirectX", "Keywords", "Char_Desc_45", "Char_Desc_80",
            "Char_Desc_250", "Char_Desc_450", "Char_Desc_2000", "Application_Info_URL",
            "Application_Order_URL", "Application_Screenshot_URL", "Application_Icon_URL",
            "Application_XML_File_URL", "Primary_Download_URL", "Secondary_Download_URL",
            "Additional_Download_URL_1", "Additional_Download_URL_2", "Distribution_Permissions",
            "EULA"};
        // Each id is its own row, so a failure names exactly the missing id.
        for (const char *id : ids)
            QTest::newRow(id) << QString::fromLatin1(id);
    }

    // Every field a PAD file can fill is in the template, spelt exactly as the
    // import names it (CSV files match ids case-sensitively).
    void padFieldsPresent()
    {
        QFETCH(QString, id);
        const Template t = readTemplate();
        const auto found = std::find_if(t.fields.cbegin(), t.fields.cend(),
                                        [&](const Field &f) { return f.id == id; });
        QVERIFY(found != t.fields.cend());
    }

    void bitmaps_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // The splash window is a fixed 450 x 300 pixels and shows the picture unscaled.
        QTest::newRow("splash") << "startup.bmp" << 450 << 300;
        // 360 pixels wide, which is the width the about box is checked for.
        QTest::newRow("about") << "about.bmp" << 360 << 220;
    }

    // Uncompressed 24-bit BMPs with the plain Windows header, complete on disk.
    void bitmaps()
    {
        QFETCH(QString, file);
        QFETCH(int, width);
        QFETCH(int, height);
        const QByteArray bmp = sourceFile(file);
        // 54 bytes is the 14-byte file header plus the 40-byte info header.
        QVERIFY(bmp.size() >= 54);
        QVERIFY(bmp.startsWith("BM"));
        const auto *b = reinterpret_cast<const uchar *>(bmp.constData());
        // BMP header fields are read little-endian. Offset 10 is where the pixels start, and 14 is
        // the info header size (at least 40). 18 is the width, and 22 is the height, which is
        // negative for top-down images, hence qAbs. 28 is bits per pixel, and 30 is the
        // compression, where 0 means uncompressed.
        const quint32 pixelOffset = qFromLittleEndian<quint32>(b + 10);
        QVERIFY(qFromLittleEndian<quint32>(b + 14) >= 40);
        QCOMPARE(qFromLittleEndian<qint32>(b + 18), width);
        QCOMPARE(qAbs(qFromLittleEndian<qint32>(b + 22)), height);
        QCOMPARE(qFromLittleEndian<quint16>(b + 28), quint16(24));
        QCOMPARE(qFromLittleEndian<quint32>(b + 30), quint32(0));
        // Each row is padded to a multiple of 4 bytes. Example: 450 × 3 = 1350 rounds up to 1352,
        // while 360 × 3 = 1080 needs no padding.
        const qint64 stride = (qint64(width) * 3 + 3) / 4 * 4;
        // The file must hold every padded row after the pixel offset.
        QVERIFY(bmp.size() >= qint64(pixelOffset) + stride * height);
    }

    void pagesAreSelfContained_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("welcome") << "startup.htm";
        QTest::newRow("not loaded") << "noload.htm";
    }

    // Local pages shown before any site is opened: they must work offline and
    // run nothing.
    void pagesAreSelfContained()
    {
        QFETCH(QString, file);
        const QString page = QString::fromUtf8(sourceFile(file));
        QVERIFY(page.contains(QLatin1String("<html"), Qt::CaseInsensitive));
        // The UTF-8 charset may be declared with or without quotes.
        QVERIFY(page.contains(QLatin1String("charset=\"utf-8\""), Qt::CaseInsensitive)
                || page.contains(QLatin1String("charset=utf-8"), Qt::CaseInsensitive));
        // This rejects scripts, inline handlers such as onclick=, javascript: addresses, http and
        // https links, protocol-relative "//host" references, CSS imports and url(), linked files,
        // frames and images.
        static const QRegularExpression forbidden(
            QStringLiteral("<script|\\bon[a-z]+\\s*=|javascript:|https?:|//[a-z]|@import|url\\(|<link|<iframe|<img"),
            QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch hit = forbidden.match(page);
        // On failure the message shows the text that matched.
        QVERIFY2(!hit.hasMatch(), qPrintable(hit.captured()));
    }

    void icons_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"status-unknown", "status-ok", "status-later", "status-failed",
                                 "filter-unknown", "filter-ok", "filter-later", "filter-failed",
                                 "folder", "folder-open", "root", "tab-idle", "tab-loading"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    // Each icon comes at 16 x 16 and, for dense screens, 32 x 32 as NAME@2x.png.
    void icons()
    {
        QFETCH(QString, name);
        const QList<QPair<QString, int>> sizes = {{name + QLatin1String(".png"), 16},
                                                  {name + QLatin1String("@2x.png"), 32}};
        for (const auto &[file, side] : sizes) {
            const QByteArray png = sourceFile(QStringLiteral("images/") + file);
            // A PNG starts with an 8-byte signature, then the first chunk's 4-byte length and its
            // type at offset 12, which must be IHDR. Width and height follow at offsets 16 and 20
            // as big-endian values.
            QVERIFY2(png.startsWith("\x89PNG\r\n\x1a\n") && png.mid(12, 4) == "IHDR", qPrintable(file));
            const auto *b = reinterpret_cast<const uchar *>(png.constData());
            QCOMPARE(qFromBigEndian<quint32>(b + 16), quint32(side));
            QCOMPARE(qFromBigEndian<quint32>(b + 20), quint32(side));
        }
    }
};

QTEST_GUILESS_MAIN(TestStarterData)
#include "tst_starterdata.moc"
