/*
 * Builds the tab toolbar from data tables. The page kinds fill the Go menu, kUrlEntries fills the
 * Edit menu, and kSubmitStatuses yields one checkable button per status in an exclusive group.
 * Each entry and button only emits a signal carrying its kind or status. showEngine later checks
 * the engine's status button and enables the Go entries for the pages the engine has addresses
 * for.
 */
#include "BrowserTabToolbar.h"

#include "catalogue/SubmitStatuses.h"
#include "catalogue/clsSearchEngine.h"
#include "core/PictureFile.h"

#include <QAction>
#include <QButtonGroup>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

namespace {

// The object names of the "Set actual URL as" entries, page by page.
struct UrlEntry {
    PageKind kind;
    const char *name;
};
// Each entry's object name becomes "entry_" plus this name, for example "entry_url_login".
const UrlEntry kUrlEntries[] = {{PageKind::Home, "url_homepage"},
                                {PageKind::Login, "url_login"},
                                {PageKind::Submit, "url_submit"},
                                {PageKind::Update, "url_update"},
                                {PageKind::Search, "url_search"}};

} // namespace

BrowserTabToolbar::BrowserTabToolbar(const QString &imagesFolder, QWidget *parent) : QToolBar(parent)
{
    setObjectName(QStringLiteral("ToolbarTab"));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize(QSize(16, 16));

    auto *goMenu = new QMenu(this);
    connect(addEntry(goMenu, QStringLiteral("&Go"), QStringLiteral("go")), &QAction::triggered, this,
            &BrowserTabToolbar::goRequested);
    // Go entries are named after each page's key. They are kept together with their kind so that
    // showEngine can enable them.
    for (const PageKindInfo &page : PageKinds()) {
        QAction *entry = addEntry(goMenu, QStringLiteral("Open search engine ") + page.editorLabel, page.key);
        const PageKind kind = page.kind;
        m_pageEntries.append({entry, kind});
        // The kind is copied into the lambda, so each entry emits its own page.
        connect(entry, &QAction::triggered, this, [this, kind] { Q_EMIT pageRequested(kind); });
    }

    auto *editMenu = new QMenu(this);
    connect(addEntry(editMenu, QStringLiteral("Edit search engine..."), QStringLiteral("edit")), &QAction::triggered,
            this, &BrowserTabToolbar::editRequested);
    for (const UrlEntry &url : kUrlEntries) {
        const PageKind kind = url.kind;
        QAction *entry = addEntry(editMenu, QStringLiteral("Set actual URL as ") + PageKindInfoOf(kind).displayName,
                                  QString::fromLatin1(url.name));
        connect(entry, &QAction::triggered, this, [this, kind] { Q_EMIT urlAsPageRequested(kind); });
    }

    // The button's main part asks for the URL box's address. Its arrow opens the menu, which also
    // holds a Go entry.
    QToolButton *go = addButton(QStringLiteral("go"), QStringLiteral("Open internet page"), goMenu);
    go->setText(QStringLiteral("Go"));
    go->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    connect(go, &QToolButton::clicked, this, &BrowserTabToolbar::goRequested);
    QToolButton *edit = addButton(QStringLiteral("edit"), QStringLiteral("Search engine properties"), editMenu);
    edit->setText(QStringLiteral("Edit"));
    edit->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    connect(edit, &QToolButton::clicked, this, &BrowserTabToolbar::editRequested);
    addSeparator();

    m_statusGroup = new QButtonGroup(this);
    m_statusGroup->setExclusive(true);
    for (const SubmitStatusInfo &info : kSubmitStatuses) {
        const int status = info.status;
        const QString caption = info.name.toString();
        // Button names are "engine_" plus the lower-cased short name. The picture is
        // status-<imageName>.png from the images folder.
        QToolButton *button = addButton(QStringLiteral("engine_") + info.shortName.toString().toLower(),
                                        QStringLiteral("Set submission status to \"%1\"").arg(caption));
        button->setText(caption);
        button->setCheckable(true);
        const QIcon icon = pictureOr(imagesFolder + QStringLiteral("/status-%1.png").arg(info.imageName));
        // With its picture the status needs no words (the tool tip names it).
        button->setIcon(icon);
        // Without a picture, the button keeps the text beside the icon so the status still shows.
        if (!icon.isNull())
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        // The status value is both the button's group id and its slot in m_status, which has four
        // slots.
        m_statusGroup->addButton(button, status);
        m_status[status] = button;
        connect(button, &QToolButton::clicked, this, [this, status] { Q_EMIT statusRequested(status); });
    }
}

QAction *BrowserTabToolbar::addEntry(QMenu *menu, const QString &text, const QString &name)
{
    QAction *entry = menu->addAction(text);
    entry->setObjectName(QStringLiteral("entry_") + name);
    return entry;
}

QToolButton *BrowserTabToolbar::addButton(const QString &name, const QString &toolTip, QMenu *menu)
{
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setToolTip(toolTip);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    if (menu) {
        button->setMenu(menu);
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    addWidget(button);
    return button;
}

void BrowserTabToolbar::releaseStatusButtons()
{
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while all the buttons are cleared.
    m_statusGroup->setExclusive(false);
    for (QToolButton *button : m_status)
        button->setChecked(false);
    m_statusGroup->setExclusive(true);
}

void BrowserTabToolbar::showEngine(const clsSearchEngine *engine)
{
    // Only statuses 0 to 3 have a button; for example, status 2 checks m_status[2]. No engine (-1)
    // or any other value clears every button.
    const int status = engine ? engine->SubmitStatus() : -1;
    if (status >= 0 && status < 4)
        m_status[status]->setChecked(true);
    else
        releaseStatusButtons();
    // Without an engine, the Go entries keep their last enabled state.
    if (!engine)
        return;
    for (const auto &[entry, kind] : m_pageEntries)
        entry->setEnabled(!engine->PageURL(kind).isEmpty());
}
