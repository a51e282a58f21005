#pragma once

#include "catalogue/CatalogueFolder.h"

#include <QList>

// Makes a folder list that a tree can be built from in list order: each id
// once, the root's id never, every parent before its children. Keeps the
// file's order wherever it already allows this. See the .cpp for the rules.
QList<CatalogueFolder> ArrangeFolders(const QList<CatalogueFolder> &folders);
