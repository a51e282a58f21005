#pragma once

#include "catalogue/CatalogueFolder.h"

#include <QList>
#include <QString>

class EngineCatalogue;
class clsSearchEngine;

// What the search engines manager lists for folder `folder`: the enabled
// engines of that folder, or, for folder 0 (the disabled-engines view), every
// disabled engine. Sorted by name without regard to case (stable).
QList<const clsSearchEngine *> ManagerEngines(const EngineCatalogue &catalogue, qint32 folder);

// The manager's quick view of one engine, lines ended by CR LF.
QString QuickViewText(const clsSearchEngine &engine);

// The id of a folder the user adds: one above the largest of `ids`, the
// root's -1 and 100000.
qint32 NewFolderId(const QList<qint32> &ids);
