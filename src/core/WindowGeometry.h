#pragma once

#include <QList>
#include <QRect>

class SettingsStore;

// Window geometry is stored in twips: 1440 per logical inch.
int twipsToPixels(int twips, double logicalDpi);
int pixelsToTwips(int pixels, double logicalDpi);

// "MainLeft", "MainTop", "MainWidth", "MainHeight" in twips; a missing or
// unreadable value reads as its default.
QRect readMainGeometryTwips(const SettingsStore &settings);
void writeMainGeometryTwips(SettingsStore &settings, const QRect &twips);

// True once a window geometry has been stored (not on a first run).
bool hasStoredMainGeometry(const SettingsStore &settings);
// The first run's window: most of the available screen, centred. The stored
// defaults (6500 twips, about 430 pixels) cannot show three usable panes.
QRect firstRunGeometry(const QRect &available);

// Keeps `wanted` where it is when enough of it lies on one of the screens;
// otherwise puts it on the primary screen, shrunk to fit there.
QRect placeOnScreens(const QRect &wanted, const QList<QRect> &screens, const QRect &primary);
// The screens as the main window's placement sees them.
struct ScreenLayout {
    double dpiX = 96.0;
    double dpiY = 96.0;
    QList<QRect> available; // each screen's available area
    QRect primary;          // the primary screen's available area; null when there is none
};
// The main window in pixels: the stored twips where they lie on a screen,
// else on the primary screen; a first run gets firstRunGeometry.
QRect mainWindowPlacement(const SettingsStore &settings, const ScreenLayout &screens);
// The window's pixels as the stored twips.
QRect mainWindowTwips(const QRect &pixels, const ScreenLayout &screens);

// `wanted` moved (not resized) so that as much of it as fits lies in `area`,
// its top left corner first: for tips and menus near a screen's edge.
QRect keepInArea(QRect wanted, const QRect &area);
