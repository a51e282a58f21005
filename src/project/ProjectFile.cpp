/*
 * Reads and writes a project file as named sections through clsInifile, with one reader and one
 * writer per section. readProjectFile walks the headers in file order and hands each known section
 * to its reader, including the engines' section, which goes to ProjectEngines::read. It skips
 * unknown sections. writeProjectFile writes the sections in a fixed order. Each step is chained
 * with &&, so the first failed write ends the whole write. Stored submit field values land only on
 * fields already in `data`, matched by id.
 */
#include "ProjectFile.h"

#include "project/ProjectEngines.h"
#include "core/clsInifile.h"

#include <QHash>

namespace {

const QString kSetupGlobal = QStringLiteral("SetupGlobal");
const QString kSetupSubmit = QStringLiteral("SetupSubmit");
const QString kPostwright = QStringLiteral("Postwright");
const QString kSubmitFieldsPane = QStringLiteral("SubmitFieldsPane");
const QString kSubmitFields = QStringLiteral("SubmitFields");

// Wraps a section name in brackets: "SetupGlobal" gives "[SetupGlobal]".
QString header(const QString &section)
{
    return QLatin1Char('[') + section + QLatin1Char(']');
}

// A line of "[SubmitFields]": its value when its key is the expected one
// (letter case aside), else empty text.
QString valueIfKey(const QString &line, const QString &key)
{
    // Only the first '=' splits the line, so a value may itself hold '=': "3_value=a=b" with key
    // "3_value" gives "a=b". A line without '=' gives empty text, even when the whole line equals
    // the key.
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    const QString lineKey = equals >= 0 ? line.left(equals) : line;
    if (equals < 0 || lineKey.compare(key, Qt::CaseInsensitive) != 0)
        return QString();
    return line.mid(equals + 1);
}

void readSite(clsInifile &ini, ProjectSite &site)
{
    site.projectName = ini.ReadValue(QStringLiteral("ProjectName"), QString());
    site.baseURL = ini.ReadValue(QStringLiteral("BaseURL"), QString());
    site.description = ini.ReadValue(QStringLiteral("Description"), QString());
    site.keywords = ini.ReadValue(QStringLiteral("Keywords"), QString());
    site.comments = ini.ReadValue(QStringLiteral("Comments"), QString());
}

void readFilters(clsInifile &ini, ProjectFilters &f)
{
    // A key that is absent takes the default given here: ShowOK, ShowNA and HideEmptyFolders start
    // false, the other shows start true.
    f.showOK = ini.ReadBool(QStringLiteral("ShowOK"), false);
    f.showLater = ini.ReadBool(QStringLiteral("ShowLater"), true);
    f.showNA = ini.ReadBool(QStringLiteral("ShowNA"), false);
    f.showOther = ini.ReadBool(QStringLiteral("ShowOther"), true);
    f.showPriorityLow = ini.ReadBool(QStringLiteral("ShowPriorityLow"), true);
    f.showPriorityNormal = ini.ReadBool(QStringLiteral("ShowPriorityNormal"), true);
    f.showPriorityHigh = ini.ReadBool(QStringLiteral("ShowPriorityHigh"), true);
    f.showFolders = ini.ReadBool(QStringLiteral("ShowFolders"), true);
    f.hideEmptyFolders = ini.ReadBool(QStringLiteral("HideEmptyFolders"), false);
    bool ok = false;
    // The value is parsed from text so that a non-number can be told apart. For "x", toInt fails
    // and showPaidEngines keeps what it held. A missing key reads as "0", which is applied only if
    // it lies in the PaidAndFree..FreeOnly range.
    const int paid = ini.ReadValue(QStringLiteral("ShowPaidEngines"), QStringLiteral("0")).toInt(&ok);
    if (ok && paid >= ProjectFilters::PaidAndFree && paid <= ProjectFilters::FreeOnly) // a damaged value leaves the filter alone
        f.showPaidEngines = qint16(paid);
}

// "[SubmitFields]" is read line by line: "Count", then four lines per field.
// Every line is consumed whatever it holds; a line with another key gives an
// empty value. The end of the data ends the reading, so a count far beyond
// the lines present costs nothing.
void readSubmitFields(clsInifile &ini, QList<clsSubmitField> &fields)
{
    QString line;
    if (!ini.ReadLine(line))
        return;
    bool ok = false;
    // Count must be a positive integer after trimming, so "Count= 3 " gives 3. "Count=abc",
    // "Count=0" or a first line with another key ends the section with no field changed.
    const qint64 count = valueIfKey(line, QStringLiteral("Count")).trimmed().toLongLong(&ok);
    if (!ok || count <= 0)
        return;

    QHash<QString, int> byId;
    // Walking backwards inserts the lowest index of an id last, so it overwrites the others: for
    // ids a, b, a the map holds a->0 and b->1.
    for (int i = int(fields.size()) - 1; i >= 0; --i)
        byId.insert(fields.at(i).id, i); // the first field of an id wins

    static const QString suffixes[] = {QStringLiteral("_id"), QStringLiteral("_visible"), QStringLiteral("_tag"),
                                       QStringLiteral("_value")};
    // Field i's lines are taken four at a time by position as i_id, i_visible, i_tag and i_value.
    // A line with the wrong key still uses up its slot and yields empty text for that part.
    for (qint64 i = 1; i <= count; ++i) {
        QString values[4];
        for (int part = 0; part < 4; ++part) {
            if (!ini.ReadLine(line))
                return; // an incomplete field at the end of the data is not applied
            values[part] = valueIfKey(line, QString::number(i) + suffixes[part]);
        }
        // Matching by stored id rather than by position means a template whose fields were
        // reordered still gets the right values.
        const auto hit = byId.constFind(values[0]);
        if (hit == byId.constEnd())
            continue; // a field the template no longer has
        clsSubmitField &f = fields[*hit];
        // Only the exact text "1" makes a field visible; any other or empty value hides it.
        f.Visible = values[1] == QLatin1String("1");
        f.Tag = values[2];
        f.Value = values[3];
    }
}

bool writeSite(clsInifile &ini, const ProjectSite &site)
{
    // Each write runs only if all before it succeeded, so the first failure stops the section and
    // makes the result false.
    bool ok = ini.WriteLine(header(kSetupGlobal));
    ok = ok && ini.WriteLine(QStringLiteral("ProjectName=") + site.projectName);
    ok = ok && ini.WriteLine(QStringLiteral("BaseURL=") + site.baseURL);
    ok = ok && ini.WriteLine(QStringLiteral("Description=") + site.description);
    ok = ok && ini.WriteLine(QStringLiteral("Keywords=") + site.keywords);
    return ok && ini.WriteLine(QStringLiteral("Comments=") + site.comments);
}

bool writeFilters(clsInifile &ini, const ProjectFilters &f)
{
    bool ok = ini.WriteLine(header(kPostwright));
    ok = ok && ini.WriteBool(QStringLiteral("ShowOK"), f.showOK);
    ok = ok && ini.WriteBool(QStringLiteral("ShowLater"), f.showLater);
    ok = ok && ini.WriteBool(QStringLiteral("ShowNA"), f.showNA);
    ok = ok && ini.WriteBool(QStringLiteral("ShowOther"), f.showOther);
    ok = ok && ini.WriteBool(QStringLiteral("ShowPriorityLow"), f.showPriorityLow);
    ok = ok && ini.WriteBool(QStringLiteral("ShowPriorityNormal"), f.showPriorityNormal);
    ok = ok && ini.WriteBool(QStringLiteral("ShowPriorityHigh"), f.showPriorityHigh);
    ok = ok && ini.WriteBool(QStringLiteral("ShowFolders"), f.showFolders);
    ok = ok && ini.WriteBool(QStringLiteral("HideEmptyFolders"), f.hideEmptyFolders);
    ok = ok && ini.WriteLine(QStringLiteral("ShowPaidEngines=") + QString::number(f.showPaidEngines));

    // ShowHiddenFields has its own section, written right after the filters, and readProjectFile
    // reads it back from "[SubmitFieldsPane]".
    ok = ok && ini.WriteLine(header(kSubmitFieldsPane));
    return ok && ini.WriteBool(QStringLiteral("ShowHiddenFields"), f.showHiddenFields);
}

bool writeSubmitFields(clsInifile &ini, const QList<clsSubmitField> &fields)
{
    bool ok = ini.WriteLine(header(kSubmitFields));
    // Fields are numbered from 1 in list order, which is the numbering readSubmitFields expects
    // from its own loop counter.
    ok = ok && ini.WriteLine(QStringLiteral("Count=") + QString::number(fields.size()));
    // The ok test ends the loop at the first failed write, so later fields are not written.
    for (int i = 0; ok && i < fields.size(); ++i) {
        const clsSubmitField &f = fields.at(i);
        const QString n = QString::number(i + 1);
        ok = ini.WriteLine(n + QStringLiteral("_id=") + f.id);
        ok = ok && ini.WriteBool(n + QStringLiteral("_visible"), f.Visible);
        ok = ok && ini.WriteLine(n + QStringLiteral("_tag=") + f.Tag);
        ok = ok && ini.WriteLine(n + QStringLiteral("_value=") + f.Value);
    }
    return ok;
}

bool isSection(const QString &section, const QString &name)
{
    // Section names match regardless of letter case, so "[setupglobal]" counts as SetupGlobal.
    return section.compare(name, Qt::CaseInsensitive) == 0;
}

} // namespace

