/*
 * A modal dialog that edits one search-engine record in place. The constructor builds the boxes,
 * then `fill()` copies the record into `m_loaded` and the boxes, and reads the boxes back into
 * `m_shown`. A 100 ms timer, plus change signals from the name, home page and macro list, keeps OK
 * and the macro buttons in step with what is typed. `onOK()` refuses a home page that another
 * engine already uses. Otherwise it writes the typed values into the record, keeping the stored
 * text for any box left as it was shown. Macro view and delete act on the record directly, and a
 * delete is saved to the catalogue at once.
 */
#include "frmSearchEngineEdit.h"

#include "catalogue/EngineCatalogue.h"
#include "catalogue/HostKey.h"
#include "catalogue/clsSearchEngine.h"
#include "core/AppEnvironment.h"
#include "core/DialogButtons.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Creates a line edit owned by `owner` and a label whose buddy is that box, so the label's `&`
// access key moves focus into it. It adds both as one form row and returns the box for the caller
// to keep.
QLineEdit *addLine(QFormLayout *form, QWidget *owner, const char *name, const QString &label)
{
    auto *box = new QLineEdit(owner);
    box->setObjectName(QString::fromLatin1(name));
    box->setMinimumWidth(320);
    auto *caption = new QLabel(label, owner);
    caption->setBuddy(box);
    form->addRow(caption, box);
    return box;
}

// The height is fixed to `lines` text lines plus 12 pixels for the frame. For example, with a 15
// px line spacing and 4 lines it is 72 px. Tab moves focus on instead of inserting a tab
// character.
QPlainTextEdit *multiLine(QWidget *owner, const char *name, int lines)
{
    auto *box = new QPlainTextEdit(owner);
    box->setObjectName(QString::fromLatin1(name));
    box->setTabChangesFocus(true);
    box->setFixedHeight(box->fontMetrics().lineSpacing() * lines + 12);
    return box;
}
} // namespace

