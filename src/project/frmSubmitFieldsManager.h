#pragma once

#include "project/FieldsManagerModel.h"

#include <QDialog>

class AppContext;
class QGroupBox;
class QLabel;
class QScrollArea;
class QTabBar;

// "Submit fields manager": every field's value and "Visible" mark, one tab per
// category. Edits stay in the dialog until OK, which writes every row back
// and saves a project that has a file once; Cancel writes nothing.
class frmSubmitFieldsManager : public QDialog
{
    Q_OBJECT
public:
    explicit frmSubmitFieldsManager(AppContext &context, QWidget *parent = nullptr);


    // Shows the rows of the selected tab only.
    void ShowCategoryRows();

private:
    void addFieldRow(int row);
    void hideEmptyFields();
    void onOK();

    AppContext &m_context;
    FieldsManagerModel m_model;
    QTabBar *m_tabs = nullptr;
    QScrollArea *m_scroll = nullptr;
    QGroupBox *m_bound = nullptr;
    QLabel *m_empty = nullptr;
    QList<QList<QWidget *>> m_rowWidgets;
};