bool readProjectFile(clsInifile &ini, ProjectData &data, ProjectEngines &engines)
{
    bool isProject = false;
    QString section;
    while (ini.ReadNextHeader(section)) {
        if (isSection(section, kSetupGlobal))
            readSite(ini, data.site);
        else if (isSection(section, kSetupSubmit))
            engines.read(ini);
        else if (isSection(section, kPostwright))
            readFilters(ini, data.filters);
        else if (isSection(section, kSubmitFieldsPane))
            data.filters.showHiddenFields = ini.ReadBool(QStringLiteral("ShowHiddenFields"), false);
        else if (isSection(section, kSubmitFields))
            readSubmitFields(ini, data.fields);
        else
            continue;
        // This is reached only for a known section; unknown ones hit continue and do not make the
        // file a project.
        isProject = true;
    }
    return isProject;
}

bool writeProjectFile(clsInifile &ini, const ProjectData &data, const ProjectEngines &engines)
{
    bool ok = writeSite(ini, data.site);
    // The "[SetupSubmit]" header is written here and engines.write fills its body. This mirrors
    // reading, where engines.read gets the ini just past this header.
    ok = ok && ini.WriteLine(header(kSetupSubmit));
    ok = ok && engines.write(ini);
    ok = ok && writeFilters(ini, data.filters);
    return ok && writeSubmitFields(ini, data.fields);
}
