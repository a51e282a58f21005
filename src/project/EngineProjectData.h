#pragma once

#include "project/ProjectEngines.h"

class Clock;
class EngineCatalogue;
class clsInifile;
class clsSearchEngine;
class QDate;

// The per-project data of an engine (status with its date, note, and the
// login while CommonLogin is clear) in "[SetupSubmit]" of the project file:
// "E" + id + "_s" = status,day/month/year; "_n" note; "_u", "_p" login.

// Writes the engine's lines; false when a write fails.
bool saveEngineToProject(clsInifile &ini, const clsSearchEngine &engine);
// Every engine of the catalogue, in catalogue order.
bool saveEnginesToProject(clsInifile &ini, const EngineCatalogue &catalogue);
// Resets every engine (see resetEngineStatuses), then reads every engine's
// lines from the rest of the section `ini` stands in. An engine without a
// status line keeps the reset state and its note and login. A damaged status
// or date piece leaves that member at the reset state; the note and login are
// still read. Lines of engines not in the catalogue are passed over.
void loadEnginesFromProject(clsInifile &ini, EngineCatalogue &catalogue, const QDate &today);

// Every engine to status Unknown dated `today`. This is the project's own
// reset, not a change of the open project: it reports to no project, so a
// project being replaced is never rewritten with the reset statuses.
void resetEngineStatuses(EngineCatalogue &catalogue, const QDate &today);

// The catalogue's engines as the open project sees them.
class CatalogueProjectEngines : public ProjectEngines
{
public:
    CatalogueProjectEngines(EngineCatalogue &catalogue, const Clock &clock) : m_catalogue(catalogue), m_clock(clock) {}
    void reset() override;
    void read(clsInifile &ini) override;
    bool write(clsInifile &ini) const override;

private:
    EngineCatalogue &m_catalogue;
    const Clock &m_clock;
};
