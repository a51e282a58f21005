#include "clsProject.h"

#include "project/EngineProjectData.h"
#include "project/ProjectPaths.h"
#include "project/ProjectSaveError.h"
#include "project/SubmitFieldTemplate.h"

#include "project/AppContext.h"
#include "core/DataFileBackup.h"
#include "core/RecentFiles.h"
#include "core/clsInifile.h"

#include <QDir>
#include <QHash>

namespace {

const QString kSetupGlobal = QStringLiteral("SetupGlobal");
const QString kSetupSubmit = QStringLiteral("SetupSubmit");
const QString kPostwright = QStringLiteral("Postwright");
const QString kSubmitFieldsPane = QStringLiteral("SubmitFieldsPane");
const QString kSubmitFields = QStringLiteral("SubmitFields");

QString header(const QString &section)
{
    return QLatin1Char('[') + section + QLatin1Char(']');
}

// A line of "[SubmitFields]": its value when its key is the expected one
// (letter case aside), else empty text.
QString valueIfKey(const QString &line, const QString &key)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    const QString lineKey = equals >= 0 ? line.left(equals) : line;
    if (equals < 0 || lineKey.compare(key, Qt::CaseInsensitive) != 0)
        return QString();
    return line.mid(equals + 1);
}

// Clears the loading flag however the load ends.
class LoadingScope
{
public:
    explicit LoadingScope(bool &flag) : m_flag(flag) { m_flag = true; }
    ~LoadingScope() { m_flag = false; }

private:
    bool &m_flag;
};

} // namespace

clsProject::clsProject(AppContext &context)
    : m_context(context), m_fields(loadSubmitFieldTemplate(context))
{
    resetEngineStatuses(m_context.catalogue(), m_context.clock().today());
}

clsProject::~clsProject() = default;

// ---- submit fields -------------------------------------------------------------

clsSubmitField *clsProject::field(int index)
{
    return index >= 1 && index <= m_fields.size() ? &m_fields[index - 1] : nullptr;
}

const clsSubmitField *clsProject::field(int index) const
{
    return index >= 1 && index <= m_fields.size() ? &m_fields[index - 1] : nullptr;
}

QString clsProject::SubmitFieldID(int index) const
{
    const clsSubmitField *f = field(index);
    return f ? f->id : QString();
}

QString clsProject::SubmitFieldName(int index) const
{
    const clsSubmitField *f = field(index);
    return f ? f->Name : QString();
}

QString clsProject::SubmitFieldCategory(int index) const
{
    const clsSubmitField *f = field(index);
    return f ? f->Category : QString();
}

QString clsProject::SubmitFieldTag(int index) const
{
    const clsSubmitField *f = field(index);
    return f ? f->Tag : QString();
}

std::optional<QString> clsProject::SubmitFieldValue(int index) const
{
    const clsSubmitField *f = field(index);
    if (!f)
        return std::nullopt;
    return f->Value.isNull() ? QLatin1String("") : f->Value;
}

std::optional<QString> clsProject::SubmitFieldValueByID(const QString &id) const
{
    for (int i = 1; i <= SubmitFieldsCount(); ++i)
        if (m_fields.at(i - 1).id == id)
            return SubmitFieldValue(i);
    return std::nullopt;
}

bool clsProject::SubmitFieldVisible(int index) const
{
    const clsSubmitField *f = field(index);
    return f && f->Visible;
}

void clsProject::SetSubmitFieldValue(int index, const QString &val, bool fNotSave)
{
    clsSubmitField *f = field(index);
    if (!f)
        return;
    f->Value = val;
    if (fNotSave)
        m_saved = false;
    else
        EnsureSave(false);
}

void clsProject::SetSubmitFieldVisible(int index, bool fVisible, bool fNotSave)
{
    clsSubmitField *f = field(index);
    if (!f)
        return;
    f->Visible = fVisible;
    if (fNotSave)
        m_saved = false;
    else
        EnsureSave(false);
}

// ---- site data and filters -----------------------------------------------------

void clsProject::setText(QString &member, const QString &value)
{
    member = value;
    EnsureSave(false);
}

