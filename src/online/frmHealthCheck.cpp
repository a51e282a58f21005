/*
 * Runs the address check window. It owns a HealthChecker, starts it with one job per distinct
 * known engine, and turns its resultReady, progress and finished signals into list rows, a
 * progress bar and a count line. Each result is stamped with today's date, recorded in the
 * HealthStore and appended to m_results, and its row keeps its index there, so sorting the list
 * never loses the link. The store is saved when a run finishes, after a taken-over address, or in
 * the destructor if a run is still going. The action buttons change the catalogue only after a
 * Yes, then save it and emit catalogueChanged.
 */
#include "frmHealthCheck.h"

#include "catalogue/EngineCatalogue.h"
#include "online/HealthReport.h"
#include "online/HealthStore.h"
#include "core/SettingsKeys.h"
#include "project/AppContext.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Rows keep the index of their HealthResult in m_results. Sorting reorders the rows, so a row's
// position is not that index.
constexpr int ResultRole = Qt::UserRole;
const QString kTitle = QStringLiteral("Check addresses");

// Gone and Broken share a colour, and every verdict not listed, Parked included, falls to the
// default colour.
QColor verdictColour(HealthVerdict verdict)
{
    switch (verdict) {
    case HealthVerdict::Alive:
        return QColor(0, 110, 0);
    case HealthVerdict::Moved:
        return QColor(170, 100, 0);
    case HealthVerdict::Gone:
    case HealthVerdict::Broken:
        return QColor(170, 0, 0);
    default:
        return QColor(100, 0, 150);
    }
}

} // namespace

