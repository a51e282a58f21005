#pragma once

#include "catalogue/clsMacro.h"

#include <QDialog>

class AppContext;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class clsSearchEngine;

// Offers a just-filled form as an auto-fill macro of the engine: saved under a
// new name or put in place of a stored macro. OK changes the engine record;
// writing the catalogue is left to the caller, once the dialog is accepted.
class frmMacroSave : public QDialog
{
    Q_OBJECT
public:
    frmMacroSave(AppContext &context, clsSearchEngine &engine, const clsMacro &recorded, QWidget *parent = nullptr);

    // Starts with "Replace existing macro" and the stored macro `name` chosen:
    // the form was filled in place of that macro, whose form had changed.
    // Nothing changes when the engine has no macro of that name.
    void proposeReplacing(const QString &name);

private:
    void updateControls();
    void confirm();

    clsSearchEngine &m_engine;
    clsMacro m_recorded;
    QStringList m_storedNames;

    QLabel *m_query = nullptr;
    QRadioButton *m_new = nullptr;
    QRadioButton *m_replace = nullptr;
    QLineEdit *m_name = nullptr;
    QLabel *m_duplicit = nullptr;
    QListWidget *m_pages = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
