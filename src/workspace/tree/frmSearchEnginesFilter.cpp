/*
 * Shows the project's priority and payment filters in a modal dialog: three check boxes and three
 * radio buttons, each set from the project's current getters in the constructor. Nothing reaches
 * the project until OK, which calls store and then accepts. Cancel only rejects.
 */
#include "frmSearchEnginesFilter.h"

#include "core/FixedDialog.h"
#include "core/DialogButtons.h"

#include "project/clsProject.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmSearchEnginesFilter::frmSearchEnginesFilter(clsProject &project, QWidget *parent)
    : QDialog(parent, fixedDialogFlags(Qt::Tool)),
      m_project(project)
{
    setObjectName(QStringLiteral("frmSearchEnginesFilter"));
    setWindowTitle(QStringLiteral("More filtering options"));
    setModal(true);

    auto *priority = new QGroupBox(QStringLiteral("Show if priority is"), this);
    priority->setObjectName(QStringLiteral("frmPriority"));
    auto *priorityLayout = new QVBoxLayout(priority);
    // Each box is parented to the priority group and added to its layout. Its object name lets it
    // be found with findChild.
    auto addBox = [&](const char *name, const QString &caption, bool on) {
        auto *box = new QCheckBox(caption, priority);
        box->setObjectName(QString::fromLatin1(name));
        box->setChecked(on);
        priorityLayout->addWidget(box);
        return box;
    };
    m_high = addBox("chHigh", QStringLiteral("&High"), project.ShowPriorityHigh());
    m_normal = addBox("chNormal", QStringLiteral("&Normal"), project.ShowPriorityNormal());
    m_low = addBox("chLow", QStringLiteral("&Low"), project.ShowPriorityLow());

    auto *payment = new QGroupBox(QStringLiteral("And payment type is"), this);
    payment->setObjectName(QStringLiteral("frmPayment"));
    auto *paymentLayout = new QVBoxLayout(payment);
    // A doubled ampersand shows a literal &, and a single one marks the mnemonic letter after it.
    // The three radio buttons share the group box as parent, so checking one unchecks the others.
    const QString captions[3] = {QStringLiteral("Paid && Free &submissions"), QStringLiteral("&Paid submissions only"),
                                 QStringLiteral("&Free submissions only")};
    for (int i = 0; i < 3; ++i) {
        m_paid[i] = new QRadioButton(captions[i], payment);
        m_paid[i]->setObjectName(QStringLiteral("oPaid(%1)").arg(i));
        paymentLayout->addWidget(m_paid[i]);
    }
    // A stored value outside 0..2 selects no option.
    const qint16 paid = project.ShowPaidEngines();
    if (paid >= 0 && paid <= 2)
        m_paid[paid]->setChecked(true);

    const auto [buttons, ok, cancel] = makeOkCancelButtons(this, QStringLiteral("btn"));
    // store runs before accept, so the project already holds the new values when the dialog's exec
    // returns.
    connect(ok, &QPushButton::clicked, this, [this] {
        store();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(priority);
    layout->addWidget(payment);
    layout->addWidget(buttons);
    // The fixed size constraint sizes the dialog to its contents and keeps the user from resizing
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    keepTitleWhole(layout, this);
}

void frmSearchEnginesFilter::store()
{
    // The buttons are read by position: index 2 stores FreeOnly and index 1 stores PaidOnly.
    // Anything else stores PaidAndFree, including no button checked because the stored value was
    // outside 0..2.
    const qint16 paid = m_paid[2]->isChecked() ? clsProject::FreeOnly
                        : m_paid[1]->isChecked() ? clsProject::PaidOnly
                                                 : clsProject::PaidAndFree;
    m_project.SetShowPaidEngines(paid);
    m_project.SetShowPriorityHigh(m_high->isChecked());
    m_project.SetShowPriorityNormal(m_normal->isChecked());
    m_project.SetShowPriorityLow(m_low->isChecked());
}
