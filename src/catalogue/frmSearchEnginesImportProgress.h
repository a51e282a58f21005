#pragma once

#include "catalogue/CatalogueImport.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QStringList>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

// Runs one import and shows its counters and result lines. The work starts
// once, 100 ms after the dialog is shown; the dialog cannot be closed until
// it has finished, and keeps painting while it runs.
class frmSearchEnginesImportProgress : public QDialog
{
    Q_OBJECT
public:
    // `work` runs the import, calling the step it is given after each engine.
    using Work = std::function<void(const ImportStep &step)>;

    explicit frmSearchEnginesImportProgress(Work work, QWidget *parent = nullptr);

    bool finished() const { return m_finished; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void run();
    void step(const ImportCounters &counters, const QString &line);
    void flush();

    Work m_work;
    bool m_running = false;
    bool m_finished = false;
    QStringList m_pending; // result lines not yet in the list
    ImportCounters m_counters;
    QElapsedTimer m_sinceFlush;

    QListWidget *m_result = nullptr;
    QLabel *m_imported = nullptr;
    QLabel *m_updated = nullptr;
    QLabel *m_errors = nullptr;
    QLabel *m_duplicits = nullptr;
    QLabel *m_finishedLabel = nullptr;
    QPushButton *m_close = nullptr;
    QTimer *m_start = nullptr;
};
