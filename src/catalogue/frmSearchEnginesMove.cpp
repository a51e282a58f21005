/*
 * Modal picker for the folder that `count` engines should move to. The combo box holds "Main",
 * carrying the root id, then each given folder in order, indented by four spaces, with its id as
 * item data. No entry is selected at first, so OK stays disabled until the user picks one. On OK
 * the chosen id is stored and the dialog is accepted. destination() keeps RootId if the dialog is
 * rejected.
 */
#include "frmSearchEnginesMove.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

frmSearchEnginesMove::frmSearchEnginesMove(int count, const QList<CatalogueFolder> &folders, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmSearchEnginesMove"));
    setWindowTitle(QStringLiteral("Move search engines "));
    setModal(true);

    auto *intro = new QLabel(QStringLiteral("In this dialog, you can move selected search engine(s) to another folder. "
                                            "Please select destination folder and click \"OK\"."),
                             this);
    intro->setWordWrap(true);
    auto *frame = new QGroupBox(QStringLiteral("Move"), this);
    auto *form = new QFormLayout(frame);
    // The count is only displayed; it is not checked against anything.
    auto *countLabel = new QLabel(QString::number(count), frame);
    countLabel->setObjectName(QStringLiteral("lblEnginesCount"));
    form->addRow(QStringLiteral("Engines to move:"), countLabel);
    m_destinationBox = new QComboBox(frame);
    m_destinationBox->setObjectName(QStringLiteral("cmbDestination"));
    m_destinationBox->setMinimumWidth(260);
    // The root id is stored as the item data, so choosing "Main" yields CatalogueFolder::RootId.
    m_destinationBox->addItem(QStringLiteral("Main"), CatalogueFolder::RootId);
    for (const CatalogueFolder &folder : folders)
        m_destinationBox->addItem(QStringLiteral("    ") + folder.name, folder.id);
    // Index -1 means no choice yet, which keeps OK disabled.
    m_destinationBox->setCurrentIndex(-1);
    auto *destinationLabel = new QLabel(QStringLiteral("&Destination folder:"), frame);
    destinationLabel->setBuddy(m_destinationBox);
    form->addRow(destinationLabel, m_destinationBox);

    auto *buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    m_ok->setDefault(true);
    QPushButton *cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    // Checks the selection again in case OK is clicked with no choice made.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (m_destinationBox->currentIndex() < 0)
            return;
        m_destination = m_destinationBox->currentData().toInt();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(frame);
    layout->addWidget(buttons);
    setFixedWidth(420);

    // Polls every 100 ms, in addition to the change signal below.
    auto *timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("tmrEnable"));
    timer->setInterval(100);
    connect(timer, &QTimer::timeout, this, &frmSearchEnginesMove::updateEnabled);
    timer->start();
    connect(m_destinationBox, &QComboBox::currentIndexChanged, this, &frmSearchEnginesMove::updateEnabled);
    // Runs once before the dialog is shown, so OK starts disabled.
    updateEnabled();
}

void frmSearchEnginesMove::updateEnabled()
{
    m_ok->setEnabled(m_destinationBox->currentIndex() >= 0);
}