frmHealthCheck::frmHealthCheck(AppContext &context, HealthStore &store, std::shared_ptr<const HostLookup> lookup,
                               HealthOptions options, QWidget *parent)
    : QDialog(parent), m_context(context), m_store(store),
      m_checker(std::make_unique<HealthChecker>(std::move(lookup), options))
{
    setObjectName(QStringLiteral("frmHealthCheck"));
    setWindowTitle(kTitle);
    // Modeless: the main window stays in use while pages are checked.
    setModal(false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // This is the default way to show the report; setReportOpener can replace it.
    m_openReport = [](const QString &path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };

    m_count = new QLabel(QStringLiteral("Nothing checked yet"), this);
    m_count->setObjectName(QStringLiteral("lblHealthCount"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("prgHealth"));
    // A range of 0 to 1 at value 0 draws an empty bar. A range of 0 to 0 would draw a busy
    // indicator instead.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("btnHealthCancel"));
    m_cancel->setEnabled(false);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lstHealthResults"));
    m_list->setHeaderLabels({QStringLiteral("Engine"), QStringLiteral("Result"), QStringLiteral("Reason"),
                             QStringLiteral("Address")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSortingEnabled(true);
    // Sorting is allowed, but no column is sorted yet, so rows keep their arrival order until a
    // header is clicked.
    m_list->sortByColumn(-1, Qt::AscendingOrder);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->header()->resizeSection(0, 180);
    m_list->header()->resizeSection(1, 90);
    m_list->header()->resizeSection(2, 260);

    m_disable = new QPushButton(QStringLiteral("&Disable gone and parked"), this);
    m_disable->setObjectName(QStringLiteral("btnHealthDisable"));
    m_disable->setToolTip(QStringLiteral("Disable the engines judged gone or parked; nothing is deleted"));
    m_takeAddress = new QPushButton(QStringLiteral("&Take new address"), this);
    m_takeAddress->setObjectName(QStringLiteral("btnHealthTakeAddress"));
    m_takeAddress->setToolTip(QStringLiteral("Store the address the selected moved page went to"));
    m_report = new QPushButton(QStringLiteral("&Report"), this);
    m_report->setObjectName(QStringLiteral("btnHealthReport"));
    m_report->setToolTip(QStringLiteral("Write the results as an HTML report and open it"));
    m_close = new QPushButton(QStringLiteral("Close"), this);
    m_close->setObjectName(QStringLiteral("btnClose"));

    auto *progressRow = new QHBoxLayout;
    progressRow->addWidget(m_progress, 1);
    progressRow->addWidget(m_cancel);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_disable);
    buttons->addWidget(m_takeAddress);
    buttons->addWidget(m_report);
    buttons->addStretch(1);
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_count);
    layout->addLayout(progressRow);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(760, 420);

    connect(m_checker.get(), &HealthChecker::resultReady, this, &frmHealthCheck::addResult);
    connect(m_checker.get(), &HealthChecker::progress, this, &frmHealthCheck::showProgress);
    connect(m_checker.get(), &HealthChecker::finished, this, &frmHealthCheck::checkFinished);
    // Cancel talks to the checker directly; the dialog learns of the end through finished and
    // checkFinished.
    connect(m_cancel, &QPushButton::clicked, m_checker.get(), &HealthChecker::cancel);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &frmHealthCheck::updateButtons);
    connect(m_disable, &QPushButton::clicked, this, &frmHealthCheck::disableGoneAndParked);
    connect(m_takeAddress, &QPushButton::clicked, this, &frmHealthCheck::takeNewAddress);
    connect(m_report, &QPushButton::clicked, this, &frmHealthCheck::writeReport);
    connect(m_close, &QPushButton::clicked, this, &QDialog::close);
    updateButtons();
}

// checkFinished does its own save, but it will not run for a check that is still going at this
// point. Disconnecting first keeps anything the checker emits from here on away from this dialog
// while it is being destroyed, and the save then keeps every result already given to the store.
frmHealthCheck::~frmHealthCheck()
{
    // Keep what was found so far.
    if (m_checker->isRunning()) {
        m_checker->disconnect(this);
        m_checker->cancel();
        m_store.Save();
    }
}

// Page order comes from the quick-open settings, keys 1 to kQuickOpenOrderCount. Ids are narrowed
// to qint32 for the lookup. Unknown ids and repeats are dropped: ids 5, 5 and 9, with 9 not in the
// catalogue, make one job.
void frmHealthCheck::startCheck(const QList<qint64> &engineIds)
{
    if (m_checker->isRunning())
        m_checker->cancel();
    QStringList pageOrder;
    for (int k = 1; k <= SettingsKeys::kQuickOpenOrderCount; ++k)
        pageOrder << m_context.settings().value(SettingsKeys::SearchQuickOpenOrder(k));
    QList<HealthJob> jobs;
    QSet<qint64> seen;
    for (const qint64 id : engineIds) {
        const clsSearchEngine *engine = m_context.catalogue().FindEngineById(qint32(id));
        if (engine && !seen.contains(id)) {
            seen.insert(id);
            jobs.append(HealthJobFor(*engine, pageOrder));
        }
    }
    // Both are cleared before the new run, so result indices start again at 0 and match the new
    // rows.
    m_results.clear();
    m_list->clear();
    show();
    raise();
    activateWindow();
    // With no jobs the checker is not started and checkFinished never runs, so the count, bar and
    // buttons are set here instead.
    if (jobs.isEmpty()) {
        m_count->setText(QStringLiteral("There are no engines to check."));
        m_progress->setRange(0, 1);
        m_progress->setValue(0);
        updateButtons();
        return;
    }
    m_checker->start(jobs);
    updateButtons();
}

// The window can be closed while a check is running; cancelling ends the run, while the rows and
// results found so far stay.
void frmHealthCheck::closeEvent(QCloseEvent *event)
{
    // Closing the window ends the check; what was found is kept.
    if (m_checker->isRunning())
        m_checker->cancel();
    QDialog::closeEvent(event);
}

// An id that is no longer in the catalogue is shown as, for example, "(engine 12)".
QString frmHealthCheck::engineName(qint32 id) const
{
    const clsSearchEngine *engine = m_context.catalogue().FindEngineById(id);
    return engine ? engine->Name() : QStringLiteral("(engine %1)").arg(id);
}

// The disabled tag is read from the current catalogue each time, which is why rows are filled
// again after engines are disabled. A Moved result shows its reason followed by ": " and the new
// address.
void frmHealthCheck::fillRow(QTreeWidgetItem *row, const HealthResult &result)
{
    row->setText(0, engineName(result.engineId));
    row->setText(1, HealthVerdictText(result.verdict));
    row->setForeground(1, verdictColour(result.verdict));
    QString reason = result.reason;
    if (result.verdict == HealthVerdict::Moved)
        reason += QStringLiteral(": ") + result.newUrl;
    const clsSearchEngine *engine = m_context.catalogue().FindEngineById(result.engineId);
    if (engine && !engine->Enabled())
        reason += QStringLiteral(" [disabled]");
    row->setText(2, reason);
    row->setToolTip(2, reason);
    row->setText(3, result.url);
    row->setToolTip(3, result.url);
}

// The result is copied so it can carry the check date. The store is updated for each result but
// only saved when the run ends. The index, size minus one, is that of the result just appended.
void frmHealthCheck::addResult(const HealthResult &found)
{
    HealthResult result = found;
    result.checked = m_context.clock().today();
    m_store.setResult(result);
    m_results.append(result);
    auto *row = new QTreeWidgetItem;
    row->setData(0, ResultRole, int(m_results.size() - 1));
    fillRow(row, result);
    m_list->addTopLevelItem(row);
}

// qMax keeps the bar's maximum at 1 or more, so a total of 0 does not turn it into a busy
// indicator. For example, 3 of 10 reads "Checked 3 of 10, 7 remaining".
void frmHealthCheck::showProgress(int checked, int total)
{
    m_progress->setRange(0, qMax(1, total));
    m_progress->setValue(checked);
    m_count->setText(QStringLiteral("Checked %1 of %2, %3 remaining").arg(checked).arg(total).arg(total - checked));
}

// The counts come from the checker, not from the last progress signal. A failed save is reported,
// but the list and buttons stay as they are.
void frmHealthCheck::checkFinished(bool cancelled)
{
    const int checked = m_checker->checkedCount();
    const int total = m_checker->totalCount();
    if (cancelled)
        m_count->setText(QStringLiteral("Cancelled: checked %1 of %2, %3 not checked").arg(checked).arg(total).arg(total - checked));
    else
        m_count->setText(QStringLiteral("Checked %1 of %1").arg(total));
    if (!m_store.Save())
        m_context.prompts().message(QStringLiteral("The results could not be written to ")
                                        + m_context.filePath(HealthStore::FileName()) + QStringLiteral("."),
                                    kTitle, Prompts::Icon::Warning);
    updateButtons();
}

// Disabling is offered only when no run is going and some result is Gone or Parked for an engine
// that is still enabled. Taking an address needs the selected row's result to be Moved with a new
// address.
void frmHealthCheck::updateButtons()
{
    const bool running = m_checker->isRunning();
    m_cancel->setEnabled(running);
    bool anyToDisable = false;
    for (const HealthResult &r : m_results) {
        const clsSearchEngine *engine = m_context.catalogue().FindEngineById(r.engineId);
        if (engine && engine->Enabled() && (r.verdict == HealthVerdict::Gone || r.verdict == HealthVerdict::Parked))
            anyToDisable = true;
    }
    m_disable->setEnabled(!running && anyToDisable);
    const QList<QTreeWidgetItem *> selection = m_list->selectedItems();
    const int index = selection.isEmpty() ? -1 : selection.first()->data(0, ResultRole).toInt();
    m_takeAddress->setEnabled(index >= 0 && index < m_results.size()
                              && m_results.at(index).verdict == HealthVerdict::Moved
                              && !m_results.at(index).newUrl.isEmpty());
    m_report->setEnabled(!m_results.isEmpty());
}

// Each engine is collected once even if several results name it. The question defaults to No.
void frmHealthCheck::disableGoneAndParked()
{
    QList<clsSearchEngine *> engines;
    for (const HealthResult &r : m_results) {
        clsSearchEngine *engine = m_context.catalogue().FindEngineById(r.engineId);
        if (engine && engine->Enabled() && !engines.contains(engine)
            && (r.verdict == HealthVerdict::Gone || r.verdict == HealthVerdict::Parked))
            engines.append(engine);
    }
    if (engines.isEmpty())
        return;
    const QString text = QStringLiteral("Disable %1 engine(s) judged gone or parked?\r\n"
                                        "They stay in the catalogue and can be enabled again.")
                             .arg(engines.size());
    if (m_context.prompts().question(text, kTitle, Prompts::Icon::Question, Prompts::Yes | Prompts::No, Prompts::No)
        != Prompts::Yes)
        return;
    // After disabling, the catalogue is saved and every row is filled again so it shows the
    // disabled tag. updateButtons then finds nothing left to disable.
    for (clsSearchEngine *engine : engines)
        engine->SetEnabled(false);
    m_context.catalogue().SaveEngines();
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = m_list->topLevelItem(i);
        fillRow(row, m_results.at(row->data(0, ResultRole).toInt()));
    }
    updateButtons();
    Q_EMIT catalogueChanged();
}

