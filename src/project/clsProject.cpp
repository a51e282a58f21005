#include "clsProject.h"

#include "project/ProjectEngines.h"
#include "project/ProjectFile.h"
#include "project/ProjectPaths.h"
#include "project/SubmitFieldTemplate.h"
#include "core/AppEnvironment.h"
#include "core/DataFileBackup.h"
#include "core/FileReplace.h"
#include "core/RecentFiles.h"
#include "core/clsInifile.h"

#include <QDir>
#include <QFileInfo>

namespace {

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

clsProject::clsProject(AppEnvironment &environment, ProjectEngines &engines)
    : m_environment(environment), m_engines(engines)
{
    m_data.fields = loadSubmitFieldTemplate(environment);
    m_engines.reset();
}

clsProject::~clsProject() = default;

// ---- submit fields -------------------------------------------------------------

clsSubmitField *clsProject::field(int index)
{
    return index >= 1 && index <= m_data.fields.size() ? &m_data.fields[index - 1] : nullptr;
}

const clsSubmitField *clsProject::field(int index) const
{
    return index >= 1 && index <= m_data.fields.size() ? &m_data.fields[index - 1] : nullptr;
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
        if (m_data.fields.at(i - 1).id == id)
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

void clsProject::SetProjectName(const QString &value) { setText(m_data.site.projectName, value); }
void clsProject::SetBaseURL(const QString &value) { setText(m_data.site.baseURL, value); }
void clsProject::SetDescription(const QString &value) { setText(m_data.site.description, value); }
void clsProject::SetKeywords(const QString &value) { setText(m_data.site.keywords, value); }
void clsProject::SetComments(const QString &value) { setText(m_data.site.comments, value); }

void clsProject::SetShowOK(bool value) { setFilter(m_data.filters.showOK, value); }
void clsProject::SetShowLater(bool value) { setFilter(m_data.filters.showLater, value); }
void clsProject::SetShowNA(bool value) { setFilter(m_data.filters.showNA, value); }
void clsProject::SetShowOther(bool value) { setFilter(m_data.filters.showOther, value); }
void clsProject::SetShowPriorityHigh(bool value) { setFilter(m_data.filters.showPriorityHigh, value); }
void clsProject::SetShowPriorityNormal(bool value) { setFilter(m_data.filters.showPriorityNormal, value); }
void clsProject::SetShowPriorityLow(bool value) { setFilter(m_data.filters.showPriorityLow, value); }
void clsProject::SetShowFolders(bool value) { setFilter(m_data.filters.showFolders, value); }
void clsProject::SetHideEmptyFolders(bool value) { setFilter(m_data.filters.hideEmptyFolders, value); }
void clsProject::SetShowHiddenFields(bool value) { setFilter(m_data.filters.showHiddenFields, value); }

void clsProject::SetShowStatus(qint16 status, bool value)
{
    if (bool *filter = m_data.filters.statusFilter(status))
        setFilter(*filter, value);
}

void clsProject::SetShowPaidEngines(qint16 value)
{
    m_data.filters.showPaidEngines = value;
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

namespace {
// Why a file that `ini` could not open with its checksum tested did not open.
QString projectUnreadableReason(clsInifile &ini, const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("It is a folder, not a project file.");
    if (!info.exists())
        return QStringLiteral("The file does not exist.");
    if (ini.OpenFile(path, false)) {
        ini.CloseFile();
        return QStringLiteral("The file is damaged: its checksum does not match its content.");
    }
    return QStringLiteral("The file could not be read.");
}
} // namespace

bool clsProject::Load(const QString &strFromFile, const QString &strFileShort)
{
    LoadingScope loading(m_loading);

    // Silent: the caller tells the user once, with the reason.
    clsInifile ini(m_environment.programFolder(), nullptr);
    m_lastLoadError = QStringLiteral("It is not a project file.");
    if (!ini.OpenFile(strFromFile, true)) {
        m_lastLoadError = projectUnreadableReason(ini, strFromFile);
        return false;
    }
    // Project files are always written coded. A plain file is something else
    // (an import list, a text file); taking it for a project would overwrite
    // it at the next change.
    if (!ini.Coded() || !readProjectFile(ini, m_data, m_engines)) {
        ini.CloseFile();
        return false;
    }
    ini.CloseFile();
    m_lastLoadError.clear();

    // Only a file that loaded is copied: a damaged one must not replace the
    // good copy made from it before. A failed copy does not stop the load.
    if (m_environment.settings().isOn(SettingsKeys::BackupProject))
        copyToBackup(strFromFile);

    m_filename = strFromFile;
    m_filenameShort = strFileShort;
    AddRecentFile(m_environment.settings(), strFromFile);
    m_saved = true;
    return true;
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

    const QString chosen = m_environment.prompts().saveFile(QStringLiteral("Save As"), projectsFolder(m_environment),
                                                        kProjectFileFilter);
    if (chosen.isEmpty())
        return false;
    const QString path = withProjectExtension(chosen);
    return saveTo(path, projectShortName(path), true);
}

bool clsProject::saveTo(const QString &path, const QString &shortName, bool explicitRequest)
{
    clsInifile ini(m_environment.programFolder(), &m_environment.prompts());
    // The written file replaces the old one only once it is complete (the
    // data file engine commits it whole or not at all).
    const bool created = !isReadOnlyFile(path) && ini.OpenFileWrite(path, true);
    // A write that fails leaves the file uncommitted: the engine's destructor
    // throws the half-written copy away.
    if (!created || !writeProjectFile(ini, m_data, m_engines) || !ini.CloseFile()) {
        m_saved = false;
        m_lastSaveError = saveFailureReason(path);
        reportSaveFailure(path, explicitRequest);
        return false;
    }
    m_filename = path;
    m_filenameShort = shortName;
    AddRecentFile(m_environment.settings(), path);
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
    m_environment.prompts().message(
        QStringLiteral("Project \"%1\" could not be saved to \"%2\".\n\n%3\n\n"
                       "The changes are kept in the program; use Save As to save them to another file.")
            .arg(m_filenameShort, QDir::toNativeSeparators(path), m_lastSaveError),
        QStringLiteral("Saving file"), Prompts::Icon::Critical);
}
