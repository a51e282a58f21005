/*
 * Edits a project's submit fields in a modal dialog. The fields are copied into a
 * FieldsManagerModel, shown as one grid row each under a tab strip of categories, and written back
 * only when OK calls the model's accept. Each row's value box and "Visible" box push every change
 * straight into the model. m_rowWidgets keeps each row's widgets at the model's row index.
 * Switching tabs only hides and shows rows, so every row stays in the grid.
 */
#include "frmSubmitFieldsManager.h"

#include "project/clsProject.h"

#include "project/AppContext.h"

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextEdit>
#include <QtMath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTabBar>
#include <QTextBlock>
#include <QVBoxLayout>

namespace {

// A field's value: one line high while it is short, growing with its text up
// to a readable block, word-wrapped, so long descriptions can be read and
// edited in place. Tab moves on to the next control; pasted text arrives
// without its formatting.
class FieldValueEdit : public QTextEdit
{
public:
    // Rich text is refused so pasted formatting is dropped. The height is fixed vertically and set
    // by fitHeight, which the document-size signal calls again whenever typing or rewrapping
    // changes the text's height.
    FieldValueEdit(const QString &value, QWidget *parent) : QTextEdit(parent), m_original(value)
    {
        setAcceptRichText(false);
        setTabChangesFocus(true);
        setLineWrapMode(QTextEdit::WidgetWidth);
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setPlainText(value);
        // Read back through rawText() right after the text is set, so it is in the same form
        // value() will later read, rather than the string as it was passed in.
        m_shown = rawText();
        connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
                [this] { fitHeight(); });
        fitHeight();
    }

    // What the user sees and typed, as the field stores it.
    QString value() const { return FieldsManagerModel::editedValue(m_original, m_shown, rawText()); }

protected:
    // A change of width rewraps the text and changes the document's height, so the fixed height is
    // worked out again after every resize.
    void resizeEvent(QResizeEvent *event) override
    {
        QTextEdit::resizeEvent(event);
        fitHeight();
    }

private:
    // The document's text with its block and line separators as "\n"
    // (toPlainText() would also turn non-breaking spaces into spaces).
    QString rawText() const
    {
        QString text = document()->toRawText();
        text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        text.replace(QChar::LineSeparator, QLatin1Char('\n'));
        return text;
    }

    // Caps the content at ten lines: with a line spacing of 16 and a document margin of 4, the
    // most is 10 × 16 + 8 = 168 pixels, plus the frame on both sides, and past that the as-needed
    // scroll bar takes over. A shorter document gets exactly its own height, rounded up.
    void fitHeight()
    {
        constexpr int maxLines = 10;
        const qreal margins = 2 * document()->documentMargin();
        const qreal most = maxLines * fontMetrics().lineSpacing() + margins;
        const qreal content = qMin(document()->size().height(), most);
        const int height = qCeil(content) + 2 * frameWidth();
        if (height != this->height())
            setFixedHeight(height);
    }

    QString m_original;
    QString m_shown;
};

} // namespace

frmSubmitFieldsManager::frmSubmitFieldsManager(AppContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_context(context),
      m_model(context.project())
{
    setObjectName(QStringLiteral("frmSubmitFieldsManager"));
    setWindowTitle(QStringLiteral("Submit fields manager"));
    setModal(true);

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("tabCategories"));
    m_tabs->setUsesScrollButtons(true);
    m_tabs->setExpanding(false);
    m_tabs->setDrawBase(true);

    m_bound = new QGroupBox(QStringLiteral("Edit submit fields:"));
    m_bound->setObjectName(QStringLiteral("frmBound"));
    auto *grid = new QGridLayout(m_bound);
    grid->setColumnStretch(1, 1);
    grid->setVerticalSpacing(3);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrRows"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidget(m_bound);

    m_empty = new QLabel(QStringLiteral("This project has no submit fields."), this);
    m_empty->setObjectName(QStringLiteral("lblEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);

    auto *hideEmpty = new QPushButton(QStringLiteral("Hide empty fields"), this);
    hideEmpty->setObjectName(QStringLiteral("btnHideEmpty"));
    hideEmpty->setToolTip(QStringLiteral("Unchec \"visible\" mark for all empty fields"));
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    auto *note =
        new QLabel(QStringLiteral("Note:  To export or import submit fields, go to the \"File\" menu at main window."), this);
    note->setObjectName(QStringLiteral("lblNote"));
    note->setWordWrap(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(hideEmpty);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(m_empty, 1);
    layout->addWidget(note);
    layout->addLayout(buttons);

    const QStringList &categories = m_model.categories();
    for (const QString &category : categories) {
        // "&" in a category is shown, not taken as an access key.
        const int tab = m_tabs->addTab(QString(category).replace(QLatin1Char('&'), QStringLiteral("&&")));
        m_tabs->setTabData(tab, category);
        m_tabs->setTabToolTip(tab, category);
    }
    for (int row = 0; row < m_model.rows().size(); ++row)
        addFieldRow(row);
    // Rows stand at the top of the frame, however few there are.
    grid->setRowStretch(int(m_model.rows().size()), 1);

    const bool hasFields = !m_model.rows().isEmpty();
    m_tabs->setVisible(hasFields);
    m_scroll->setVisible(hasFields);
    m_empty->setVisible(!hasFields);
    hideEmpty->setEnabled(hasFields);
    // The first tab is made current before currentChanged is connected, so the grid is first
    // filled once, through the direct call below.
    if (hasFields)
        m_tabs->setCurrentIndex(0);
    ShowCategoryRows();

    connect(m_tabs, &QTabBar::currentChanged, this, &frmSubmitFieldsManager::ShowCategoryRows);
    // A bare tab strip has no keys of its own: Ctrl+Page Down / Up step through
    // the categories from anywhere in the dialog.
    auto stepTab = [this](int step) {
        // With no tabs nothing happens, since the modulo would divide by zero. Adding count keeps
        // a backward step positive: with 3 tabs and tab 0 current, step -1 gives (0 - 1 + 3) % 3 =
        // 2, the last tab.
        if (m_tabs->count() > 0)
            m_tabs->setCurrentIndex((m_tabs->currentIndex() + step + m_tabs->count()) % m_tabs->count());
    };
    auto *nextTab = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), this);
    connect(nextTab, &QShortcut::activated, this, [stepTab] { stepTab(1); });
    auto *previousTab = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), this);
    connect(previousTab, &QShortcut::activated, this, [stepTab] { stepTab(-1); });
    connect(hideEmpty, &QPushButton::clicked, this, &frmSubmitFieldsManager::hideEmptyFields);
    connect(ok, &QPushButton::clicked, this, &frmSubmitFieldsManager::onOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    resize(760, 560);
    setMinimumSize(480, 320);
}