frmSearchEngineEdit::frmSearchEngineEdit(EngineCatalogue &catalogue, clsSearchEngine &engine, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_catalogue(catalogue), m_engine(engine)
{
    setObjectName(QStringLiteral("frmSearchEngineEdit"));
    setWindowTitle(QStringLiteral("Search engine edit"));
    setModal(true);

    auto *names = new QGroupBox(QStringLiteral("Names and URLs"), this);
    names->setObjectName(QStringLiteral("frmNames"));
    auto *form = new QFormLayout(names);
    m_name = addLine(form, names, "txtName", QStringLiteral("&Name"));
    m_baseURL = addLine(form, names, "txtBaseURL", QStringLiteral("&Home page"));
    m_loginURL = addLine(form, names, "txtLoginURL", QStringLiteral("&Login page"));
    m_submitURL = addLine(form, names, "txtSubmitURL", QStringLiteral("&Submit page"));
    m_updateURL = addLine(form, names, "txtUpdateURL", QStringLiteral("&Update page"));
    m_searchURL = addLine(form, names, "txtSearchURL", QStringLiteral("S&earch page"));
    m_notes = multiLine(names, "txtNotes", 4);
    auto *notesLabel = new QLabel(QStringLiteral("N&otes:"), names);
    notesLabel->setBuddy(m_notes);
    form->addRow(notesLabel, m_notes);

    auto *priority = new QGroupBox(QStringLiteral("P&riority"), this);
    priority->setObjectName(QStringLiteral("frmPriority"));
    auto *priorityLayout = new QVBoxLayout(priority);
    // Button ids 0..2 are the priorities 1..3 less one: `fill()` checks index `priority - 1` and
    // `typedValues()` stores `checkedId() + 1`.
    m_priorityGroup = new QButtonGroup(this);
    const QString priorityCaptions[3] = {QStringLiteral("Low"), QStringLiteral("Normal"), QStringLiteral("High")};
    for (int i = 0; i < 3; ++i) {
        m_priority[i] = new QRadioButton(priorityCaptions[i], priority);
        m_priority[i]->setObjectName(QStringLiteral("oPriority(%1)").arg(i));
        m_priorityGroup->addButton(m_priority[i], i);
    }
    for (int i = 2; i >= 0; --i) // High at the top
        priorityLayout->addWidget(m_priority[i]);
    // The group box's access key moves the focus into its options.
    priority->setFocusProxy(m_priority[2]);

    auto *misc = new QGroupBox(QStringLiteral("Miscellaneous"), this);
    misc->setObjectName(QStringLiteral("frmMisc"));
    auto *miscLayout = new QVBoxLayout(misc);
    m_paid = new QCheckBox(QStringLiteral("&Paid submission"), misc);
    m_paid->setObjectName(QStringLiteral("chPaidSubmission"));
    m_paid->setToolTip(QStringLiteral("Check if search engine uses paid submissions "));
    miscLayout->addWidget(m_paid);

    auto *macros = new QGroupBox(QStringLiteral("Auto fill macros"), this);
    macros->setObjectName(QStringLiteral("frmMacros"));
    auto *macrosLayout = new QGridLayout(macros);
    m_macros = new QListWidget(macros);
    m_macros->setObjectName(QStringLiteral("lstMacros"));
    m_macros->setMinimumHeight(80);
    m_macroView = new QPushButton(QStringLiteral("View"), macros);
    m_macroView->setObjectName(QStringLiteral("btnMacroView"));
    m_macroDelete = new QPushButton(QStringLiteral("Delete"), macros);
    m_macroDelete->setObjectName(QStringLiteral("btnMacroDelete"));
    macrosLayout->addWidget(m_macros, 0, 0, 3, 1);
    macrosLayout->addWidget(m_macroView, 0, 1);
    macrosLayout->addWidget(m_macroDelete, 1, 1);
    macrosLayout->setRowStretch(2, 1);

    auto *submission = new QGroupBox(QStringLiteral("Submission no&tes"), this);
    submission->setObjectName(QStringLiteral("frmSubmissionNotes"));
    auto *submissionLayout = new QVBoxLayout(submission);
    submissionLayout->addWidget(new QLabel(QStringLiteral("Here you can comment submission process."), submission));
    m_projectNotes = multiLine(submission, "txtProjectNotes", 3);
    // A light yellow base with black text, set explicitly so the text stays readable whatever the
    // system palette's text colour is.
    QPalette yellow = m_projectNotes->palette();
    yellow.setColor(QPalette::Base, QColor(255, 255, 225));
    yellow.setColor(QPalette::Text, Qt::black);
    m_projectNotes->setPalette(yellow);
    submissionLayout->addWidget(m_projectNotes);
    // The group box's "t" access key lands in the notes box, not on the frame.
    submission->setFocusProxy(m_projectNotes);

    auto *login = new QGroupBox(QStringLiteral("Login"), this);
    login->setObjectName(QStringLiteral("frmLogin"));
    auto *loginLayout = new QGridLayout(login);
    m_userName = new QLineEdit(login);
    m_userName->setObjectName(QStringLiteral("txtUserName"));
    auto *userLabel = new QLabel(QStringLiteral("User n&ame"), login);
    userLabel->setBuddy(m_userName);
    m_password = new QLineEdit(login);
    m_password->setObjectName(QStringLiteral("txtPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    auto *passwordLabel = new QLabel(QStringLiteral("Pass&word"), login);
    passwordLabel->setBuddy(m_password);
    m_showPassword = new QToolButton(login);
    m_showPassword->setObjectName(QStringLiteral("btnShowPassword"));
    m_showPassword->setText(QStringLiteral("Show"));
    m_showPassword->setToolTip(QStringLiteral("Show or hide the password"));
    m_showPassword->setCheckable(true);
    m_showPassword->setFocusPolicy(Qt::StrongFocus);
    // Checking the tool button shows the password in clear; unchecking it masks the password
    // again.
    connect(m_showPassword, &QToolButton::toggled, this, [this](bool shown) {
        m_password->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    });
    m_common[0] = new QRadioButton(QStringLiteral("All projects use the sa&me"), login);
    m_common[1] = new QRadioButton(QStringLiteral("Every project has di&fferent login"), login);
    // The group keeps the two options exclusive. Only option 0 is read back, as `commonLogin` in
    // `typedValues()`.
    auto *commonGroup = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        m_common[i]->setObjectName(QStringLiteral("oCommon(%1)").arg(i));
        commonGroup->addButton(m_common[i], i);
    }
    loginLayout->addWidget(userLabel, 0, 0);
    loginLayout->addWidget(m_userName, 0, 1, 1, 2);
    loginLayout->addWidget(passwordLabel, 1, 0);
    loginLayout->addWidget(m_password, 1, 1);
    loginLayout->addWidget(m_showPassword, 1, 2);
    loginLayout->addWidget(m_common[0], 2, 0, 1, 3);
    loginLayout->addWidget(m_common[1], 3, 0, 1, 3);

    // Only OK goes through `onOK()`, so only OK runs the duplicate check and stores anything.
    // Cancel rejects and leaves the boxes' values unstored.
    const auto [buttons, ok, cancel] = makeOkCancelButtons(this, QStringLiteral("btn"));
    m_ok = ok;
    m_cancel = cancel;
    connect(m_ok, &QPushButton::clicked, this, &frmSearchEngineEdit::onOK);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_macroView, &QPushButton::clicked, this, &frmSearchEngineEdit::viewMacro);
    connect(m_macroDelete, &QPushButton::clicked, this, &frmSearchEngineEdit::deleteMacro);

    auto *right = new QVBoxLayout;
    right->addWidget(priority);
    right->addWidget(misc);
    right->addWidget(macros, 1);
    auto *top = new QHBoxLayout;
    top->addWidget(names, 1);
    top->addLayout(right);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(submission, 1);
    bottom->addWidget(login);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom);
    layout->addWidget(buttons);
    // With a fixed size constraint the dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Runs after every box exists, because it both writes all boxes and reads them back into
    // `m_shown`.
    fill();

    // Polls `updateEnabled()` every 100 ms for the dialog's lifetime. The connections below react
    // to the name, home page and macro selection without waiting for the timer.
    m_enable = new QTimer(this);
    m_enable->setObjectName(QStringLiteral("tmrEnable"));
    m_enable->setInterval(100);
    connect(m_enable, &QTimer::timeout, this, &frmSearchEngineEdit::updateEnabled);
    m_enable->start();
    // Also at once, so the buttons never show a stale state for a tick.
    for (QLineEdit *box : {m_name, m_baseURL})
        connect(box, &QLineEdit::textChanged, this, &frmSearchEngineEdit::updateEnabled);
    connect(m_macros, &QListWidget::itemSelectionChanged, this, &frmSearchEngineEdit::updateEnabled);
    updateEnabled();
    m_name->setFocus();
}

