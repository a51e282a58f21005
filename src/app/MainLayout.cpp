/*
 * Turns the design's twip measures into pixels at the window's DPI. From these it derives each
 * pane's minimum, the splitter bars' allowed ranges, the starting widths and the least window
 * size.
 */
#include "MainLayout.h"

#include "core/WindowGeometry.h"

#include <QtGlobal>

// A DPI of zero or less falls back to 96.
MainLayout::MainLayout(double logicalDpiX) : m_dpi(logicalDpiX > 0 ? logicalDpiX : 96.0) {}

int MainLayout::pixels(int twips) const
{
    return twipsToPixels(twips, m_dpi);
}

int MainLayout::splitterWidth() const
{
    // At least one pixel, so a bar never vanishes at a low DPI.
    return qMax(1, pixels(SplitterTwips));
}

int MainLayout::enginesMinimum() const
{
    return pixels(EnginesMinimumTwips);
}

int MainLayout::browserMinimum() const
{
    // The gap includes both bars, so they are taken off: with a 133-pixel gap and 6-pixel bars,
    // the browser pane may shrink to 121.
    return pixels(BrowserGapTwips) - 2 * splitterWidth();
}

int MainLayout::fieldsMinimum() const
{
    return pixels(FieldsEdgeTwips) - splitterWidth();
}

QSize MainLayout::minimumWindowSize(int enginesWidth, int fieldsWidth, int toolbarHeight) const
{
    return QSize(enginesWidth + fieldsWidth + pixels(BrowserGapTwips), ToolbarHeightsHigh * toolbarHeight);
}

MainLayout::Range MainLayout::treeSplitterRange(int windowWidth, int fieldsWidth) const
{
    return {enginesMinimum(), windowWidth - (fieldsWidth + pixels(BrowserGapTwips))};
}

MainLayout::Range MainLayout::fieldsSplitterRange(int windowWidth, int enginesWidth) const
{
    return {enginesWidth + splitterWidth() + browserMinimum(), windowWidth - pixels(FieldsEdgeTwips)};
}

QList<int> MainLayout::designWidths(int windowWidth) const
{
    const int engines = pixels(EnginesDesignTwips);
    const int fields = pixels(FieldsDesignTwips);
    // E.g. a 1000-pixel window with side panes of 240 and 218 and bars of 6 leaves 1000 - 240 -
    // 218 - 12 = 530 for the browser tabs.
    const int browser = qMax(browserMinimum(), windowWidth - engines - fields - 2 * splitterWidth());
    return {engines, browser, fields};
}

bool MainLayout::applies(bool minimised, const QSize &clientSize)
{
    return !minimised && clientSize.width() > 0 && clientSize.height() > 0;
}
