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

// Keeps `wanted` where it is when enough of it lies on one of the screens;
// otherwise puts it on the primary screen, shrunk to fit there.
QRect placeOnScreens(const QRect &wanted, const QList<QRect> &screens, const QRect &primary);
