#pragma once

#include <QDialog>

// The about box: the program's picture, its version, "Home page" and OK.
class frmAbout : public QDialog
{
    Q_OBJECT
public:
    // `picturePath` is data/about.bmp of the program folder; a missing or
    // unreadable picture leaves the window plain, without a message.
    explicit frmAbout(const QString &picturePath, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
};
