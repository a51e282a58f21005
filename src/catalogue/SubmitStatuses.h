#pragma once

#include "catalogue/clsSearchEngine.h"

#include <QStringView>
#include <array>

// How each submission status is named and pictured wherever it shows: menus,
// tab buttons, the close dialog, the engine tree and its toggles, reports.
struct SubmitStatusInfo {
    qint16 status;
    QStringView name;       // "Unknown": menus, tips, the close dialog, the report rows
    QStringView shortName;  // "None": the statistics report, the pane toggle's object name
    QStringView imageName;  // "unknown": data/images/status-unknown.png and filter-unknown.png
    QStringView htmlColour; // the report's font colour
    bool boldInReports;
    quint32 rgb; // the drawn picture when the image file is missing
};

// In status order: the position of an entry is its status.
inline constexpr std::array<SubmitStatusInfo, 4> kSubmitStatuses{{
    {clsSearchEngine::StatusUnknown, u"Unknown", u"None", u"unknown", u"gray", false, 0x808080},
    {clsSearchEngine::StatusOK, u"OK", u"OK", u"ok", u"green", true, 0x2e9d46},
    {clsSearchEngine::StatusLater, u"Later", u"Later", u"later", u"blue", true, 0x2f6fd0},
    {clsSearchEngine::StatusFailed, u"Failed", u"Failed", u"failed", u"red", true, 0xd03333},
}};

// The entry of `status`; null for a status outside the four.
inline const SubmitStatusInfo *submitStatusInfo(qint16 status)
{
    return status >= 0 && status < qint16(kSubmitStatuses.size()) ? &kSubmitStatuses[size_t(status)] : nullptr;
}
