#pragma once

#include "project/clsSubmitField.h"

#include <QList>
#include <QString>
#include <array>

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

    // The filter of a submission status; a status outside the four has none
    // and always shows.
    bool showsStatus(qint16 status) const;
    bool *statusFilter(qint16 status);
};

struct ProjectData {
    ProjectSite site;
    ProjectFilters filters;
    QList<clsSubmitField> fields;
};

// The filter of each submission status, in status order.
inline constexpr std::array<bool ProjectFilters::*, 4> kStatusFilters{
    &ProjectFilters::showOther, &ProjectFilters::showOK, &ProjectFilters::showLater, &ProjectFilters::showNA};

inline bool *ProjectFilters::statusFilter(qint16 status)
{
    return status >= 0 && status < qint16(kStatusFilters.size()) ? &(this->*kStatusFilters[size_t(status)]) : nullptr;
}

inline bool ProjectFilters::showsStatus(qint16 status) const
{
    return status < 0 || status >= qint16(kStatusFilters.size()) || this->*kStatusFilters[size_t(status)];
}
