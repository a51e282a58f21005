#pragma once

#include "online/HealthChecker.h"

#include <QDialog>
#include <functional>
#include <memory>

class AppContext;
class HealthStore;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The address check window: runs the check in the background with a
// progress bar, a checked/remaining count and a Cancel that stops at once,
// lists each engine's verdict, and acts on them only when the user says so:
// disabling the gone and parked engines, taking a moved page's new address.
class frmHealthCheck : public QDialog
{
    Q_OBJECT
public:
    frmHealthCheck(AppContext &context, HealthStore &store, std::shared_ptr<const HostLookup> lookup = nullptr,
                   HealthOptions options = {}, QWidget *parent = nullptr);
    ~frmHealthCheck() override;

    // Checks these engines of the catalogue (unknown ids are passed over);
    // a check still running is stopped first. Shows the window.
    void startCheck(const QList<qint64> &engineIds);
    HealthChecker &checker() { return *m_checker; }
    // How the written report is shown; by default the desktop opens it.
    void setReportOpener(std::function<void(const QString &path)> opener) { m_openReport = std::move(opener); }

Q_SIGNALS:
    // Engines were disabled or got a new address (the catalogue is saved).
    void catalogueChanged();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void addResult(const HealthResult &result);
    void showProgress(int checked, int total);
    void checkFinished(bool cancelled);
    void updateButtons();
    void disableGoneAndParked();
    void takeNewAddress();
    void writeReport();
    QString engineName(qint32 id) const;
    void fillRow(QTreeWidgetItem *row, const HealthResult &result);

    AppContext &m_context;
    HealthStore &m_store;
    std::unique_ptr<HealthChecker> m_checker;
    std::function<void(const QString &)> m_openReport;
    QList<HealthResult> m_results; // of the last run, in the list's order
    QLabel *m_count = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_cancel = nullptr;
    QTreeWidget *m_list = nullptr;
    QPushButton *m_disable = nullptr;
    QPushButton *m_takeAddress = nullptr;
    QPushButton *m_report = nullptr;
    QPushButton *m_close = nullptr;
};