// Rows must be added in order from 0, since m_rowWidgets is appended to here and read later by the
// model's row index. Object names number rows from 1, so row 0 gives "txtValue(1)", "lblName(1)"
// and "chVisible(1)".
void frmSubmitFieldsManager::addFieldRow(int row)
{
    const FieldsManagerModel::Row &field = m_model.rows().at(row);
    const QString number = QString::number(row + 1);
    auto *grid = static_cast<QGridLayout *>(m_bound->layout());

    auto *value = new FieldValueEdit(field.value, m_bound);
    value->setObjectName(QStringLiteral("txtValue(") + number + QLatin1Char(')'));
    auto *name = new QLabel(field.name + QLatin1Char(':'), m_bound);
    name->setObjectName(QStringLiteral("lblName(") + number + QLatin1Char(')'));
    name->setTextFormat(Qt::PlainText);
    name->setProperty("fieldId", field.id);
    name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The label sits at the top of its cell, 4 pixels down, to line up with the first text line of
    // a value box that may be several lines high.
    name->setContentsMargins(0, 4, 0, 0);
    value->setAccessibleName(field.name);
    auto *visible = new QCheckBox(QStringLiteral("Visible"), m_bound);
    visible->setObjectName(QStringLiteral("chVisible(") + number + QLatin1Char(')'));
    visible->setChecked(field.visible);

    grid->addWidget(name, row, 0);
    grid->addWidget(value, row, 1);
    grid->addWidget(visible, row, 2, Qt::AlignTop);
    // Kept in the order label, value, check box; hideEmptyFields reaches the check box as element
    // 2.
    m_rowWidgets.append({name, value, visible});

    // Each handler keeps its row index, so every keystroke and every toggle updates that model row
    // at once; nothing is read back from the widgets at OK.
    connect(value, &QTextEdit::textChanged, this, [this, row, value] { m_model.setValue(row, value->value()); });
    connect(visible, &QCheckBox::toggled, this, [this, row](bool on) { m_model.setVisible(row, on); });
}

// Compares each row's tab index with the current tab and hides the rest, then scrolls back to the
// top. Painting is held off meanwhile, so the page is drawn once rather than per widget.
void frmSubmitFieldsManager::ShowCategoryRows()
{
    const int tab = m_tabs->currentIndex();
    m_bound->setUpdatesEnabled(false);
    for (int row = 0; row < m_rowWidgets.size(); ++row) {
        const bool shown = m_model.rows().at(row).tab == tab;
        for (QWidget *widget : m_rowWidgets.at(row))
            widget->setVisible(shown);
    }
    m_bound->setUpdatesEnabled(true);
    m_scroll->verticalScrollBar()->setValue(0);
}

void frmSubmitFieldsManager::hideEmptyFields()
{
    const Prompts::Button answer =
        m_context.prompts().question(QStringLiteral("All empty fields will be marked as \"invisible\". Continue?"),
                                     QStringLiteral("Confirm"), Prompts::Icon::Question, Prompts::Yes | Prompts::No,
                                     Prompts::Yes);
    if (answer != Prompts::Yes)
        return;
    // Each row index the model returns has its check box unchecked to match; the toggled handler
    // then passes false to setVisible, and a box already unchecked emits no toggle.
    for (int row : m_model.hideEmptyFields())
        static_cast<QCheckBox *>(m_rowWidgets.at(row).at(2))->setChecked(false);
}

void frmSubmitFieldsManager::onOK()
{
    // The model writes its rows into the project first; only then does accept() close the dialog.
    m_model.accept(m_context.project());
    accept();
}
