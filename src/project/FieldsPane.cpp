/*
 * Builds the main window's submit fields pane and keeps its list in step with the open project:
 * the list is refilled on view changes, after the manager closes and after a field's visibility
 * changes. Clicks, Enter and the context menus on the two lists become the pane's signals or
 * project changes. The auto-fill button and the login list only show what setAutoFillView hands
 * them.
 */
#include "FieldsPane.h"

#include "core/FittingCaptionButton.h"
#include "core/RowWidth.h"

#include "project/SubmitFieldsList.h"
#include "project/clsProject.h"
#include "project/frmSubmitFieldsManager.h"

#include "project/AppContext.h"
#include "core/PlainText.h"

#include <QAction>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The auto-fill button's caption; what it would fill follows in brackets.
QString autoFillCaption(const AutoFillView &view)
{
    const QString caption = QStringLiteral("<- Auto fill");
    // E.g. an offer of "Name" gives "<- Auto fill (Name)"; without canFill the offer is left off.
    return view.canFill ? caption + QStringLiteral(" (") + view.offer + QLatin1Char(')') : caption;
}

} // namespace

FieldsPane::FieldsPane(AppContext &context, QWidget *parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("frmFields"));
    setWindowTitle(QStringLiteral("Submit fields"));

    auto *heading = new QLabel(QStringLiteral("Submit fields"), this);
    heading->setObjectName(QStringLiteral("Label2"));

    m_manager = new QPushButton(QStringLiteral("Manager..."), this);
    m_manager->setObjectName(QStringLiteral("btnManager"));
    m_manager->setToolTip(QStringLiteral("Opens submit fields manager"));

    m_showHidden = new QPushButton(QStringLiteral("Hidden fields"), this);
    m_showHidden->setObjectName(QStringLiteral("chSubmitFieldsShowHidden"));
    m_showHidden->setCheckable(true);
    m_showHidden->setToolTip(QStringLiteral("Show or hide submit fields marked as \"hidden\""));

    // Starts with the caption of an empty view and stays disabled until setAutoFillView turns it
    // on.
    m_autoFill = new FittingCaptionButton(autoFillCaption(AutoFillView()), this);
    m_autoFill->setObjectName(QStringLiteral("btnAutoFill"));
    m_autoFill->setToolTip(QStringLiteral("Automatically fills in the actual www form."));
    m_autoFill->setEnabled(false);

    m_login = new QListWidget(this);
    m_login->setObjectName(QStringLiteral("lstLogin"));
    m_login->addItems({QStringLiteral("User name"), QStringLiteral("Password")});
    m_login->setEnabled(false);
    // Tall enough for exactly its two rows plus the frame on both sides.
    m_login->setFixedHeight(m_login->sizeHintForRow(0) * 2 + 2 * m_login->frameWidth() + 2);

    m_fields = new QListWidget(this);
    m_fields->setObjectName(QStringLiteral("lstFields"));
    m_fields->setSelectionMode(QAbstractItemView::SingleSelection);
    m_fields->setContextMenuPolicy(Qt::CustomContextMenu);
    m_fields->setAccessibleName(QStringLiteral("Submit fields"));
    m_login->setAccessibleName(QStringLiteral("Login data"));
    // The filter turns Enter on either list into a double click; see eventFilter.
    m_fields->installEventFilter(this);
    m_login->installEventFilter(this);

    auto *buttons = new QBoxLayout(QBoxLayout::LeftToRight);
    // Kept so that resizeEvent can stand the two buttons one above the other when the pane gets
    // narrow.
    m_buttonRow = buttons;
    buttons->addWidget(m_manager);
    buttons->addWidget(m_showHidden);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(heading);
    layout->addLayout(buttons);
    layout->addWidget(m_autoFill);
    layout->addWidget(m_login);
    layout->addWidget(m_fields, 1);
    // The splitter may make the pane narrower than its controls want; the
    // window's own minimum size stays small.
    setMinimumWidth(80);

    connect(m_manager, &QPushButton::clicked, this, &FieldsPane::openManager);
    connect(m_showHidden, &QPushButton::clicked, this, [this](bool on) {
        // The list reads the button's own check state, so it can be refilled before the project is
        // told; ApplyViewSettings later reads the project's flag back.
        FillSubmitFieldsList();
        m_context.project().SetShowHiddenFields(on);
    });
    // Both a click and a change of the current item show the hint, so clicking the item that is
    // already current shows it again.
    connect(m_fields, &QListWidget::itemClicked, this, &FieldsPane::showHint);
    connect(m_fields, &QListWidget::currentItemChanged, this, &FieldsPane::showHint);
    connect(m_fields, &QListWidget::customContextMenuRequested, this, &FieldsPane::showContextMenu);
    connect(m_autoFill, &QPushButton::clicked, this, &FieldsPane::autoFillClicked);
    connect(m_fields, &QListWidget::itemDoubleClicked, this, [this] {
        if (const QListWidgetItem *item = m_fields->currentItem())
            Q_EMIT fieldActivated(item->data(IndexRole).toInt());
    });
    // Makes a slot that emits the given signal with the login list's current row; the three
    // connections below share it.
    const auto loginRow = [this](void (FieldsPane::*signal)(int)) {
        return [this, signal] { Q_EMIT(this->*signal)(m_login->currentRow()); };
    };
    connect(m_login, &QListWidget::itemClicked, this, loginRow(&FieldsPane::loginSelected));
    connect(m_login, &QListWidget::currentItemChanged, this, loginRow(&FieldsPane::loginSelected));
    connect(m_login, &QListWidget::itemDoubleClicked, this, loginRow(&FieldsPane::loginActivated));
}

