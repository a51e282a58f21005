/*
 * Copies an engine record into a set of editor values and writes such a set back, and builds the
 * texts the editor shows for an autofill macro. `of` reads each getter once and keeps the priority
 * only when it falls within the Low to High range. `storeInto` writes the values back and leaves
 * the stored priority alone when the set holds none. The macro helpers only join the macro's
 * fields into fixed sentences.
 */
#include "EngineEdit.h"

#include "catalogue/clsMacro.h"
#include "catalogue/clsSearchEngine.h"

EngineEditValues EngineEditValues::of(const clsSearchEngine &engine)
{
    EngineEditValues values;
    values.name = engine.Name();
    values.baseURL = engine.BaseURL();
    values.loginURL = engine.LoginURL();
    values.submitURL = engine.SubmitURL();
    values.updateURL = engine.UpdateURL();
    values.searchURL = engine.SearchURL();
    values.note = engine.Note();
    // A priority outside the Low to High range leaves the optional empty, so a later `storeInto`
    // keeps the stored number as it is.
    const qint16 priority = engine.Priority();
    if (priority >= clsSearchEngine::PriorityLow && priority <= clsSearchEngine::PriorityHigh)
        values.priority = priority;
    values.paidSubmission = engine.PaidSubmission();
    values.commonLogin = engine.CommonLogin();
    values.username = engine.Username();
    values.password = engine.Password();
    values.projectNote = engine.ProjectNote();
    return values;
}

void EngineEditValues::storeInto(clsSearchEngine &engine) const
{
    engine.SetName(name);
    engine.SetBaseURL(baseURL);
    engine.SetLoginURL(loginURL);
    engine.SetSubmitURL(submitURL);
    engine.SetUpdateURL(updateURL);
    engine.SetSearchURL(searchURL);
    engine.SetNote(note);
    // An empty priority skips the setter entirely instead of writing a default.
    if (priority)
        engine.SetPriority(*priority);
    engine.SetPaidSubmission(paidSubmission);
    if (engine.CommonLogin() != commonLogin)
        engine.SetCommonLogin(commonLogin);
    if (engine.Username() != username)
        engine.SetUsername(username);
    if (engine.Password() != password)
        engine.SetPassword(password);
    if (engine.ProjectNote() != projectNote)
        engine.SetProjectNote(projectNote);
}

QString MacroViewTitle(const clsMacro &macro)
{
    return QStringLiteral("Autofill macro \"") + macro.Name + QLatin1Char('"');
}

QString MacroViewText(const clsMacro &macro)
{
    // Every line, the last one included, ends in CR LF.
    const QString lineEnd = QStringLiteral("\r\n");
    QString text = QStringLiteral("Form name: ") + macro.FormName + lineEnd + QStringLiteral("Page URL: ") + macro.URL +
                   lineEnd + QStringLiteral("Values: ") + lineEnd;
    // Writes one indented "field = value" line per pair, in the order NameValues gives; a macro
    // without pairs ends right after the "Values:" line.
    for (const clsMacro::NameValue &pair : macro.NameValues())
        text += QStringLiteral("  ") + pair.fieldName + QStringLiteral(" = ") + pair.valueName + lineEnd;
    return text;
}

QString MacroDeleteQuestion(const clsMacro &macro)
{
    return QStringLiteral("Do you really want to delete macro \"") + macro.Name +
           QStringLiteral("\"? This action can't be undone.");
}
