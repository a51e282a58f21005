/*
 * Modal dialog that collects typed or pasted addresses for a text import. The Import button
 * accepts the dialog and Close rejects it. After an accept, the caller reads text(). No splitting
 * happens here: the separators named in the label are not applied by this class.
 */
#include "frmSearchEnginesImportText.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmSearchEnginesImportText::frmSearchEnginesImportText(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmSearchEnginesImportText"));
    setWindowTitle(QStringLiteral("Import search engines from text or clipboard"));
    setModal(true);

    auto *frame = new QGroupBox(QStringLiteral("Import"), this);
    auto *label = new QLabel(QStringLiteral("Please write out or paste search engines URLs to the next window, and "
                                            "click the \"Import\" button. URLs can be separated with commas, spaces, "
                                            "semicolons or new lines."),
                             frame);
    label->setWordWrap(true);
    m_source = new QPlainTextEdit(frame);
    m_source->setObjectName(QStringLiteral("txtSource"));
    // Tab moves focus to the next control instead of typing a tab character.
    m_source->setTabChangesFocus(true);
    // No wrapping, so each address line shows as one row.
    m_source->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto *import = new QPushButton(QStringLiteral("&Import"), frame);
    import->setObjectName(QStringLiteral("btnImport"));
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(label);
    frameLayout->addWidget(m_source, 1);
    auto *importRow = new QHBoxLayout;
    importRow->addStretch();
    importRow->addWidget(import);
    frameLayout->addLayout(importRow);

    auto *close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("CancelButton"));
    // Close never becomes the default button, so Enter does not reject the dialog by accident.
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Import only closes the dialog with Accepted; the caller does the importing.
    connect(import, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame, 1);
    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(close);
    layout->addLayout(closeRow);
    setFixedSize(520, 400);
    // Focus is set last so typing starts in the text box.
    m_source->setFocus();
}

QString frmSearchEnginesImportText::text() const
{
    // Returns the whole text exactly as entered.
    return m_source->toPlainText();
}
