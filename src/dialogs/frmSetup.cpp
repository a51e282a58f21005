/*
 * Builds the Options dialog's three tabs, fills their controls from SetupOptions::load and, on OK,
 * reads them back into a SetupOptions and saves it to the settings store; Cancel writes nothing.
 * The quick-open box enables or disables the page order list with its Up and Down buttons, which
 * reorder the list through moveEntryUp and moveEntryDown. The page widgets are created without a
 * parent and are owned by the tab widget once added.
 */
#include "frmSetup.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Creates a check box under `parent` and sets its object name from the Latin-1 text.
QCheckBox *checkBox(const char *name, const QString &text, QWidget *parent)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// The group box gets a vertical layout right away, so callers add their controls through
// frame->layout().
QGroupBox *group(const QString &title, QWidget *parent)
{
    auto *frame = new QGroupBox(title, parent);
    new QVBoxLayout(frame);
    return frame;
}

} // namespace

frmSetup::frmSetup(SettingsStore &settings, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_settings(settings)
{
    setObjectName(QStringLiteral("frmSetup"));
    setWindowTitle(QStringLiteral("Options"));

    m_tab = new QTabWidget(this);
    m_tab->setObjectName(QStringLiteral("Tab"));
    m_tab->addTab(buildSearchPage(), QStringLiteral("Search engines window"));
    m_tab->addTab(buildTabsPage(), QStringLiteral("Browser tabs"));
    m_tab->addTab(buildMiscPage(), QStringLiteral("Miscellaneous"));

    auto *buttons = new QDialogButtonBox(this);
    auto *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    auto *cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    // OK goes through onOK so the options are saved before the dialog closes; Cancel only rejects.
    connect(ok, &QPushButton::clicked, this, &frmSetup::onOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tab);
    layout->addWidget(buttons);
    // The dialog takes the layout's size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Filling comes after all three pages are built, because fillControls touches controls on
    // every page.
    fillControls(SetupOptions::load(m_settings));
    ShowOptionsPage(0);
}

QWidget *frmSetup::buildSearchPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("frames(0)"));
    auto *frame = new QGroupBox(page);
    frame->setObjectName(QStringLiteral("frmSearchOrder"));

    m_quickOpen = checkBox("chSearchQuickOpen", QStringLiteral("Automatically load page when opening new browser tab"), frame);
    // Each change of the box re-applies the rule, so the order list and its buttons follow the
    // box.
    connect(m_quickOpen, &QCheckBox::toggled, this, &frmSetup::applyQuickOpenRule);
    auto *label = new QLabel(
        QStringLiteral("Change the order of pages (the topmost page will be the initial search engine page)."), frame);
    label->setWordWrap(true);
    m_order = new QListWidget(frame);
    m_order->setObjectName(QStringLiteral("lstSearchOrder"));
    m_up = new QPushButton(QStringLiteral("&Up"), frame);
    m_up->setObjectName(QStringLiteral("btnSearchOrderUp"));
    // Up and Down do not take Enter from OK when they have focus.
    m_up->setAutoDefault(false);
    m_down = new QPushButton(QStringLiteral("&Down"), frame);
    m_down->setObjectName(QStringLiteral("btnSearchOrderDown"));
    m_down->setAutoDefault(false);
    // The free functions are handed over as they are; moveSelected applies them to the list's
    // texts.
    connect(m_up, &QPushButton::clicked, this, [this] { moveSelected(moveEntryUp); });
    connect(m_down, &QPushButton::clicked, this, [this] { moveSelected(moveEntryDown); });

    auto *upDown = new QVBoxLayout;
    upDown->addWidget(m_up);
    upDown->addWidget(m_down);
    upDown->addStretch(1);
    auto *orderRow = new QHBoxLayout;
    orderRow->addWidget(m_order, 1, Qt::AlignTop);
    orderRow->addLayout(upDown);
    auto *inner = new QVBoxLayout(frame);
    inner->addWidget(m_quickOpen);
    inner->addWidget(label);
    inner->addLayout(orderRow);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(frame);
    layout->addStretch(1);
    return page;
}

QWidget *frmSetup::buildTabsPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("frames(1)"));
    QGroupBox *frame = group(QStringLiteral("Ask whether to change submission status after closing the tab."), page);
    const QStringList captions = {QStringLiteral("&Always"), QStringLiteral("&Only if engine is in \"Unknown\" state"),
                                  QStringLiteral("&Never")};
    for (int i = 0; i < captions.size(); ++i) {
        auto *option = new QRadioButton(captions.at(i), frame);
        // The buttons are named oAskClose(0) to oAskClose(2), and their index i equals the
        // SetupOptions::AskClose value they stand for.
        option->setObjectName(QStringLiteral("oAskClose(%1)").arg(i));
        frame->layout()->addWidget(option);
        // The list's order matches the enum, which fillControls and readControls rely on when
        // indexing by askClose.
        m_askClose << option;
    }
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(frame);
    layout->addStretch(1);
    return page;
}

