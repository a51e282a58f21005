#pragma once

#include "catalogue/clsMacro.h"
#include "catalogue/PageKind.h"

#include "core/StoredLines.h"

#include <QList>
#include <QString>

class AppEnvironment;
class clsInifile;
class SectionValues;

// One search engine or web directory: the catalogue data every project shares
// (stored in engines.ini) and the open project's data for it (stored in the
// project file). Setters are plain stores except where noted: those report a
// change to the open project through the environment.
class clsSearchEngine
{
public:
    enum SubmitStatusValue : qint16 { StatusUnknown = 0, StatusOK = 1, StatusLater = 2, StatusFailed = 3 };
    enum PriorityValue : qint16 { PriorityLow = 1, PriorityNormal = 2, PriorityHigh = 3 };

    // The engine data value of a new record and of a section without "Data".
    static QString DefaultDataValue() { return QStringLiteral("2,0,0,0,0,1"); }

    explicit clsSearchEngine(AppEnvironment &context);

    // ---- properties -------------------------------------------------------
    qint32 id() const { return m_id; }
    void SetId(qint32 value) { m_id = value; catalogueChanged(); }
    // Folder id; -1 is the root folder "Main".
    qint32 Category() const { return m_category; }
    void SetCategory(qint32 value) { m_category = value; catalogueChanged(); }
    const QString &Name() const { return m_name; }
    void SetName(const QString &value) { m_name = value; catalogueChanged(); }
    // Inverse of the stored disabled flag.
    bool Enabled() const { return !m_disabled; }
    void SetEnabled(bool value) { m_disabled = !value; catalogueChanged(); }
    bool PaidSubmission() const { return m_paidSubmission; }
    void SetPaidSubmission(bool value) { m_paidSubmission = value; catalogueChanged(); }
    bool UserChangedCat() const { return m_userChangedCat; }
    void SetUserChangedCat(bool value) { m_userChangedCat = value; catalogueChanged(); }
    bool CommonLogin() const { return m_commonLogin; }
    // Reports a change to the open project when the login becomes per project.
    void SetCommonLogin(bool value);
    const QString &BaseURL() const { return m_baseURL; }
    void SetBaseURL(const QString &value) { m_baseURL = value; catalogueChanged(); }
    const QString &SubmitURL() const { return m_submitURL; }
    void SetSubmitURL(const QString &value) { m_submitURL = value; catalogueChanged(); }
    const QString &LoginURL() const { return m_loginURL; }
    void SetLoginURL(const QString &value) { m_loginURL = value; catalogueChanged(); }
    const QString &SearchURL() const { return m_searchURL; }
    void SetSearchURL(const QString &value) { m_searchURL = value; catalogueChanged(); }
    const QString &UpdateURL() const { return m_updateURL; }
    void SetUpdateURL(const QString &value) { m_updateURL = value; catalogueChanged(); }
    const QString &Note() const { return m_note; }
    void SetNote(const QString &value) { m_note = value; catalogueChanged(); }
    const QString &ProjectNote() const { return m_projectNote; }
    // Reports a change to the open project.
    void SetProjectNote(const QString &value);
    const QString &Username() const { return m_username; }
    // Report a change to the open project while CommonLogin is clear.
    void SetUsername(const QString &value);
    const QString &Password() const { return m_password; }
    void SetPassword(const QString &value);
    qint16 Priority() const { return m_priority; }
    void SetPriority(qint16 value) { m_priority = value; catalogueChanged(); }
    qint16 SubmitStatus() const { return m_submitStatus; }
    // Dates the status today, then reports a change to the open project.
    void SetSubmitStatus(qint16 value);
    qint16 SubmitDay() const { return m_submitDay; }
    qint16 SubmitMonth() const { return m_submitMonth; }
    qint16 SubmitYear() const { return m_submitYear; }
    // "Low", "Normal", "High", or "" for any other priority.
    QString PriorityString() const { return PriorityString(m_priority); }
    static QString PriorityString(int priority);

    // Plain stores of the per-project data for the project file's reader:
    // restoring what a file holds is not a change to report, and the date is
    // the stored one, not today.
    void RestoreSubmitStatus(qint16 status, qint16 day, qint16 month, qint16 year);
    void RestoreProjectNote(QString value)
    {
        m_projectNote = std::move(value);
        projectDataChanged();
    }
    void RestoreLogin(QString username, QString password);
    void RestoreUsername(QString username);
    void RestorePassword(QString password);

