#pragma once

#include <QStringList>
#include <memory>

class AppContext;
class frmMain;

// From launch to the shown main window: splash, backup of the catalogue
// files, the main window's load, then the main window.
class StartupRoutine
{
public:
    explicit StartupRoutine(AppContext &context) : m_context(context) {}

    std::unique_ptr<frmMain> run();
    // The splash's progress texts of the last run, in order.
    const QStringList &progressTexts() const { return m_progress; }

private:
    AppContext &m_context;
    QStringList m_progress;
};
