#pragma once

#include <QList>
#include <QSize>

// The main window's three panes side by side (engines, browser tabs, submit
// fields) with their limits. Measures are kept in twips and turned into the
// screen's pixels, so the panes keep their proportions at any scale.
class MainLayout
{
public:
    // Twips of the design.
    static constexpr int SplitterTwips = 90;         // width of each splitter bar
    static constexpr int EnginesDesignTwips = 2400;  // engines pane at start
    static constexpr int FieldsDesignTwips = 2175;   // fields pane at start
    static constexpr int EnginesMinimumTwips = 1000; // the tree splitter stops here from the left
    static constexpr int BrowserGapTwips = 2000;     // least room between the panes, splitters included
    static constexpr int FieldsEdgeTwips = 1000;     // the fields splitter stops this far from the right edge
    static constexpr int ToolbarHeightsHigh = 6;     // least window height in toolbar heights

    explicit MainLayout(double logicalDpiX);

    int pixels(int twips) const;
    int splitterWidth() const;

    // Least widths of the three panes; together they hold both splitters' limits.
    int enginesMinimum() const;
    int browserMinimum() const;
    int fieldsMinimum() const;

    // The window never gets narrower than both side panes and the gap, nor
    // lower than six toolbars.
    QSize minimumWindowSize(int enginesWidth, int fieldsWidth, int toolbarHeight) const;

    // Allowed left edges of each splitter bar in a window of this width.
    struct Range {
        int lowest = 0;
        int highest = 0;
    };
    Range treeSplitterRange(int windowWidth, int fieldsWidth) const;
    Range fieldsSplitterRange(int windowWidth, int enginesWidth) const;

    // The widths of engines pane, browser tabs and fields pane at start; the
    // browser tabs take what is left, never less than their minimum.
    QList<int> designWidths(int windowWidth) const;

    // Nothing is laid out while the window is minimised or has no area: a
    // minimised window must keep the sizes it will be restored to.
    static bool applies(bool minimised, const QSize &clientSize);

private:
    double m_dpi;
};