void clsProject::setFilter(bool &member, bool value)
{
    member = value;
    EnsureSave(true);
}

void clsProject::SetProjectName(const QString &value) { setText(m_projectName, value); }
void clsProject::SetBaseURL(const QString &value) { setText(m_baseURL, value); }
void clsProject::SetDescription(const QString &value) { setText(m_description, value); }
void clsProject::SetKeywords(const QString &value) { setText(m_keywords, value); }
void clsProject::SetComments(const QString &value) { setText(m_comments, value); }

void clsProject::SetShowOK(bool value) { setFilter(m_showOK, value); }
void clsProject::SetShowLater(bool value) { setFilter(m_showLater, value); }
void clsProject::SetShowNA(bool value) { setFilter(m_showNA, value); }
void clsProject::SetShowOther(bool value) { setFilter(m_showOther, value); }
void clsProject::SetShowPriorityHigh(bool value) { setFilter(m_showPriorityHigh, value); }
void clsProject::SetShowPriorityNormal(bool value) { setFilter(m_showPriorityNormal, value); }
void clsProject::SetShowPriorityLow(bool value) { setFilter(m_showPriorityLow, value); }
void clsProject::SetShowFolders(bool value) { setFilter(m_showFolders, value); }
void clsProject::SetHideEmptyFolders(bool value) { setFilter(m_hideEmptyFolders, value); }
void clsProject::SetShowHiddenFields(bool value) { setFilter(m_showHiddenFields, value); }

void clsProject::SetShowPaidEngines(qint16 value)
{
    m_showPaidEngines = value;
    EnsureSave(true);
}

// ---- change tracking -----------------------------------------------------------

void clsProject::EnsureSave(bool fNotSaveIfNoname)
{
    if (!m_filename.isEmpty()) {
        // While loading nothing is written: the status reset of the load
        // would otherwise rewrite the file it is reading.
        if (!m_loading)
            saveTo(m_filename, m_filenameShort, false);
        return;
    }
    if (!fNotSaveIfNoname)
        m_saved = false;
}

// ---- loading -------------------------------------------------------------------

bool clsProject::Load(const QString &strFromFile, const QString &strFileShort)
{
    LoadingScope loading(m_loading);

    clsInifile ini(m_context.programFolder(), &m_context.prompts());
    if (!ini.OpenFile(strFromFile, true))
        return false;
    // Project files are always written coded. A plain file is something else
    // (an import list, a text file); taking it for a project would overwrite
    // it at the next change.
    if (!ini.Coded() || !readFile(ini)) {
        ini.CloseFile();
        return false;
    }
    ini.CloseFile();

    // Only a file that loaded is copied: a damaged one must not replace the
    // good copy made from it before. A failed copy does not stop the load.
    if (m_context.settings().isOn(SettingsKeys::BackupProject))
        copyToBackup(strFromFile);

    m_filename = strFromFile;
    m_filenameShort = strFileShort;
    AddRecentFile(m_context.settings(), strFromFile);
    m_saved = true;
    return true;
}

