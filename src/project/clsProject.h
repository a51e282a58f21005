#pragma once

#include "project/ProjectData.h"
#include "core/SaveFailureNotice.h"

#include <QList>
#include <QString>
#include <optional>

class AppEnvironment;
class ProjectEngines;

// The open project: the site's submit fields, the filters of the main view and
// the file it lives in (its format in ProjectFile). The per-engine data
// (status, note, per-project login) lives in the engine records; the project
// reaches it through `engines` to reset, read and write it.
// A project that has a file is rewritten after every recorded change.
class clsProject
{
public:
    // A new project: template fields, default filters, every engine reset to
    // Unknown dated today.
    clsProject(AppEnvironment &environment, ProjectEngines &engines);
    ~clsProject();
    clsProject(const clsProject &) = delete;
    clsProject &operator=(const clsProject &) = delete;

    // Reads the project from a coded project file; false (and the project
    // unusable, to be discarded) when the file cannot be opened, fails its
    // checksum or is no project file.
    bool Load(const QString &strFromFile, const QString &strFileShort);
    // Writes the project. With fAskForFilename, or without a file name, the
    // save dialog is asked (through the context's prompts); fNotSaveNoname
    // makes an unnamed project return false instead. A failure keeps the
    // project marked changed under its former name and tells the user why.
    bool Save(bool fAskForFilename, bool fNotSaveNoname);
    // Called after every change of project data.
    void EnsureSave(bool fNotSaveIfNoname);

    // Submit fields, by 1-based index.
    int SubmitFieldsCount() const { return int(m_data.fields.size()); }
    QString SubmitFieldID(int index) const;
    QString SubmitFieldName(int index) const;
    QString SubmitFieldCategory(int index) const;
    QString SubmitFieldTag(int index) const;
    // nullopt outside the list; a field without value gives an empty text.
    std::optional<QString> SubmitFieldValue(int index) const;
    // The first field whose id equals `id` exactly; nullopt when none has it.
    std::optional<QString> SubmitFieldValueByID(const QString &id) const;
    bool SubmitFieldVisible(int index) const;
    void SetSubmitFieldValue(int index, const QString &val, bool fNotSave = false);
    void SetSubmitFieldVisible(int index, bool fVisible, bool fNotSave = false);
    const QList<clsSubmitField> &SubmitFields() const { return m_data.fields; }

    // Site data kept in the file.
    QString ProjectName() const { return m_data.site.projectName; }
    QString BaseURL() const { return m_data.site.baseURL; }
    QString Description() const { return m_data.site.description; }
    QString Keywords() const { return m_data.site.keywords; }
    QString Comments() const { return m_data.site.comments; }
    void SetProjectName(const QString &value);
    void SetBaseURL(const QString &value);
    void SetDescription(const QString &value);
    void SetKeywords(const QString &value);
    void SetComments(const QString &value);

    // View filters. Changing one never makes an unnamed project count as changed.
    using PaidFilter = ProjectFilters::PaidFilter;
    using enum ProjectFilters::PaidFilter;
    bool ShowOK() const { return m_data.filters.showOK; }
    bool ShowLater() const { return m_data.filters.showLater; }
    bool ShowNA() const { return m_data.filters.showNA; }
    bool ShowOther() const { return m_data.filters.showOther; }
    bool ShowPriorityHigh() const { return m_data.filters.showPriorityHigh; }
    bool ShowPriorityNormal() const { return m_data.filters.showPriorityNormal; }
    bool ShowPriorityLow() const { return m_data.filters.showPriorityLow; }
    qint16 ShowPaidEngines() const { return m_data.filters.showPaidEngines; }
    bool ShowFolders() const { return m_data.filters.showFolders; }
    bool HideEmptyFolders() const { return m_data.filters.hideEmptyFolders; }
    bool ShowHiddenFields() const { return m_data.filters.showHiddenFields; }
    const ProjectFilters &Filters() const { return m_data.filters; }
    // The filter of a submission status (ShowOther, ShowOK, ShowLater, ShowNA).
    bool ShowStatus(qint16 status) const { return m_data.filters.showsStatus(status); }
    void SetShowStatus(qint16 status, bool value);
    void SetShowOK(bool value);
    void SetShowLater(bool value);
    void SetShowNA(bool value);
    void SetShowOther(bool value);
    void SetShowPriorityHigh(bool value);
    void SetShowPriorityNormal(bool value);
    void SetShowPriorityLow(bool value);
    void SetShowPaidEngines(qint16 value);
    void SetShowFolders(bool value);
    void SetHideEmptyFolders(bool value);
    void SetShowHiddenFields(bool value);

    // Full path of the project file; empty while the project has none.
    QString Filename() const { return m_filename; }
    QString FilenameShort() const { return m_filenameShort; }
    bool IsSaved() const { return m_saved; }
    // Why the last save failed (empty after a successful one).
    QString LastSaveError() const { return m_lastSaveError; }
    // Why the last Load failed, in words for the user (the load itself asks nothing).
    QString LastLoadError() const { return m_lastLoadError; }

private:
    void setText(QString &member, const QString &value);
    void setFilter(bool &member, bool value);
    clsSubmitField *field(int index);
    const clsSubmitField *field(int index) const;

    // The save itself; `explicitRequest` decides how a failure is reported.
    bool saveTo(const QString &path, const QString &shortName, bool explicitRequest);
    void reportSaveFailure(const QString &path, bool explicitRequest);

    AppEnvironment &m_environment;
    ProjectEngines &m_engines;
    ProjectData m_data;

    QString m_filename;
    QString m_filenameShort = QStringLiteral("noname");
    bool m_saved = true;
    bool m_loading = false;

    QString m_lastSaveError;
    QString m_lastLoadError;
    // A failed automatic save is shown once; later failures of the same streak
    // stay quiet until a save succeeds again.
    SaveFailureNotice m_saveFailures;
};
