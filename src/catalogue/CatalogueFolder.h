#pragma once

#include <QString>

// One folder of cat.ini. The root folder "Main" has id -1 and is never stored;
// a parent of 0 or -1 means the root.
struct CatalogueFolder {
    qint32 id = 0;
    QString name;
    qint32 parent = 0;

    static constexpr qint32 RootId = -1;
    bool hasRootParent() const { return parent == 0 || parent == RootId; }
    bool operator==(const CatalogueFolder &other) const = default;
};