QWidget *frmSetup::buildMiscPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("frames(2)"));
    auto *layout = new QVBoxLayout(page);

    QGroupBox *startup = group(QStringLiteral("Startup"), page);
    m_openLastFile = checkBox("chOpenLastFile", QStringLiteral("Reload last file at startup."), startup);
    startup->layout()->addWidget(m_openLastFile);

    QGroupBox *tips = group(QStringLiteral("Tool tips"), page);
    m_tooltips = checkBox("chDisplaySETooltips", QStringLiteral("Display search engine tool tips"), tips);
    tips->layout()->addWidget(m_tooltips);

    QGroupBox *backup = group(QStringLiteral("Backup"), page);
    m_backupDatafiles = checkBox("chBackupDatafiles", QStringLiteral("Backup important data files when program starts"), backup);
    m_backupProject = checkBox("chBackupProject", QStringLiteral("Backup project file when loaded"), backup);
    backup->layout()->addWidget(m_backupDatafiles);
    backup->layout()->addWidget(m_backupProject);

    QGroupBox *macros = group(QStringLiteral("Macros"), page);
    auto *label = new QLabel(QStringLiteral("Default name for new macro:"), macros);
    m_newMacro = new QLineEdit(macros);
    m_newMacro->setObjectName(QStringLiteral("txtNewMacro"));
    label->setBuddy(m_newMacro);
    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(m_newMacro, 1);
    // group installed a QVBoxLayout, and addLayout is available only on the box layout, not on
    // QLayout.
    static_cast<QVBoxLayout *>(macros->layout())->addLayout(row);

    for (QGroupBox *frame : {startup, tips, backup, macros})
        layout->addWidget(frame);
    layout->addStretch(1);
    return page;
}

void frmSetup::ShowOptionsPage(int page)
{
    // Out-of-range pages are clamped: with three tabs, 5 shows the last tab and -1 the first.
    m_tab->setCurrentIndex(qBound(0, page, m_tab->count() - 1));
}

void frmSetup::fillControls(const SetupOptions &options)
{
    // askClose indexes the three buttons directly, so its value must stay within 0 to 2.
    m_askClose.at(options.askClose)->setChecked(true);
    m_newMacro->setText(options.newMacroName);
    m_quickOpen->setChecked(options.searchQuickOpen);
    m_order->clear();
    m_order->addItems(options.searchOrder);
    // Tall enough for every page without scrolling.
    m_order->setFixedHeight(m_order->sizeHintForRow(0) * m_order->count() + 2 * m_order->frameWidth() + 2);
    m_openLastFile->setChecked(options.openLastFile);
    m_tooltips->setChecked(options.displayTooltips);
    m_backupDatafiles->setChecked(options.backupDatafiles);
    m_backupProject->setChecked(options.backupProject);
    // Applied explicitly because setChecked emits toggled only when the state changes, so an
    // unchanged box would leave the list's enabling as it was.
    applyQuickOpenRule();
}

SetupOptions frmSetup::readControls() const
{
    SetupOptions o;
    // Stays AskAlways when no button is checked.
    o.askClose = SetupOptions::AskAlways;
    for (int i = 0; i < m_askClose.size(); ++i)
        if (m_askClose.at(i)->isChecked())
            o.askClose = SetupOptions::AskClose(i);
    o.newMacroName = m_newMacro->text();
    o.searchQuickOpen = m_quickOpen->isChecked();
    for (int i = 0; i < m_order->count(); ++i)
        o.searchOrder << m_order->item(i)->text();
    o.openLastFile = m_openLastFile->isChecked();
    o.displayTooltips = m_tooltips->isChecked();
    o.backupDatafiles = m_backupDatafiles->isChecked();
    o.backupProject = m_backupProject->isChecked();
    return o;
}

void frmSetup::applyQuickOpenRule()
{
    const bool on = m_quickOpen->isChecked();
    for (QWidget *control : {static_cast<QWidget *>(m_order), static_cast<QWidget *>(m_up), static_cast<QWidget *>(m_down)})
        control->setEnabled(on);
}

void frmSetup::moveSelected(int (*move)(QStringList &, int))
{
    QStringList entries;
    for (int i = 0; i < m_order->count(); ++i)
        entries << m_order->item(i)->text();
    // A current row counts only while it is also selected; otherwise -1 is passed, which both move
    // functions return unchanged.
    const int selected = m_order->currentItem() && m_order->currentItem()->isSelected() ? m_order->currentRow() : -1;
    const int now = move(entries, selected);
    // No move happened (top row up, bottom row down, or no selection), so the list is left as it
    // is.
    if (now == selected)
        return;
    for (int i = 0; i < entries.size(); ++i)
        m_order->item(i)->setText(entries.at(i));
    m_order->setCurrentRow(now);
}

void frmSetup::onOK()
{
    // Every option is saved, including those whose controls were not changed.
    readControls().save(m_settings);
    accept();
}
