#pragma once

#include "catalogue/CatalogueFolder.h"

#include <QList>

// Makes a folder list that a tree can be built from in list order: each id
// once, the root's id never, every parent before its children. Keeps the
// file's order wherever it already allows this. See the .cpp for the rules.
QList<CatalogueFolder> ArrangeFolders(const QList<CatalogueFolder> &folders);

// The folders a tree shows: all but those named "Noname" and everything
// below them. Order and parents as given.
QList<CatalogueFolder> ShownFolders(const QList<CatalogueFolder> &sections);
// For each section: is it a "Noname" folder or below one?
QList<bool> HiddenFlags(const QList<CatalogueFolder> &sections);
// The others: "Noname" folders and everything below them, in the given order.
QList<CatalogueFolder> HiddenFolders(const QList<CatalogueFolder> &sections);

// The same folders, each standing after its parent where the parent is in
// the list: a folder whose parent stands later moves to just after it, with
// its own subfolders. Nothing is dropped or re-parented; folders whose parent
// is missing, and loops, keep their place.
QList<CatalogueFolder> OrderParentsFirst(const QList<CatalogueFolder> &folders);
