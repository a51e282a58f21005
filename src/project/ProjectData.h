#pragma once

#include "project/clsSubmitField.h"

#include <QList>
#include <QString>

// What a project keeps in its file besides the engines' lines: the site's
// data, the filters of the main view and the submit fields.
struct ProjectSite {
    QString projectName;
    QString baseURL;
    QString description;
    QString keywords;
    QString comments;
};

struct ProjectFilters {
    enum PaidFilter : qint16 { PaidAndFree = 0, PaidOnly = 1, FreeOnly = 2 };
    bool showOK = false;
    bool showLater = true;
    bool showNA = false;
    bool showOther = true;
    bool showPriorityHigh = true;
    bool showPriorityNormal = true;
    bool showPriorityLow = true;
    qint16 showPaidEngines = PaidAndFree;
    bool showFolders = true;
    bool hideEmptyFolders = false;
    bool showHiddenFields = false;
};

struct ProjectData {
    ProjectSite site;
    ProjectFilters filters;
    QList<clsSubmitField> fields;
};

