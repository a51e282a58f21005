/*
 * Declares the dialog-backed implementation of the Prompts interface. Each override puts up one
 * kind of modal question or file dialog, and the static parent() supplies the widget the dialogs
 * are shown over. setBusy replaces the base class's empty default.
 */
#pragma once

#include "core/Prompts.h"

class QWidget;

// Prompts shown as real dialogs, parented to the active window.
class GuiPrompts : public Prompts
{
public:
    void message(const QString &text, const QString &title, Icon icon) override;
    Button question(const QString &text, const QString &title, Icon icon, int buttons,
                    Button defaultButton) override;
    std::optional<QString> inputText(const QString &prompt, const QString &title,
                                     const QString &defaultText) override;
    QString openFile(const QString &title, const QString &folder, const QString &filter) override;
    QString saveFile(const QString &title, const QString &suggestedPath, const QString &filter) override;
    void setBusy(bool busy) override;

private:
    static QWidget *parent();
};
