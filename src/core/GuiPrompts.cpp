/*
 * Shows the Prompts dialogs with Qt's message box, input dialog and file dialogs, each parented to
 * the active window and titled with the program name when no title is given. Icons and buttons map
 * to their QMessageBox counterparts, and question maps the clicked button back.
 */
#include "GuiPrompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {

const QString kProgramTitle = QStringLiteral("Quillmark");

QMessageBox::Icon toBoxIcon(Prompts::Icon icon)
{
    switch (icon) {
    case Prompts::Icon::Information: return QMessageBox::Information;
    case Prompts::Icon::Warning: return QMessageBox::Warning;
    case Prompts::Icon::Critical: return QMessageBox::Critical;
    case Prompts::Icon::Question: return QMessageBox::Question;
    case Prompts::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toBoxButtons(int buttons)
{
    QMessageBox::StandardButtons result;
    // Each Prompts bit is mapped on its own; any other bits are dropped.
    if (buttons & Prompts::Ok) result |= QMessageBox::Ok;
    if (buttons & Prompts::Cancel) result |= QMessageBox::Cancel;
    if (buttons & Prompts::Yes) result |= QMessageBox::Yes;
    if (buttons & Prompts::No) result |= QMessageBox::No;
    return result;
}

QMessageBox::StandardButton toBoxButton(Prompts::Button button)
{
    switch (button) {
    case Prompts::Ok: return QMessageBox::Ok;
    case Prompts::Cancel: return QMessageBox::Cancel;
    case Prompts::Yes: return QMessageBox::Yes;
    case Prompts::No: return QMessageBox::No;
    // NoButton and any unlisted value map to QMessageBox::NoButton.
    case Prompts::NoButton: break;
    }
    return QMessageBox::NoButton;
}

QString titleOrProgram(const QString &title)
{
    return title.isEmpty() ? kProgramTitle : title;
}

} // namespace

QWidget *GuiPrompts::parent()
{
    // Null when no window of the program is active, and the dialog then stands on its own.
    return QApplication::activeWindow();
}

void GuiPrompts::message(const QString &text, const QString &title, Icon icon)
{
    QMessageBox box(toBoxIcon(icon), titleOrProgram(title), text, QMessageBox::Ok, parent());
    box.exec();
}

Prompts::Button GuiPrompts::question(const QString &text, const QString &title, Icon icon, int buttons,
                                     Button defaultButton)
{
    QMessageBox box(toBoxIcon(icon), titleOrProgram(title), text, toBoxButtons(buttons), parent());
    box.setDefaultButton(toBoxButton(defaultButton));
    switch (box.exec()) {
    case QMessageBox::Ok: return Ok;
    case QMessageBox::Yes: return Yes;
    case QMessageBox::No: return No;
    // Cancel, a closed box or any other result is answered by cautiousAnswer from the buttons that
    // were offered.
    default: return cautiousAnswer(buttons);
    }
}

std::optional<QString> GuiPrompts::inputText(const QString &prompt, const QString &title, const QString &defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent(), titleOrProgram(title), prompt, QLineEdit::Normal,
                                               defaultText, &ok);
    // Cancelling gives nullopt, so an accepted empty text stays apart from a cancel.
    if (!ok)
        return std::nullopt;
    return text;
}

QString GuiPrompts::openFile(const QString &title, const QString &folder, const QString &filter)
{
    // Cancelling the dialog gives an empty path.
    return QFileDialog::getOpenFileName(parent(), titleOrProgram(title), folder, fileDialogFilter(filter));
}

QString GuiPrompts::saveFile(const QString &title, const QString &suggestedPath, const QString &filter)
{
    return QFileDialog::getSaveFileName(parent(), titleOrProgram(title), suggestedPath, fileDialogFilter(filter));
}

void GuiPrompts::setBusy(bool busy)
{
    // Override cursors stack, so each setBusy(true) needs its own setBusy(false).
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}
