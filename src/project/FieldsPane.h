#pragma once

#include <QWidget>

class AppContext;
class QAction;
class QBoxLayout;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;

// What auto fill shows in the fields pane.
struct AutoFillView {
    // The auto-fill button is on; `offer` names what it fills after its caption.
    bool canFill = false;
    QString offer;
    // The login list is on; `loginHint` is its tool tip.
    bool loginEnabled = false;
    QString loginHint;

    bool operator==(const AutoFillView &) const = default;
};

// The right pane of the main window ("frmFields"): the submit fields of the
// open project, the "Hidden fields" toggle, the manager button, and the
// auto-fill button and login list that auto fill drives.
class FieldsPane : public QWidget
{
    Q_OBJECT
public:
    // Item data of an lstFields entry: the field's 1-based position.
    static constexpr int IndexRole = Qt::UserRole;

    // The main window's pop-up menus for a shown field and a hidden one.
    struct ContextMenus {
        QMenu *hide = nullptr;
        QAction *hideItem = nullptr;
        QMenu *show = nullptr;
        QAction *showItem = nullptr;
    };

    explicit FieldsPane(AppContext &context, QWidget *parent = nullptr);

    void useContextMenus(const ContextMenus &menus);

    // Shows the project's "Hidden fields" flag and refills the list.
    void ApplyViewSettings();
    void FillSubmitFieldsList();
    // Shows the submit fields manager modally, then refills the list.
    void openManager();

    // The auto-fill button and the login list show what auto fill tells.
    void setAutoFillView(const AutoFillView &view);

Q_SIGNALS:
    // The hint for status bar panel 2, on one line ("" when nothing is selected).
    void hintChanged(const QString &hint);
    void autoFillClicked();
    // A double click (or Enter) on the submit field at this 1-based position.
    void fieldActivated(int index);
    // The login list's row 0 (user name) or 1 (password) was selected, or activated.
    void loginSelected(int row);
    void loginActivated(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showHint(const QListWidgetItem *item);
    void showContextMenu(const QPoint &pos);
    void setFieldVisible(bool visible);

    AppContext &m_context;
    QPushButton *m_manager = nullptr;
    QPushButton *m_showHidden = nullptr;
    // Manager and hidden fields side by side, or one above the other when
    // the pane is too narrow for both.
    QBoxLayout *m_buttonRow = nullptr;
    QPushButton *m_autoFill = nullptr;
    QListWidget *m_login = nullptr;
    QListWidget *m_fields = nullptr;
    ContextMenus m_menus;
    // The field a context menu was opened for.
    int m_menuField = 0;
};
