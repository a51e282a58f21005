#pragma once

#include <QString>
#include <optional>

class clsMacro;
class clsSearchEngine;

// What the engine editor shows and stores: the record's values as the
// editor's boxes hold them.
struct EngineEditValues {
    QString name;
    QString baseURL;
    QString loginURL;
    QString submitURL;
    QString updateURL;
    QString searchURL;
    QString note;
    // Nothing when the record's priority is none of Low, Normal, High and the
    // user picked none: the stored value then stays as it is.
    std::optional<qint16> priority;
    bool paidSubmission = false;
    bool commonLogin = true;
    QString username;
    QString password;
    QString projectNote;

    static EngineEditValues of(const clsSearchEngine &engine);
    // Stores the values into the record as typed (no trimming). The login
    // kind, login data and project note go through their setters only when
    // they differ, so unchanged per-project values report no project change.
    void storeInto(clsSearchEngine &engine) const;
};

// The editor's texts for a macro: the view's title and lines, the delete question.
QString MacroViewTitle(const clsMacro &macro);
QString MacroViewText(const clsMacro &macro);
QString MacroDeleteQuestion(const clsMacro &macro);
