/*
 * Builds the about box as a fixed-size dialog whose top part is kept empty by the layout's top
 * margin and painted with the picture in paintEvent. Below it sit a sunken rule and a row with the
 * version text, Home page and OK. Home page opens the home page and then closes the dialog as
 * accepted.
 */
#include "frmAbout.h"

#include "core/ProgramInfo.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The picture's design size; the window keeps it when the picture is missing.
constexpr int kPictureWidth = 360;
constexpr int kPictureHeight = 220;
} // namespace

frmAbout::frmAbout(const QString &picturePath, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_picture(picturePath)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About program"));

    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("linEtched"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto *version = new QLabel(programVersionText(), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    version->setAttribute(Qt::WA_TranslucentBackground);

    auto *homePage = new QPushButton(QStringLiteral("Home page"), this);
    homePage->setObjectName(QStringLiteral("btnHomepage"));
    homePage->setToolTip(QStringLiteral("Go to home page of the program"));
    // Without auto-default, focus on this button does not make it take Enter from OK.
    homePage->setAutoDefault(false);
    connect(homePage, &QPushButton::clicked, this, [this] {
        OpenHomePage();
        accept();
    });

    // OK answers Enter as the default button and Escape as the dialog's reject.
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *row = new QHBoxLayout;
    row->addWidget(version, 1);
    row->addWidget(homePage);
    row->addWidget(ok);

    auto *layout = new QVBoxLayout(this);
    // The top margin reserves the picture's height plus 4 pixels (224 when there is no picture),
    // so the rule and buttons start below where the picture is drawn.
    layout->setContentsMargins(8, (m_picture.isNull() ? kPictureHeight : m_picture.height()) + 4, 8, 8);
    layout->addWidget(line);
    layout->addLayout(row);

    // The dialog is never narrower than 360 pixels; a wider picture widens it to the picture's
    // width.
    const int width = m_picture.isNull() ? kPictureWidth : qMax(kPictureWidth, m_picture.width());
    // The height from sizeHint already includes the picture margin, so the window fits picture and
    // controls exactly.
    setFixedSize(width, layout->sizeHint().height());
    ok->setFocus();
}

void frmAbout::paintEvent(QPaintEvent *event)
{
    // The base class paints the background first; the picture is then drawn over it at the top
    // left.
    QDialog::paintEvent(event);
    if (!m_picture.isNull()) {
        QPainter painter(this);
        painter.drawPixmap(0, 0, m_picture);
    }
}
