/*
 * Returns the icon at a path, or the fallback when the file is absent or the icon reports no
 * sizes.
 */
#include "PictureFile.h"

#include <QFileInfo>

QIcon pictureOr(const QString &path, const QIcon &fallback)
{
    if (!QFileInfo::exists(path))
        return fallback;
    const QIcon icon(path);
    return icon.availableSizes().isEmpty() ? fallback : icon;
}
