#pragma once

#include <QPushButton>

// A push button in a narrow pane whose caption may not fit: it shows the whole
// caption when there is room, else the part in parentheses ("guess, 5 fields"
// of "<- Auto fill (guess, 5 fields)"), else that part cut with an ellipsis.
// text() stays the whole caption; the tool tip then shows it.
class FittingCaptionButton : public QPushButton
{
    Q_OBJECT
public:
    using QPushButton::QPushButton;

    // What the button shows within `room` pixels of text.
    static QString shownCaption(const QString &caption, const QFontMetrics &metrics, int room);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    int textRoom() const;
};
