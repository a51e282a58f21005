/*
 * Converts the main window's geometry between stored twips and pixels for the current screens, and
 * keeps rectangles reachable. mainWindowPlacement reads four keys through readTwips and scales
 * each axis by its own DPI. It then keeps a stored position whose title-bar strip lies on a
 * screen, recentres an unreachable one on the primary screen, or uses firstRunGeometry when no
 * width is stored. mainWindowTwips is the reverse step, and its result goes to
 * writeMainGeometryTwips.
 */
#include "WindowGeometry.h"

#include "core/SettingsKeys.h"
#include "core/SettingsStore.h"

#include <cmath>

namespace {

constexpr double kTwipsPerInch = 1440.0;
// A window counts as reachable when this much of it (a grab of its title bar) is on a screen.
constexpr int kMinimumVisible = 48;

int readTwips(const SettingsStore &settings, const SettingKey &key)
{
    bool ok = false;
    const int value = settings.value(key).trimmed().toInt(&ok);
    // An empty or non-numeric value falls back to the key's default. Trimming lets a number with
    // surrounding spaces still parse.
    return ok ? value : key.defaultValue.toInt();
}

} // namespace

int twipsToPixels(int twips, double logicalDpi)
{
    // For example, 6500 twips at 96 dpi gives 6500 * 96 / 1440 = 433.3, which rounds to 433.
    return int(std::lround(twips * logicalDpi / kTwipsPerInch));
}

int pixelsToTwips(int pixels, double logicalDpi)
{
    // With no usable DPI, 15 twips per pixel is used, which is the 96-dpi ratio.
    return logicalDpi > 0 ? int(std::lround(pixels * kTwipsPerInch / logicalDpi)) : pixels * 15;
}

QRect readMainGeometryTwips(const SettingsStore &settings)
{
    return QRect(readTwips(settings, SettingsKeys::MainLeft), readTwips(settings, SettingsKeys::MainTop),
                 readTwips(settings, SettingsKeys::MainWidth), readTwips(settings, SettingsKeys::MainHeight));
}

void writeMainGeometryTwips(SettingsStore &settings, const QRect &twips)
{
    settings.setValue(SettingsKeys::MainLeft, QString::number(twips.x()));
    settings.setValue(SettingsKeys::MainTop, QString::number(twips.y()));
    settings.setValue(SettingsKeys::MainWidth, QString::number(twips.width()));
    settings.setValue(SettingsKeys::MainHeight, QString::number(twips.height()));
}

bool hasStoredMainGeometry(const SettingsStore &settings)
{
    // A width key that is present but empty counts as not stored, so the window gets the first-run
    // size.
    return settings.contains(SettingsKeys::MainWidth) && !settings.value(SettingsKeys::MainWidth).isEmpty();
}

QRect firstRunGeometry(const QRect &available)
{
    // For example, a 1920x1040 available area gives a 1536x832 window, centred on that area.
    QRect placed(QPoint(), QSize(available.width() * 4 / 5, available.height() * 4 / 5));
    placed.moveCenter(available.center());
    return placed;
}

QRect placeOnScreens(const QRect &wanted, const QList<QRect> &screens, const QRect &primary)
{
    const QRect titleBar(wanted.topLeft(), QSize(wanted.width(), kMinimumVisible));
    for (const QRect &screen : screens) {
        const QRect visible = screen.intersected(titleBar);
        // The strip must overlap a single screen by at least 48 pixels wide and 24 high. Overlaps
        // spread over two screens are not added together.
        if (visible.width() >= kMinimumVisible && visible.height() >= kMinimumVisible / 2)
            return wanted;
    }
    // boundedTo shrinks only a side that is larger than the primary area.
    QRect placed(primary.topLeft(), wanted.size().boundedTo(primary.size()));
    placed.moveCenter(primary.center());
    return placed;
}

QRect keepInArea(QRect wanted, const QRect &area)
{
    // Moving the right and bottom edges first lets the left and top edges win. For example, with
    // an area spanning x 0..99 and a window at x=20 with width 150, the window first moves to left
    // -50, then back to 0, and its right edge ends at 149.
    wanted.moveRight(qMin(wanted.right(), area.right()));
    wanted.moveBottom(qMin(wanted.bottom(), area.bottom()));
    wanted.moveLeft(qMax(wanted.left(), area.left()));
    wanted.moveTop(qMax(wanted.top(), area.top()));
    return wanted;
}

QRect mainWindowPlacement(const SettingsStore &settings, const ScreenLayout &screens)
{
    const QRect twips = readMainGeometryTwips(settings);
    const QRect wanted(twipsToPixels(twips.x(), screens.dpiX), twipsToPixels(twips.y(), screens.dpiY),
                       twipsToPixels(twips.width(), screens.dpiX), twipsToPixels(twips.height(), screens.dpiY));
    // With no primary screen, the converted pixels are returned unchecked, even on a first run.
    if (screens.primary.isNull())
        return wanted;
    return hasStoredMainGeometry(settings) ? placeOnScreens(wanted, screens.available, screens.primary)
                                           : firstRunGeometry(screens.primary);
}

QRect mainWindowTwips(const QRect &pixels, const ScreenLayout &screens)
{
    return QRect(pixelsToTwips(pixels.x(), screens.dpiX), pixelsToTwips(pixels.y(), screens.dpiY),
                 pixelsToTwips(pixels.width(), screens.dpiX), pixelsToTwips(pixels.height(), screens.dpiY));
}
