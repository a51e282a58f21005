#pragma once

#include "core/Prompts.h"

#include <QList>
#include <QQueue>

// Prompts for tests and headless runs: records every question and answers
// from a queue the caller filled in advance. An unexpected question gets the
// most cautious answer (Cancel, no text, no file) and is recorded as unanswered.
class ScriptedPrompts : public Prompts
{
public:
    enum class Kind { Message, Question, InputText, OpenFile, SaveFile };
    struct Asked {
        Kind kind;
        QString text;
        QString title;
        Icon icon = Icon::None;
        bool answered = true;
    };

    void addAnswer(Button button) { m_buttons.enqueue(button); }
    void addText(std::optional<QString> text) { m_texts.enqueue(text); }
    void addFile(const QString &path) { m_files.enqueue(path); }

    const QList<Asked> &asked() const { return m_asked; }
    int unanswered() const;
    void clear();

    void message(const QString &text, const QString &title, Icon icon) override;
    Button question(const QString &text, const QString &title, Icon icon, int buttons,
                    Button defaultButton) override;
    std::optional<QString> inputText(const QString &prompt, const QString &title,
                                     const QString &defaultText) override;
    QString openFile(const QString &title, const QString &folder, const QString &filter) override;
    QString saveFile(const QString &title, const QString &suggestedPath, const QString &filter) override;

private:
    QList<Asked> m_asked;
    QQueue<Button> m_buttons;
    QQueue<std::optional<QString>> m_texts;
    QQueue<QString> m_files;
};