// The dialog lives on the stack for the modal loop. The result is true only for `Accepted`, which
// `onOK()` produces through `accept()`. A macro deleted in between stays deleted and saved even
// when this returns false.
bool frmSearchEngineEdit::edit(EngineCatalogue &catalogue, clsSearchEngine &engine, QWidget *parent)
{
    frmSearchEngineEdit dialog(catalogue, engine, parent);
    return dialog.exec() == QDialog::Accepted;
}

void frmSearchEngineEdit::fill()
{
    // The record's values as stored; `onOK()` writes these back for untouched text boxes.
    m_loaded = EngineEditValues::of(m_engine);
    m_name->setText(m_loaded.name);
    m_baseURL->setText(m_loaded.baseURL);
    m_loginURL->setText(m_loaded.loginURL);
    m_submitURL->setText(m_loaded.submitURL);
    m_updateURL->setText(m_loaded.updateURL);
    m_searchURL->setText(m_loaded.searchURL);
    m_notes->setPlainText(m_loaded.note);
    // A priority outside Low..High (a hand-edited file) selects no option.
    if (m_loaded.priority)
        m_priority[*m_loaded.priority - 1]->setChecked(true);
    m_paid->setChecked(m_loaded.paidSubmission);
    m_userName->setText(m_loaded.username);
    m_password->setText(m_loaded.password);
    // True checks "same login" (option 0) and false the other option, so one of the two is always
    // checked.
    m_common[m_loaded.commonLogin ? 0 : 1]->setChecked(true);
    m_projectNotes->setPlainText(m_loaded.projectNote);
    m_macros->clear();
    // Macro positions count from 1. Each item carries its position under `PositionRole`, so 0 is
    // free to mean "no selection" in `selectedMacro()`.
    for (int i = 1; i <= m_engine.MacroCount(); ++i) {
        auto *item = new QListWidgetItem(m_engine.Macro(i)->Name, m_macros);
        item->setData(PositionRole, i);
    }
    // What the boxes actually display after filling, which can differ from `m_loaded`. `onOK()`
    // compares the typed text against this to detect an untouched box.
    m_shown = typedValues();
}

EngineEditValues frmSearchEngineEdit::typedValues() const
{
    EngineEditValues values;
    values.name = m_name->text();
    values.baseURL = m_baseURL->text();
    values.loginURL = m_loginURL->text();
    values.submitURL = m_submitURL->text();
    values.updateURL = m_updateURL->text();
    values.searchURL = m_searchURL->text();
    values.note = m_notes->toPlainText();
    // `checkedId()` is -1 when no option is checked, and then priority stays unset. Id 2 (High)
    // becomes priority 3.
    const int option = m_priorityGroup->checkedId();
    if (option >= 0)
        values.priority = qint16(option + 1);
    values.paidSubmission = m_paid->isChecked();
    values.commonLogin = m_common[0]->isChecked();
    values.username = m_userName->text();
    values.password = m_password->text();
    values.projectNote = m_projectNotes->toPlainText();
    return values;
}

