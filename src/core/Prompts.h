#pragma once

#include <QString>
#include <optional>

// Every modal question the program asks goes through this interface, so the
// logic layer can report problems and tests can answer without a real dialog.
class Prompts
{
public:
    enum class Icon { None, Information, Warning, Critical, Question };
    enum Button { NoButton = 0, Ok = 0x1, Cancel = 0x2, Yes = 0x4, No = 0x8 };

    virtual ~Prompts() = default;

    // The answer when a question is closed without a button: Cancel, else No, else OK.
    static Button cautiousAnswer(int buttons) { return (buttons & Cancel) ? Cancel : (buttons & No) ? No : Ok; }

    virtual void message(const QString &text, const QString &title, Icon icon) = 0;
    // `buttons` is an OR of Button values; the answer is one of them.
    virtual Button question(const QString &text, const QString &title, Icon icon, int buttons,
                            Button defaultButton) = 0;
    // nullopt when the user cancels.
    virtual std::optional<QString> inputText(const QString &prompt, const QString &title,
                                             const QString &defaultText) = 0;
    // The filter uses the "Description|*.ext|..." form; an empty result means cancelled.
    virtual QString openFile(const QString &title, const QString &folder, const QString &filter) = 0;
    virtual QString saveFile(const QString &title, const QString &suggestedPath, const QString &filter) = 0;
    // Shows (or ends showing) that the program works and cannot take input: the wait cursor.
    virtual void setBusy(bool busy) { Q_UNUSED(busy); }
};

// The program is busy while this lives.
class BusyScope
{
public:
    explicit BusyScope(Prompts &prompts) : m_prompts(prompts) { m_prompts.setBusy(true); }
    ~BusyScope() { m_prompts.setBusy(false); }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    Prompts &m_prompts;
};

// Turns "Projects (*.qkp)|*.qkp|All files|*.*" into the ";;"-separated form of Qt's file dialogs.
QString fileDialogFilter(const QString &pipeFilter);
