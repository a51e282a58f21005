/*
 * Shows the help pages in a text browser that loads only files inside the help folder, and handles
 * every clicked link itself: help pages open in this window, web addresses go to the desktop,
 * anything else is ignored. Back walks the browser's history and is enabled by its
 * backwardAvailable signal; Contents returns to the index page.
 */
#include "frmHelp.h"

#include "dialogs/HelpLinks.h"
#include "core/SafeOpener.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// A text browser that reads only files of the help folder.
class HelpBrowser : public QTextBrowser
{
public:
    HelpBrowser(QString folder, QWidget *parent) : QTextBrowser(parent), m_folder(std::move(folder)) {}

    QVariant loadResource(int type, const QUrl &name) override
    {
        // Relative names such as a picture's file name are resolved against the current page, so
        // the check applies to the same URL that is then loaded.
        const QUrl resolved = source().resolved(name);
        if (!HelpLinks::mayLoad(resolved, m_folder))
            return QVariant();
        return QTextBrowser::loadResource(type, resolved);
    }

private:
    QString m_folder;
};

} // namespace

frmHelp::frmHelp(const QString &indexPath, QWidget *parent)
    : QWidget(parent, Qt::Window), m_indexPath(indexPath), m_folder(QFileInfo(indexPath).absolutePath())
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Quillmark Help"));

    m_pages = new HelpBrowser(m_folder, this);
    m_pages->setObjectName(QStringLiteral("txtHelp"));
    // With both switched off the browser does not navigate on its own, so every click reaches
    // followLink through anchorClicked.
    m_pages->setOpenLinks(false);
    m_pages->setOpenExternalLinks(false);
    connect(m_pages, &QTextBrowser::anchorClicked, this, &frmHelp::followLink);

    auto *contents = new QPushButton(QStringLiteral("&Contents"), this);
    contents->setObjectName(QStringLiteral("btnHelpContents"));
    connect(contents, &QPushButton::clicked, this, &frmHelp::showContents);
    m_back = new QPushButton(QStringLiteral("&Back"), this);
    m_back->setObjectName(QStringLiteral("btnHelpBack"));
    // Stays disabled until the history holds a page to go back to.
    m_back->setEnabled(false);
    connect(m_back, &QPushButton::clicked, m_pages, &QTextBrowser::backward);
    connect(m_pages, &QTextBrowser::backwardAvailable, m_back, &QPushButton::setEnabled);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("btnHelpClose"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Escape closes the window just as the Close button does.
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(m_back);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_pages, 1);

    resize(640, 560);
    // The first page is shown only once the browser and the Back button exist and are connected.
    showContents();
}

void frmHelp::showContents()
{
    m_pages->setSource(QUrl::fromLocalFile(m_indexPath));
}

void frmHelp::followLink(const QUrl &link)
{
    // anchorClicked passes the link as written in the page, so a relative link is made absolute
    // before it is classified.
    const QUrl resolved = m_pages->source().resolved(link);
    switch (HelpLinks::classify(resolved, m_folder)) {
    case HelpLinks::Kind::Page:
        m_pages->setSource(resolved);
        break;
    case HelpLinks::Kind::Outside:
        SafeOpener::openWebAddress(resolved);
        break;
    // Refused links do nothing, so the current page stays shown.
    case HelpLinks::Kind::Refused:
        break;
    }
}
