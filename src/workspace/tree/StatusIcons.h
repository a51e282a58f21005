#pragma once

#include <QIcon>

class AppContext;

// The pictures of the engine tree (images 1..6: root, folder, and the four
// submission states) and of the four status toggles. They come from
// data/images of the program folder; a missing file is replaced by a simple
// drawn picture in the status colours (grey, green, blue, red).
class StatusIcons
{
public:
    explicit StatusIcons(const AppContext &context);

    // Tree image 1..6; an empty icon for any other number.
    QIcon treeImage(int image) const;
    // Toggle picture for status 0..3 (Unknown, OK, Later, Failed).
    QIcon toggleImage(int status) const;

private:
    QIcon m_tree[6];
    QIcon m_toggle[4];
};