void frmSearchEngineEdit::updateEnabled()
{
    // OK needs a non-empty name and home page; a box holding only spaces counts as filled.
    m_ok->setEnabled(!m_name->text().isEmpty() && !m_baseURL->text().isEmpty());
    // Positions start at 1, so any positive value means a macro item is selected.
    const bool macro = selectedMacro() > 0;
    m_macroView->setEnabled(macro);
    m_macroDelete->setEnabled(macro);
}

int frmSearchEngineEdit::selectedMacro() const
{
    const QList<QListWidgetItem *> selected = m_macros->selectedItems();
    return selected.isEmpty() ? 0 : selected.first()->data(PositionRole).toInt();
}

void frmSearchEngineEdit::onOK()
{
    // Stores nothing while OK is disabled, that is, while the name or home page is empty.
    if (!m_ok->isEnabled())
        return;
    Prompts &prompts = m_engine.context().prompts();
    // The typed home page and the record's own id go to the lookup. A non-null result is the other
    // engine, which is named in the warning; the dialog then stays open for correction.
    if (const clsSearchEngine *other = FindDuplicateEngine(m_catalogue, m_baseURL->text(), m_engine.id())) {
        prompts.message(QStringLiteral("The home page URL is duplicit with ") + other->Name() + QLatin1Char('.'),
                        QString(), Prompts::Icon::Warning);
        return;
    }
    // Boxes as typed; a box left as it was shown keeps the stored text (a
    // multi-line box may show a stored line break differently).
    const EngineEditValues typed = typedValues();
    // For example, a stored note "a\r\nb" may show and read back as "a\nb". Left unedited, typed
    // equals shown, so "a\r\nb" is written back unchanged; any edit stores the typed text instead.
    EngineEditValues values = typed;
    auto keep = [](QString &value, const QString &typedText, const QString &shownText, const QString &stored) {
        if (typedText == shownText)
            value = stored;
    };
    keep(values.name, typed.name, m_shown.name, m_loaded.name);
    keep(values.baseURL, typed.baseURL, m_shown.baseURL, m_loaded.baseURL);
    keep(values.loginURL, typed.loginURL, m_shown.loginURL, m_loaded.loginURL);
    keep(values.submitURL, typed.submitURL, m_shown.submitURL, m_loaded.submitURL);
    keep(values.updateURL, typed.updateURL, m_shown.updateURL, m_loaded.updateURL);
    keep(values.searchURL, typed.searchURL, m_shown.searchURL, m_loaded.searchURL);
    keep(values.note, typed.note, m_shown.note, m_loaded.note);
    keep(values.username, typed.username, m_shown.username, m_loaded.username);
    keep(values.password, typed.password, m_shown.password, m_loaded.password);
    keep(values.projectNote, typed.projectNote, m_shown.projectNote, m_loaded.projectNote);
    // Priority, paid submission and common login are always taken as typed. The record is changed
    // here, but saving it is left to the caller.
    values.storeInto(m_engine);
    accept();
}

void frmSearchEngineEdit::viewMacro()
{
    // With nothing selected the position is 0; the method returns when `Macro()` gives no macro
    // for the position.
    const clsMacro *macro = m_engine.Macro(selectedMacro());
    if (!macro)
        return;
    m_engine.context().prompts().message(MacroViewText(*macro), MacroViewTitle(*macro), Prompts::Icon::Information);
}

void frmSearchEngineEdit::deleteMacro()
{
    const int position = selectedMacro();
    const clsMacro *macro = m_engine.Macro(position);
    if (!macro)
        return;
    Prompts &prompts = m_engine.context().prompts();
    // No is the default answer, so pressing Enter keeps the macro.
    if (prompts.question(MacroDeleteQuestion(*macro), QStringLiteral("Confirm delete"), Prompts::Icon::Question,
                         Prompts::Yes | Prompts::No, Prompts::No) != Prompts::Yes)
        return;
    // The rows are walked from the end so that `takeItem` never shifts a row still to be visited.
    // The deleted position's item is removed and later items move down one to match the record.
    // For example, deleting 2 of 4 turns items 3 and 4 into 2 and 3.
    m_engine.MacroDelete(position);
    for (int row = m_macros->count() - 1; row >= 0; --row) {
        QListWidgetItem *item = m_macros->item(row);
        const int at = item->data(PositionRole).toInt();
        if (at == position)
            delete m_macros->takeItem(row);
        else if (at > position)
            item->setData(PositionRole, at - 1);
    }
    // With no selection, `updateEnabled()` below disables View and Delete.
    m_macros->clearSelection();
    // The deletion is saved now, so it stands even if the dialog is later cancelled.
    m_catalogue.SaveEngines();
    updateEnabled();
}