// Reads the sections in file order; false when none of them belongs to a
// project (a coded file of another kind).
bool clsProject::readFile(clsInifile &ini)
{
    bool isProject = false;
    QString section;
    while (ini.ReadNextHeader(section)) {
        if (section.compare(kSetupGlobal, Qt::CaseInsensitive) == 0) {
            m_projectName = ini.ReadValue(QStringLiteral("ProjectName"), QString());
            m_baseURL = ini.ReadValue(QStringLiteral("BaseURL"), QString());
            m_description = ini.ReadValue(QStringLiteral("Description"), QString());
            m_keywords = ini.ReadValue(QStringLiteral("Keywords"), QString());
            m_comments = ini.ReadValue(QStringLiteral("Comments"), QString());
        } else if (section.compare(kSetupSubmit, Qt::CaseInsensitive) == 0) {
            loadEnginesFromProject(ini, m_context.catalogue(), m_context.clock().today());
        } else if (section.compare(kPostwright, Qt::CaseInsensitive) == 0) {
            m_showOK = ini.ReadBool(QStringLiteral("ShowOK"), false);
            m_showLater = ini.ReadBool(QStringLiteral("ShowLater"), true);
            m_showNA = ini.ReadBool(QStringLiteral("ShowNA"), false);
            m_showOther = ini.ReadBool(QStringLiteral("ShowOther"), true);
            m_showPriorityLow = ini.ReadBool(QStringLiteral("ShowPriorityLow"), true);
            m_showPriorityNormal = ini.ReadBool(QStringLiteral("ShowPriorityNormal"), true);
            m_showPriorityHigh = ini.ReadBool(QStringLiteral("ShowPriorityHigh"), true);
            m_showFolders = ini.ReadBool(QStringLiteral("ShowFolders"), true);
            m_hideEmptyFolders = ini.ReadBool(QStringLiteral("HideEmptyFolders"), false);
            bool ok = false;
            const int paid = ini.ReadValue(QStringLiteral("ShowPaidEngines"), QStringLiteral("0")).toInt(&ok);
            if (ok && paid >= PaidAndFree && paid <= FreeOnly) // a damaged value leaves the filter alone
                m_showPaidEngines = qint16(paid);
        } else if (section.compare(kSubmitFieldsPane, Qt::CaseInsensitive) == 0) {
            m_showHiddenFields = ini.ReadBool(QStringLiteral("ShowHiddenFields"), false);
        } else if (section.compare(kSubmitFields, Qt::CaseInsensitive) == 0) {
            readSubmitFields(ini);
        } else {
            continue;
        }
        isProject = true;
    }
    return isProject;
}

// "[SubmitFields]" is read line by line: "Count", then four lines per field.
// Every line is consumed whatever it holds; a line with another key gives an
// empty value. The end of the data ends the reading, so a count far beyond
// the lines present costs nothing.
void clsProject::readSubmitFields(clsInifile &ini)
{
    QString line;
    if (!ini.ReadLine(line))
        return;
    bool ok = false;
    const qint64 count = valueIfKey(line, QStringLiteral("Count")).trimmed().toLongLong(&ok);
    if (!ok || count <= 0)
        return;

    QHash<QString, int> byId;
    for (int i = m_fields.size() - 1; i >= 0; --i)
        byId.insert(m_fields.at(i).id, i); // the first field of an id wins

    static const QString suffixes[] = {QStringLiteral("_id"), QStringLiteral("_visible"), QStringLiteral("_tag"),
                                       QStringLiteral("_value")};
    for (qint64 i = 1; i <= count; ++i) {
        QString values[4];
        for (int part = 0; part < 4; ++part) {
            if (!ini.ReadLine(line))
                return; // an incomplete field at the end of the data is not applied
            values[part] = valueIfKey(line, QString::number(i) + suffixes[part]);
        }
        const auto hit = byId.constFind(values[0]);
        if (hit == byId.constEnd())
            continue; // a field the template no longer has
        clsSubmitField &f = m_fields[*hit];
        f.Visible = values[1] == QLatin1String("1");
        f.Tag = values[2];
        f.Value = values[3];
    }
}

// ---- saving --------------------------------------------------------------------

bool clsProject::Save(bool fAskForFilename, bool fNotSaveNoname)
{
    if (m_loading)
        return true;
    if (m_filename.isEmpty() && fNotSaveNoname)
        return false;
    if (!fAskForFilename && !m_filename.isEmpty())
        return saveTo(m_filename, m_filenameShort, true);

    const QString chosen = m_context.prompts().saveFile(QStringLiteral("Save As"), projectsFolder(m_context),
                                                        kProjectFileFilter);
    if (chosen.isEmpty())
        return false;
    const QString path = withProjectExtension(chosen);
    return saveTo(path, projectShortName(path), true);
}

