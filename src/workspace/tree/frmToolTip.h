#pragma once

#include <QFrame>

class QLabel;

// The hover tip of the engine tree: a small window without caption in the
// tool-tip colours, holding one label. It goes away when the mouse reaches it.
class frmToolTip : public QFrame
{
    Q_OBJECT
public:
    explicit frmToolTip(QWidget *parent = nullptr);

    // Shows `text` (lines may end in CR LF) with the tip's top left at `globalPos`.
    void showText(const QString &text, const QPoint &globalPos);
    // The text as given.
    QString text() const { return m_text; }

protected:
    void enterEvent(QEnterEvent *event) override;

private:
    QLabel *m_label = nullptr;
    QString m_text;
};
