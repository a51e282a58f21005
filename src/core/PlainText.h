#pragma once

#include <QString>

// A tool tip that shows `text` as it stands: Qt would read a text that looks
// like markup ("<b>" in a field value or a page's name) as rich text.
QString plainToolTip(const QString &text);
