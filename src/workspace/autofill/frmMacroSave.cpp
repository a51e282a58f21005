/*
 * Shows the dialog that saves a recorded form as an engine macro, either under a new name or over
 * a chosen stored one. The stored names are read once, at construction. Each list row carries its
 * macro's 1-based position, so confirm can replace the macro without searching by name. Every
 * input change runs updateControls, which asks macroSaveControls for the enabled and visible
 * states. confirm checks those states again before it changes the engine and accepts the dialog.
 */
#include "frmMacroSave.h"

#include "core/DialogButtons.h"

#include "workspace/autofill/MacroOffer.h"
#include "catalogue/clsSearchEngine.h"
#include "project/AppContext.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Item data of an lstPage entry: the macro's 1-based position.
constexpr int PositionRole = Qt::UserRole;
} // namespace

// The name list is taken once, here. A macro added to the engine while the dialog is open does not
// appear in the list or in the duplicate check.
frmMacroSave::frmMacroSave(AppContext &context, clsSearchEngine &engine, const clsMacro &recorded, QWidget *parent)
    : QDialog(parent), m_engine(engine), m_recorded(recorded), m_storedNames(MacroNames(engine))
{
    setObjectName(QStringLiteral("frmMacroSave"));
    setWindowTitle(QStringLiteral("Confirm"));
    // A fixed dialog without a task bar entry of its own.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint);

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::StyledPanel);

    m_query = new QLabel(QStringLiteral("Form you have just filled in can be saved as an AutoFill macro for search "
                                        "engine \"%1\". Please select the action you want to perform:")
                             .arg(engine.Name()),
                         frame);
    m_query->setObjectName(QStringLiteral("lblQuery"));
    m_query->setWordWrap(true);
    m_query->setTextFormat(Qt::PlainText);

    m_new = new QRadioButton(QStringLiteral("Save as new macro with the name"), frame);
    m_new->setObjectName(QStringLiteral("oType(0)"));
    // The name field starts with the text kept under the NewMacroName setting.
    m_name = new QLineEdit(context.settings().value(SettingsKeys::NewMacroName), frame);
    m_name->setObjectName(QStringLiteral("txtNew"));
    m_duplicit = new QLabel(QStringLiteral("Duplicit name!"), frame);
    m_duplicit->setObjectName(QStringLiteral("lblDuplicit"));
    m_duplicit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_duplicit->setStyleSheet(QStringLiteral("color: red;"));
    m_duplicit->setVisible(false);

    m_replace = new QRadioButton(QStringLiteral("Replace existing macro"), frame);
    m_replace->setObjectName(QStringLiteral("oType(1)"));
    m_pages = new QListWidget(frame);
    m_pages->setObjectName(QStringLiteral("lstPage"));
    // Row i shows the name at i in m_storedNames and carries position i + 1. For example, the
    // third row replaces engine macro 3.
    for (int i = 0; i < m_storedNames.size(); ++i) {
        auto *item = new QListWidgetItem(m_storedNames.at(i), m_pages);
        item->setData(PositionRole, i + 1);
    }

    auto *grid = new QGridLayout(frame);
    grid->addWidget(m_query, 0, 0, 1, 2);
    grid->addWidget(m_new, 1, 0, 1, 2);
    grid->addWidget(m_name, 2, 0);
    grid->addWidget(m_duplicit, 2, 1);
    grid->addWidget(m_replace, 3, 0, 1, 2);
    grid->addWidget(m_pages, 4, 0, 1, 2);

    const OkCancelButtons row = makeOkCancelButtons(this);
    QDialogButtonBox *buttons = row.box;
    m_ok = row.ok;
    m_cancel = row.cancel;

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(buttons);

    // The button is checked before the connections exist, so this toggle does not run
    // updateControls. The explicit call below sets the first state.
    m_new->setChecked(true);
    // The controls follow every change at once, where a polling timer would lag.
    connect(m_new, &QRadioButton::toggled, this, &frmMacroSave::updateControls);
    connect(m_name, &QLineEdit::textChanged, this, &frmMacroSave::updateControls);
    connect(m_pages, &QListWidget::itemSelectionChanged, this, &frmMacroSave::updateControls);
    connect(m_ok, &QPushButton::clicked, this, &frmMacroSave::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double-click confirms only when OK is enabled at that moment, and confirm checks that rule
    // again.
    connect(m_pages, &QListWidget::itemDoubleClicked, this, [this] {
        if (m_ok->isEnabled())
            confirm();
    });
    updateControls();
    // The size is fixed at the size hint of the first layout, which matches the fixed-size window
    // flag.
    setFixedSize(sizeHint());
}

void frmMacroSave::proposeReplacing(const QString &name)
{
    // The lookup is exact in letter case, unlike the duplicate check. An empty name or an unknown
    // one leaves the dialog as it was built.
    const int row = m_storedNames.indexOf(name);
    if (name.isEmpty() || row < 0)
        return;
    m_replace->setChecked(true);
    m_pages->setCurrentRow(row);
    updateControls();
    m_pages->setFocus();
}

void frmMacroSave::updateControls()
{
    // The states depend only on the radio choice, the typed name and whether any list entry is
    // selected.
    const MacroSaveControls controls = macroSaveControls(m_replace->isChecked(), m_name->text(), m_storedNames,
                                                         !m_pages->selectedItems().isEmpty());
    m_name->setEnabled(controls.newNameEnabled);
    m_pages->setEnabled(controls.listEnabled);
    m_duplicit->setVisible(controls.duplicitVisible);
    m_ok->setEnabled(controls.okEnabled);
}

void frmMacroSave::confirm()
{
    // The buttons' states are the rule; a stale click changes nothing.
    updateControls();
    if (!m_ok->isEnabled())
        return;
    if (m_replace->isChecked()) {
        const QList<QListWidgetItem *> selected = m_pages->selectedItems();
        // With no selection, or with a position the engine no longer has, the dialog stays open
        // and nothing changes.
        if (selected.isEmpty()
            || !ReplaceStoredMacro(m_engine, selected.first()->data(PositionRole).toInt(), m_recorded))
            return;
    } else {
        // The name is used as typed. updateControls has already kept OK disabled for an empty name
        // or a duplicate one.
        SaveAsNewMacro(m_engine, m_recorded, m_name->text());
    }
    accept();
}
