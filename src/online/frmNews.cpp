/*
 * Shows a news dialog: loadNews reads the news item from the program folder into a plain-text
 * title and body, and picks the address for More info from the item, or from the home page when
 * the item has none. Only a web address is kept; without one the button stays disabled. More info
 * opens that address, when set, and then closes the dialog.
 */
#include "frmNews.h"

#include "NewsCheck.h"
#include "core/AppEnvironment.h"
#include "core/SafeOpener.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

frmNews::frmNews(AppEnvironment &environment, const QString &homePage, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmNews"));
    setWindowTitle(QStringLiteral("Quillmark news"));

    auto *image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setFrameShape(QFrame::Box);
    image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    image->setAlignment(Qt::AlignCenter);
    image->setFixedSize(44, 44);

    m_title = new QLabel(QStringLiteral("Title"), this);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    // Plain text keeps markup in the news file from being rendered as rich text.
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    QFont titleFont = m_title->font();
    titleFont.setPointSizeF(13.5);
    m_title->setFont(titleFont);
    QPalette titlePalette = m_title->palette();
    titlePalette.setColor(QPalette::WindowText, Qt::blue);
    m_title->setPalette(titlePalette);

    m_text = new QLabel(QStringLiteral("Text"), this);
    m_text->setObjectName(QStringLiteral("lblText"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text->setMinimumWidth(360);

    m_moreInfo = new QPushButton(QStringLiteral("More info"), this);
    m_moreInfo->setObjectName(QStringLiteral("btnURLGo"));
    m_moreInfo->setToolTip(QStringLiteral("Open web page with additional information"));
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);

    auto *layout = new QGridLayout(this);
    layout->addWidget(image, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(m_title, 0, 1);
    layout->addWidget(m_text, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_moreInfo);
    buttons->addWidget(ok);
    layout->addLayout(buttons, 2, 0, 1, 2);
    // The window's size follows its contents and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // The dialog closes after More info whether or not an address was opened.
    connect(m_moreInfo, &QPushButton::clicked, this, [this] {
        if (!m_address.isEmpty())
            SafeOpener::openWebAddress(m_address);
        accept();
    });

    loadNews(environment, homePage);
}

// When no item can be read, the placeholder title and text stay and m_address stays empty, so More
// info is disabled.
void frmNews::loadNews(AppEnvironment &environment, const QString &homePage)
{
    // A coded file that fails its checksum is reported by the data file engine.
    const std::optional<NewsItem> item = readNewsFile(environment.programFolder(), NewsFileName, &environment.prompts());
    if (item) {
        m_title->setText(item->title);
        m_text->setText(item->text);
        // Only web pages leave the program; any other address in the file is ignored.
        m_address = SafeOpener::webAddressFromText(item->url.isEmpty() ? homePage : item->url);
    }
    m_moreInfo->setEnabled(!m_address.isEmpty());
}
