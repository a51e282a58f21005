#include "CatalogueFileGenerator.h"

#include "core/DataFileCoding.h"
#include "core/clsInifile.h"

#include <QRandomGenerator>

namespace {

constexpr int kPairs = 5;

QString word(QRandomGenerator &random, int minLength, int maxLength)
{
    const int length = random.bounded(minLength, maxLength + 1);
    QString text(length, Qt::Uninitialized);
    for (QChar &c : text)
        c = QLatin1Char(char('a' + random.bounded(26)));
    return text;
}

QString words(QRandomGenerator &random, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << word(random, 2, 9);
    return list.join(QLatin1Char(' '));
}

} // namespace

const QStringList &catalogueSectionKeys()
{
    static const QStringList keys = [] {
        QStringList list = {QStringLiteral("Name"),      QStringLiteral("URL"),       QStringLiteral("SubmitURL"),
                            QStringLiteral("LoginURL"),  QStringLiteral("SearchURL"), QStringLiteral("UpdateURL"),
                            QStringLiteral("Note"),      QStringLiteral("Data"),      QStringLiteral("Macros"),
                            QStringLiteral("M_1_Name"),  QStringLiteral("M_1_form"),  QStringLiteral("M_1_URL"),
                            QStringLiteral("M_1_Data")};
        for (int j = 1; j <= kPairs; ++j)
            list << QStringLiteral("M_1_%1").arg(j);
        return list;
    }();
    return keys;
}

bool writeCatalogueFile(const QString &path, const CatalogueFileOptions &options)
{
    QRandomGenerator random(options.seed);
    const auto coded = [&random](const QString &plain) {
        return QString::fromLatin1(datafile::codeBytes(plain.toLatin1(), &random));
    };
    clsInifile ini(QString(), nullptr);
    if (!ini.OpenFileWrite(path, false))
        return false;
    ini.WriteLine(QStringLiteral("* This is a generated file. Do not edit!"));
    for (int id = 1; id <= options.engineCount; ++id) {
        const QString site = QStringLiteral("http://www.") + word(random, 5, 14) + QStringLiteral(".example/");
        const QString submit = site + QStringLiteral("submit.php?cat=") + QString::number(random.bounded(1000));
        const QString note = words(random, 10) + QStringLiteral("\r\n") + words(random, 8) + QStringLiteral("\r\n") +
                             words(random, 5);
        const QString data = QStringLiteral("%1,%2,%3,0,0,1")
                                 .arg(random.bounded(1, 4))
                                 .arg(random.bounded(-1, 200))
                                 .arg(random.bounded(2));
        const QStringList values = {
            QStringLiteral("Name=") + words(random, 2),
            QStringLiteral("URL=") + site,
            QStringLiteral("SubmitURL=") + submit,
            QStringLiteral("LoginURL=") + site + QStringLiteral("login.php"),
            QStringLiteral("SearchURL=") + site + QStringLiteral("search?q=") + word(random, 4, 10),
            QStringLiteral("UpdateURL=") + site + QStringLiteral("update.php?id=") + QString::number(id),
            QStringLiteral("Note=") + note,
            QStringLiteral("Data=") + coded(data),
            QStringLiteral("Macros=1"),
            QStringLiteral("M_1_Name=") + words(random, 2),
            QStringLiteral("M_1_form=") + word(random, 4, 10),
            QStringLiteral("M_1_URL=") + submit,
            QStringLiteral("M_1_Data=") + coded(QStringLiteral("%1,1,%2").arg(random.bounded(5, 40)).arg(kPairs)),
        };
        ini.WriteLine(QStringLiteral("[E%1]").arg(id));
        for (const QString &line : values)
            ini.WriteLine(line);
        for (int j = 1; j <= kPairs; ++j)
            ini.WriteLine(QStringLiteral("M_1_%1=").arg(j) +
                          coded(word(random, 4, 14) + QLatin1Char(',') + QString::number(random.bounded(1, 60))));
    }
    return ini.CloseFile();
}
