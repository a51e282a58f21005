#pragma once

#include <QIcon>
#include <QString>

// The picture file at `path` as an icon; `fallback` when the file is missing
// or no picture Qt can read (a damaged file must not leave a blank button).
QIcon pictureOr(const QString &path, const QIcon &fallback = QIcon());
