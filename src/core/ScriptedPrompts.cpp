/*
 * Answers Prompts calls from queues filled beforehand and logs every call in m_asked, noting
 * whether a scripted answer was waiting. Buttons, texts and file paths come from separate queues.
 * openFile and saveFile share one queue, so file answers are consumed in call order across both.
 */
#include "ScriptedPrompts.h"

// Messages are always logged as answered, so this counts only the calls that found their queue
// empty.
int ScriptedPrompts::unanswered() const
{
    int count = 0;
    for (const Asked &a : m_asked)
        count += a.answered ? 0 : 1;
    return count;
}

// Empties the log and every queue, so leftover answers cannot reach the next calls.
void ScriptedPrompts::clear()
{
    m_asked.clear();
    m_buttons.clear();
    m_texts.clear();
    m_files.clear();
}

void ScriptedPrompts::message(const QString &text, const QString &title, Icon icon)
{
    m_asked.append({Kind::Message, text, title, icon, true});
}

// A queued button is returned as it stands, even when it is not among `buttons`; defaultButton is
// ignored.
Prompts::Button ScriptedPrompts::question(const QString &text, const QString &title, Icon icon, int buttons,
                                          Button)
{
    const bool answered = !m_buttons.isEmpty();
    m_asked.append({Kind::Question, text, title, icon, answered});
    if (answered)
        return m_buttons.dequeue();
    return cautiousAnswer(buttons);
}

std::optional<QString> ScriptedPrompts::inputText(const QString &prompt, const QString &title, const QString &)
{
    const bool answered = !m_texts.isEmpty();
    m_asked.append({Kind::InputText, prompt, title, Icon::None, answered});
    // A queued nullopt counts as answered but still reads as a cancel.
    return answered ? m_texts.dequeue() : std::nullopt;
}

QString ScriptedPrompts::openFile(const QString &title, const QString &folder, const QString &)
{
    const bool answered = !m_files.isEmpty();
    // For file dialogs the logged text is the folder or suggested path, since there is no prompt.
    m_asked.append({Kind::OpenFile, folder, title, Icon::None, answered});
    return answered ? m_files.dequeue() : QString();
}

QString ScriptedPrompts::saveFile(const QString &title, const QString &suggestedPath, const QString &)
{
    const bool answered = !m_files.isEmpty();
    m_asked.append({Kind::SaveFile, suggestedPath, title, Icon::None, answered});
    return answered ? m_files.dequeue() : QString();
}