void FieldsPane::setAutoFillView(const AutoFillView &view)
{
    const QString caption = autoFillCaption(view);
    // An unchanged caption is not set again.
    if (m_autoFill->text() != caption)
        m_autoFill->setText(caption);
    m_autoFill->setEnabled(view.canFill);
    m_login->setEnabled(view.loginEnabled);
    m_login->setToolTip(plainToolTip(view.loginHint));
}

void FieldsPane::resizeEvent(QResizeEvent *event)
{
    const int needed = rowWidth({m_manager, m_showHidden}, m_buttonRow->spacing(), layout()->contentsMargins());
    // The buttons stand side by side only while the pane is at least as wide as both of them
    // together with the spacing and margins.
    const auto direction = width() >= needed ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (m_buttonRow->direction() != direction)
        m_buttonRow->setDirection(direction);
    QWidget::resizeEvent(event);
}

// Enter on a list does what a double-click does: inserts the selected item.
bool FieldsPane::eventFilter(QObject *watched, QEvent *event)
{
    auto *list = qobject_cast<QListWidget *>(watched);
    if (list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Emitting the list's own double-click signal runs the same handlers as a real double
        // click; the key is consumed so the list does nothing more with it.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && list->currentItem()) {
            Q_EMIT list->itemDoubleClicked(list->currentItem());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FieldsPane::useContextMenus(const ContextMenus &menus)
{
    m_menus = menus;
    // Either menu entry may be absent; only actions that are present get connected.
    if (m_menus.hideItem)
        connect(m_menus.hideItem, &QAction::triggered, this, [this] { setFieldVisible(false); });
    if (m_menus.showItem)
        connect(m_menus.showItem, &QAction::triggered, this, [this] { setFieldVisible(true); });
}

void FieldsPane::ApplyViewSettings()
{
    m_showHidden->setChecked(m_context.project().ShowHiddenFields());
    FillSubmitFieldsList();
}

void FieldsPane::FillSubmitFieldsList()
{
    const bool showHidden = m_showHidden->isChecked();
    {
        // Blocked so that clearing fires no currentItemChanged and showHint runs for none of the
        // removed items; the tool tip and the hint are cleared by hand instead.
        const QSignalBlocker blocker(m_fields);
        m_fields->clear();
    }
    m_fields->setToolTip(QString());
    Q_EMIT hintChanged(QString());
    const QList<SubmitFieldsListEntry> entries = SubmitFieldsListEntries(m_context.project(), showHidden);
    // Blocked again so the list's signals stay quiet while it fills.
    const QSignalBlocker blocker(m_fields);
    for (const SubmitFieldsListEntry &entry : entries) {
        auto *item = new QListWidgetItem(entry.text, m_fields);
        item->setData(IndexRole, entry.index);
        // Hidden fields listed on request are told apart at a glance.
        if (!entry.visible) {
            QFont font = item->font();
            font.setItalic(true);
            item->setFont(font);
            item->setForeground(m_fields->palette().color(QPalette::Disabled, QPalette::Text));
        }
    }
}

void FieldsPane::openManager()
{
    // Modal; the list is refilled whatever the dialog's result.
    frmSubmitFieldsManager manager(m_context, window());
    manager.exec();
    FillSubmitFieldsList();
}

void FieldsPane::showHint(const QListWidgetItem *item)
{
    const QString hint =
        item ? SubmitFieldHint(m_context.project(), item->text(), item->data(IndexRole).toInt()) : QString();
    m_fields->setToolTip(plainToolTip(hint));
    Q_EMIT hintChanged(OneLineHint(hint));
}

void FieldsPane::showContextMenu(const QPoint &pos)
{
    QListWidgetItem *item = m_fields->itemAt(pos);
    if (!item)
        return;
    // The clicked item becomes current so the menu acts on the item the user sees selected.
    m_fields->setCurrentItem(item);
    m_menuField = item->data(IndexRole).toInt();
    // A shown field gets the hide menu and a hidden one the show menu; a menu that was not
    // supplied means no menu pops up.
    QMenu *menu = m_context.project().SubmitFieldVisible(m_menuField) ? m_menus.hide : m_menus.show;
    if (menu)
        menu->popup(m_fields->viewport()->mapToGlobal(pos));
}

void FieldsPane::setFieldVisible(bool visible)
{
    clsProject &project = m_context.project();
    // The remembered position is checked again, since the project's fields may differ from when
    // the menu opened.
    if (m_menuField < 1 || m_menuField > project.SubmitFieldsCount())
        return;
    project.SetSubmitFieldVisible(m_menuField, visible);
    FillSubmitFieldsList();
}
