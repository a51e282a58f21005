/*
 * Tests loadSubmitFieldTemplate, which reads submitfields.ini from the data folder into a list of
 * fields, each with a category, an id and a name, in template order. The tests use plain and coded
 * copies of the same fixture, a section that is never closed, a missing file and a file with a bad
 * checksum. Fields always start visible, with a null value and an empty tag, and only a damaged
 * file brings up a message.
 */
#include "ProjectTestSupport.h"

#include "core/DataFileChecksum.h"
#include "core/DataFileCoding.h"
#include "core/clsInifile.h"
#include "project/SubmitFieldTemplate.h"

#include <QtTest>

class TestSubmitFieldTemplate : public QObject
{
    Q_OBJECT

private:
    // "Category|id|Name" per field, in template order.
    static QStringList describe(const QList<clsSubmitField> &fields)
    {
        QStringList out;
        for (const clsSubmitField &f : fields)
            out << f.Category + QLatin1Char('|') + f.id + QLatin1Char('|') + f.Name;
        return out;
    }

    // Splits the fixture on CRLF and drops empty lines, so the coded row can write the same lines
    // through writeDataFile. A fixture that cannot be opened gives an empty list.
    static QStringList fixtureLines(const QString &name)
    {
        QFile file(TestHome::fixturePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

private Q_SLOTS:
    void readsFieldsInTemplateOrder_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("coded");
        QTest::addColumn<QStringList>("expected");

        const QStringList fields = {
            QStringLiteral("Company|name|Company name"),
            QStringLiteral("Company|city|City"),
            // only the first ";" separates id and name
            QStringLiteral("Company|note|Note; with; semicolons"),
            QStringLiteral("Contact|email|E-mail"),
            // ids keep their letter case: "Name" is not "name"
            QStringLiteral("Contact|Name|Name (other case)"),
        };
        // The plain and coded rows expect the same fields, so coding must make no difference to
        // what is read.
        QTest::newRow("plain") << QStringLiteral("project-template.ini") << false << fields;
        QTest::newRow("coded") << QStringLiteral("project-template.ini") << true << fields;
        // A section without "-sectionend-" runs on into the next one: its
        // header is a line without ";" and its fields join the open category.
        QTest::newRow("unclosed section") << QStringLiteral("project-template-unclosed.ini") << false
                                          << QStringList({QStringLiteral("Company|name|Company name"),
                                                          QStringLiteral("Company|email|E-mail"),
                                                          QStringLiteral("Web|url|Address")});
    }

    void readsFieldsInTemplateOrder()
    {
        QFETCH(QString, fixture);
        QFETCH(bool, coded);
        QFETCH(QStringList, expected);
        // Each row builds its own TestHome, so the template of one row is never seen by another.
        TestHome home;
        if (coded)
            QVERIFY(ProjectTest::writeDataFile(home.dataPath(QStringLiteral("submitfields.ini")), fixtureLines(fixture)));
        else
            QVERIFY(home.addFixture(fixture, QStringLiteral("submitfields.ini")));

        const QList<clsSubmitField> fields = loadSubmitFieldTemplate(home.context());
        QCOMPARE(describe(fields), expected);
        // However a field is written in the template, it starts visible, with a null value and an
        // empty tag.
        for (const clsSubmitField &f : fields) {
            QVERIFY(f.Visible);
            QVERIFY(f.Value.isNull());
            QVERIFY(f.Tag.isEmpty());
        }
        // A template that loads brings up no message.
        QVERIFY(home.prompts().asked().isEmpty());
    }

    void unusableTemplateGivesNoFields_data()
    {
        QTest::addColumn<QByteArray>("contents"); // empty: no file at all
        QTest::addColumn<bool>("corruptionShown");
        QTest::newRow("missing") << QByteArray() << false;
        // Builds a coded file by hand: the marker line, two coded lines and a coded checksum line
        // whose value, as the row expects, does not match them.
        QTest::newRow("coded, checksum wrong")
            << (datafile::marker() + "\r\n" + datafile::codeBytes("[A]") + "\r\n" + datafile::codeBytes("a;A") +
                "\r\n" + datafile::codeBytes(datafile::checksumPrefix() + "1") + "\r\n")
            << true;
    }

    void unusableTemplateGivesNoFields()
    {
        QFETCH(QByteArray, contents);
        QFETCH(bool, corruptionShown);
        TestHome home;
        // An empty value writes no file, so that row tests a missing template.
        if (!contents.isEmpty())
            QVERIFY(home.writeFile(QStringLiteral("data/submitfields.ini"), contents));
        QVERIFY(loadSubmitFieldTemplate(home.context()).isEmpty());
        // A missing template gives no fields and no message, while a damaged one gives no fields
        // and one message.
        QCOMPARE(home.prompts().asked().size(), corruptionShown ? 1 : 0);
    }
};

QTEST_GUILESS_MAIN(TestSubmitFieldTemplate)
#include "tst_submitfieldtemplate.moc"