    // ---- page addresses by kind -------------------------------------------
    QString PageURL(PageKind kind) const;
    void SetPageURL(PageKind kind, const QString &value);
    // By key ("homepage") or display name ("Home page"); other texts give "".
    QString PageURLByKey(const QString &key) const;
    QString PageURLByDisplayName(const QString &displayName) const;

    // ---- macros (positions from 1) -------------------------------------------
    int MacroCount() const { return int(m_macros.size()); }
    // Copies the macro at `index` into `m`; false (m untouched) outside 1..MacroCount.
    bool MacroGet(int index, clsMacro &m) const;
    // The macro at `index`; null outside 1..MacroCount.
    const clsMacro *Macro(int index) const;
    // The live macro at `index`, for changes in place; null outside 1..MacroCount.
    clsMacro *EditMacro(int index);
    void MacroAdd(const clsMacro &m);
    // Removes the macro at `index`; later ones move up. Ignored outside the range.
    void MacroDelete(int index);
    void MacroClear() { m_macros.clear(); catalogueChanged(); }

    // ---- engines.ini ---------------------------------------------------------
    // Fills the record from the section `cIni` has just reached; true when the
    // record is usable (a name and a submit page address).
    bool Load(qint32 id, clsInifile &cIni);
    bool Load(qint32 id, SectionValues &section);
    // Writes the record's section; false when a write fails. To a plain file,
    // an unchanged record writes the bytes of its last save again: the whole
    // catalogue is rewritten after every change.
    bool Save(clsInifile &c) const;

    // The engine data value: priority, folder, placed by user, paid, disabled,
    // common login. Parsing never fails; see the .cpp for damaged values.
    QString DataValue() const;
    void SetDataValue(const QString &plain);

    AppEnvironment &context() const { return *m_context; }

    // The engine's lines of the open project file as last written, for
    // writing them again while nothing in them has changed.
    const StoredLines &StoredProjectLines() const { return m_storedProjectLines; }
    void KeepStoredProjectLines(StoredLines lines) const { m_storedProjectLines = std::move(lines); }

    // Ask the processor to fetch the record's first members (id, project
    // status and note, login kind, stored section), which whole-catalogue
    // passes read, and, once those are at hand, the texts they go on to.
    void prefetch() const
    {
        __builtin_prefetch(this);
        __builtin_prefetch(reinterpret_cast<const char *>(this) + 64);
        __builtin_prefetch(&m_storedSection + 1);
    }
    void prefetchTexts() const
    {
        prefetchText(m_projectNote.constData());
        prefetchText(m_storedProjectLines.bytes.constData());
        prefetchText(m_storedSection.bytes.constData());
        if (!m_commonLogin) {
            __builtin_prefetch(&m_username);
            prefetchText(m_username.constData());
            prefetchText(m_password.constData());
        }
    }

private:
    // A text's first characters and the count before them, which replacing
    // or freeing it touches.
    static void prefetchText(const void *characters)
    {
        const quintptr at = reinterpret_cast<quintptr>(characters);
        __builtin_prefetch(reinterpret_cast<const void *>(at - 16));
        __builtin_prefetch(characters);
    }
    void reportProjectChange() const;
    // Every change of what Save or the project's lines hold comes through these.
    void catalogueChanged()
    {
        m_storedSection.clear();
        m_storedProjectLines.clear();
    }
    void projectDataChanged() { m_storedProjectLines.clear(); }
    bool writeSection(clsInifile &c) const;

    // The members a project's load, save and reset touch for every engine come
    // first, together: over a large catalogue each engine then costs one
    // memory line instead of three.
    AppEnvironment *m_context;
    qint32 m_id = 0;
    qint16 m_submitStatus = StatusUnknown;
    qint16 m_submitDay = 1;
    qint16 m_submitMonth = 1;
    qint16 m_submitYear = 0;
    bool m_commonLogin = true;
    bool m_disabled = false;
    bool m_userChangedCat = false;
    bool m_paidSubmission = false;
    QString m_projectNote;
    // The project's lines and the catalogue section as last written; null
    // once anything written in them has changed.
    mutable StoredLines m_storedProjectLines;
    mutable StoredLines m_storedSection;

    QString m_name;
    QString m_baseURL;
    QString m_submitURL;
    QString m_loginURL;
    QString m_searchURL;
    QString m_updateURL;
    QString m_note;
    QString m_username;
    QString m_password;
    qint16 m_priority = PriorityNormal;
    qint32 m_category = 0;
    QList<clsMacro> m_macros;
};