bool clsProject::saveTo(const QString &path, const QString &shortName, bool explicitRequest)
{
    clsInifile ini(m_context.programFolder(), &m_context.prompts());
    // The written file replaces the old one only once it is complete (the
    // data file engine commits it whole or not at all).
    const bool created = !isReadOnlyFile(path) && ini.OpenFileWrite(path, true);
    // A write that fails leaves the file uncommitted: the engine's destructor
    // throws the half-written copy away.
    if (!created || !writeFile(ini) || !ini.CloseFile()) {
        m_saved = false;
        m_lastSaveError = projectSaveFailureReason(path, created);
        reportSaveFailure(path, explicitRequest);
        return false;
    }
    m_filename = path;
    m_filenameShort = shortName;
    AddRecentFile(m_context.settings(), path);
    m_saved = true;
    m_lastSaveError.clear();
    m_saveFailures.tellNow(true);
    return true;
}

// A project with a file is saved after every change, so a file that cannot
// be written would otherwise bring a box up on each click. The user is told
// once per streak of failures (and whenever they asked for the save
// themselves); the title's "*" keeps showing the changes are not on disk.
void clsProject::reportSaveFailure(const QString &path, bool explicitRequest)
{
    if (!m_saveFailures.tellNow(false, explicitRequest))
        return;
    m_context.prompts().message(
        QStringLiteral("Project \"%1\" could not be saved to \"%2\".\n\n%3\n\n"
                       "The changes are kept in the program; use Save As to save them to another file.")
            .arg(m_filenameShort, QDir::toNativeSeparators(path), m_lastSaveError),
        QStringLiteral("Saving file"), Prompts::Icon::Critical);
}

bool clsProject::writeFile(clsInifile &ini) const
{
    bool ok = ini.WriteLine(header(kSetupGlobal));
    ok = ok && ini.WriteLine(QStringLiteral("ProjectName=") + m_projectName);
    ok = ok && ini.WriteLine(QStringLiteral("BaseURL=") + m_baseURL);
    ok = ok && ini.WriteLine(QStringLiteral("Description=") + m_description);
    ok = ok && ini.WriteLine(QStringLiteral("Keywords=") + m_keywords);
    ok = ok && ini.WriteLine(QStringLiteral("Comments=") + m_comments);

    ok = ok && ini.WriteLine(header(kSetupSubmit));
    ok = ok && saveEnginesToProject(ini, m_context.catalogue());

    ok = ok && ini.WriteLine(header(kPostwright));
    ok = ok && ini.WriteBool(QStringLiteral("ShowOK"), m_showOK);
    ok = ok && ini.WriteBool(QStringLiteral("ShowLater"), m_showLater);
    ok = ok && ini.WriteBool(QStringLiteral("ShowNA"), m_showNA);
    ok = ok && ini.WriteBool(QStringLiteral("ShowOther"), m_showOther);
    ok = ok && ini.WriteBool(QStringLiteral("ShowPriorityLow"), m_showPriorityLow);
    ok = ok && ini.WriteBool(QStringLiteral("ShowPriorityNormal"), m_showPriorityNormal);
    ok = ok && ini.WriteBool(QStringLiteral("ShowPriorityHigh"), m_showPriorityHigh);
    ok = ok && ini.WriteBool(QStringLiteral("ShowFolders"), m_showFolders);
    ok = ok && ini.WriteBool(QStringLiteral("HideEmptyFolders"), m_hideEmptyFolders);
    ok = ok && ini.WriteLine(QStringLiteral("ShowPaidEngines=") + QString::number(m_showPaidEngines));

    ok = ok && ini.WriteLine(header(kSubmitFieldsPane));
    ok = ok && ini.WriteBool(QStringLiteral("ShowHiddenFields"), m_showHiddenFields);

    ok = ok && ini.WriteLine(header(kSubmitFields));
    ok = ok && ini.WriteLine(QStringLiteral("Count=") + QString::number(m_fields.size()));
    for (int i = 0; ok && i < m_fields.size(); ++i) {
        const clsSubmitField &f = m_fields.at(i);
        const QString n = QString::number(i + 1);
        ok = ini.WriteLine(n + QStringLiteral("_id=") + f.id);
        ok = ok && ini.WriteBool(n + QStringLiteral("_visible"), f.Visible);
        ok = ok && ini.WriteLine(n + QStringLiteral("_tag=") + f.Tag);
        ok = ok && ini.WriteLine(n + QStringLiteral("_value=") + f.Value);
    }
    return ok;
}