// Everything the button state relied on is checked again here, since the selection, catalogue or
// results may have changed since the last updateButtons.
void frmHealthCheck::takeNewAddress()
{
    const QList<QTreeWidgetItem *> selection = m_list->selectedItems();
    if (selection.isEmpty())
        return;
    QTreeWidgetItem *row = selection.first();
    const int index = row->data(0, ResultRole).toInt();
    if (index < 0 || index >= m_results.size())
        return;
    // This is a reference, so the edits below change the result the row points to.
    HealthResult &result = m_results[index];
    clsSearchEngine *engine = m_context.catalogue().FindEngineById(result.engineId);
    if (!engine || result.verdict != HealthVerdict::Moved || result.newUrl.isEmpty())
        return;
    const QString crlf = QStringLiteral("\r\n");
    const QString pageName = PageKindInfoOf(result.page).displayName;
    const QString text = QStringLiteral("Do you really want to replace the ") + pageName.toLower() + QStringLiteral(" URL")
        + crlf + QStringLiteral("  ") + engine->PageURL(result.page) + crlf + QStringLiteral("    with") + crlf
        + QStringLiteral("  ") + result.newUrl + crlf + QStringLiteral("in search engine ") + engine->Name()
        + QStringLiteral("?");
    if (m_context.prompts().question(text, QStringLiteral("Confirm replace"), Prompts::Icon::Question,
                                     Prompts::Yes | Prompts::No, Prompts::No)
        != Prompts::Yes)
        return;
    engine->SetPageURL(result.page, result.newUrl);
    m_context.catalogue().SaveEngines();
    // The new address answered in this check; the old verdict no longer applies.
    result.url = result.newUrl;
    result.newUrl.clear();
    result.verdict = HealthVerdict::Alive;
    result.reason = QStringLiteral("New address taken over");
    m_store.setResult(result);
    m_store.Save();
    fillRow(row, result);
    updateButtons();
    Q_EMIT catalogueChanged();
}

// Rows go in m_results order, which is the order of arrival, not the list's sort order. The report
// is opened only after it was written.
void frmHealthCheck::writeReport()
{
    QList<HealthReport::Row> rows;
    for (const HealthResult &r : m_results)
        rows.append({engineName(r.engineId), r});
    const QString path = m_context.filePath(HealthReport::FileName());
    if (!HealthReport::Write(path, rows, m_context.clock().today())) {
        m_context.prompts().message(QStringLiteral("The report could not be written to ") + path + QStringLiteral("."),
                                    kTitle, Prompts::Icon::Warning);
        return;
    }
    if (m_openReport)
        m_openReport(path);
}
