/*
 * Builds the close-tab confirmation: a plain-text message naming the engine, a list of the
 * submission statuses in the order kSubmitStatuses gives, and OK and Cancel buttons. The given
 * status preselects its row. It stays the answer unless the user confirms, by OK or by a double
 * click, while a row is selected. Cancel rejects and leaves status() at the given value.
 */
#include "frmCloseTab.h"

#include "core/FixedDialog.h"
#include "core/DialogButtons.h"

#include "catalogue/SubmitStatuses.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmCloseTab::frmCloseTab(const QString &engineName, int status, QWidget *parent)
    : QDialog(parent, fixedDialogFlags()),
      m_status(status)
{
    setObjectName(QStringLiteral("frmCloseTab"));
    setWindowTitle(QStringLiteral("Confirm browser tab close"));

    auto *label = new QLabel(
        QStringLiteral("When closing the tab, you can change submission status for this search engine too.\n")
            + engineName,
        this);
    label->setObjectName(QStringLiteral("label"));
    label->setWordWrap(true);
    // Plain text keeps any markup in an engine name from being rendered.
    label->setTextFormat(Qt::PlainText);
    auto *statusLabel = new QLabel(QStringLiteral("Submission status:"), this);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstStatus"));
    m_list->setToolTip(QStringLiteral("Select status of actual submission"));
    for (const SubmitStatusInfo &info : kSubmitStatuses)
        m_list->addItem(info.name.toString());
    // An out-of-range status leaves no row current, and status() then returns it unchanged unless
    // the user picks a row.
    if (status >= 0 && status < m_list->count())
        m_list->setCurrentRow(status);
    // Caps the list at four rows' height plus both frame widths and a small margin.
    m_list->setMaximumHeight(m_list->sizeHintForRow(0) * 4 + 2 * m_list->frameWidth() + 4);

    const auto [buttons, ok, cancel] = makeOkCancelButtons(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(statusLabel);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    keepTitleWhole(layout, this);

    connect(ok, &QPushButton::clicked, this, &frmCloseTab::confirm);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &frmCloseTab::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmCloseTab::confirm()
{
    // A current row that the user has deselected does not count, so the status passed in is kept.
    if (m_list->currentRow() >= 0 && m_list->currentItem()->isSelected())
        m_status = m_list->currentRow();
    accept();
}
