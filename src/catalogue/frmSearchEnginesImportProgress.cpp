/*
 * Runs one import callback and shows its progress as it goes. A single-shot timer calls run once,
 * 100 ms after construction. run hands the callback a step function. Each step keeps the latest
 * counters and queues a non-empty result line. flush writes the queued lines and counters to the
 * widgets and lets paint events through, since the work runs on the GUI thread. m_running blocks
 * every way of closing the dialog while the work runs, and m_finished keeps run from starting a
 * second time.
 */
#include "frmSearchEnginesImportProgress.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Lines and counters reach the screen at least this often while an import runs.
constexpr qint64 kPaintEveryMs = 50;
} // namespace

// CustomizeWindowHint with only WindowTitleHint leaves out the default title-bar buttons, so the
// window offers no close button of its own.
frmSearchEnginesImportProgress::frmSearchEnginesImportProgress(Work work, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_work(std::move(work))
{
    setObjectName(QStringLiteral("frmSearchEnginesImportProgress"));
    setWindowTitle(QStringLiteral("Importing search engines in progress..."));
    setModal(true);

    m_result = new QListWidget(this);
    m_result->setObjectName(QStringLiteral("lstResult"));
    m_result->setUniformItemSizes(true);
    // The list takes the button colour as its background, so it looks like output rather than an
    // editable field.
    QPalette face = m_result->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    m_result->setPalette(face);

    // Each counter starts at "0" and has a minimum width of 60, so growing numbers do not shift
    // the grid.
    auto counter = [this](const char *name) {
        auto *label = new QLabel(QStringLiteral("0"), this);
        label->setObjectName(QString::fromLatin1(name));
        label->setMinimumWidth(60);
        return label;
    };
    m_imported = counter("lblImported");
    m_updated = counter("lblUpdated");
    m_errors = counter("lblErrors");
    m_duplicits = counter("lblDuplicits");
    auto *counters = new QGridLayout;
    counters->addWidget(new QLabel(QStringLiteral("Imported"), this), 0, 0);
    counters->addWidget(m_imported, 0, 1);
    counters->addWidget(new QLabel(QStringLiteral("Updated:"), this), 0, 2);
    counters->addWidget(m_updated, 0, 3);
    counters->addWidget(new QLabel(QStringLiteral("Errors:"), this), 1, 0);
    counters->addWidget(m_errors, 1, 1);
    counters->addWidget(new QLabel(QStringLiteral("Duplicits:"), this), 1, 2);
    counters->addWidget(m_duplicits, 1, 3);

    m_finishedLabel = new QLabel(QStringLiteral("Import finished."), this);
    m_finishedLabel->setObjectName(QStringLiteral("lblFinished"));
    QFont large = m_finishedLabel->font();
    large.setPointSizeF(large.pointSizeF() * 1.5);
    large.setBold(true);
    m_finishedLabel->setFont(large);
    m_finishedLabel->setStyleSheet(QStringLiteral("color: #008000;"));
    // Hidden until run has finished.
    m_finishedLabel->setVisible(false);

    m_close = new QPushButton(QStringLiteral("Close"), this);
    m_close->setObjectName(QStringLiteral("CancelButton"));
    // Close goes through reject, which the class overrides to do nothing while the import runs.
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_finishedLabel);
    bottom->addStretch();
    bottom->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_result, 1);
    layout->addLayout(counters);
    layout->addLayout(bottom);
    setFixedSize(520, 420);

    // The timer is single-shot, so run is called from the event loop after the constructor has
    // returned and the dialog can be shown, not during construction.
    m_start = new QTimer(this);
    m_start->setObjectName(QStringLiteral("tmrPom"));
    m_start->setInterval(100);
    m_start->setSingleShot(true);
    connect(m_start, &QTimer::timeout, this, &frmSearchEnginesImportProgress::run);
    m_start->start();
}

void frmSearchEnginesImportProgress::run()
{
    // The guard makes run do its work once at most, even if it is called again.
    if (m_running || m_finished)
        return;
    m_running = true;
    m_close->setEnabled(false);
    m_sinceFlush.start();
    // With no work set, the dialog goes straight to its finished state.
    if (m_work)
        m_work([this](const ImportCounters &counters, const QString &line) { step(counters, line); });
    // Pushes out whatever arrived since the last paint. For example, a last step 30 ms after a
    // flush has not been shown yet.
    flush();
    m_running = false;
    m_finished = true;
    m_close->setEnabled(true);
    m_close->setFocus();
    m_finishedLabel->setVisible(true);
}

void frmSearchEnginesImportProgress::step(const ImportCounters &counters, const QString &line)
{
    // Counters are replaced, not added: each step carries the running totals.
    m_counters = counters;
    if (!line.isEmpty())
        m_pending << line;
    // Lines are batched. With a step every 10 ms, the list and labels update about every fifth
    // step.
    if (m_sinceFlush.elapsed() >= kPaintEveryMs)
        flush();
}

void frmSearchEnginesImportProgress::flush()
{
    m_imported->setText(QString::number(m_counters.imported));
    m_updated->setText(QString::number(m_counters.updated));
    m_duplicits->setText(QString::number(m_counters.duplicates));
    if (!m_pending.isEmpty()) {
        m_result->addItems(m_pending);
        m_pending.clear();
        m_result->scrollToBottom();
    }
    // Paint and timer events are handled, but clicks and keys wait until the import is done, so no
    // other command can start in the middle of it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_sinceFlush.restart();
}

void frmSearchEnginesImportProgress::closeEvent(QCloseEvent *event)
{
    // Ignores closes from the window system too while running.
    if (m_running)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void frmSearchEnginesImportProgress::reject()
{
    // Escape and the Close button do nothing until the work is over.
    if (!m_running)
        QDialog::reject();
}
