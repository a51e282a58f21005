#pragma once

#include "catalogue/EngineEdit.h"

#include <QDialog>

class EngineCatalogue;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;
class clsSearchEngine;

// The engine editor: shows one live record and, on OK, stores the boxes into
// it. Macro deletions take effect (and are saved) at once; the caller saves
// the rest after OK.
class frmSearchEngineEdit : public QDialog
{
    Q_OBJECT
public:
    // Item data of lstMacros: the macro's position in the engine's list.
    static constexpr int PositionRole = Qt::UserRole;

    frmSearchEngineEdit(EngineCatalogue &catalogue, clsSearchEngine &engine, QWidget *parent = nullptr);

    // Opens the editor modally on `engine`; true when it was left with OK.
    static bool edit(EngineCatalogue &catalogue, clsSearchEngine &engine, QWidget *parent);

private:
    void fill();
    void updateEnabled();
    void onOK();
    void viewMacro();
    void deleteMacro();
    // The macro position of the selected item, 0 when none is selected.
    int selectedMacro() const;
    EngineEditValues typedValues() const;

    EngineCatalogue &m_catalogue;
    clsSearchEngine &m_engine;
    // What the record held and what its boxes showed at opening: a box the
    // user did not touch leaves its stored value as it was, byte for byte.
    EngineEditValues m_loaded;
    EngineEditValues m_shown;

    QLineEdit *m_name = nullptr;
    QLineEdit *m_baseURL = nullptr;
    QLineEdit *m_loginURL = nullptr;
    QLineEdit *m_submitURL = nullptr;
    QLineEdit *m_updateURL = nullptr;
    QLineEdit *m_searchURL = nullptr;
    QPlainTextEdit *m_notes = nullptr;
    QRadioButton *m_priority[3] = {};
    QButtonGroup *m_priorityGroup = nullptr;
    QCheckBox *m_paid = nullptr;
    QListWidget *m_macros = nullptr;
    QPushButton *m_macroView = nullptr;
    QPushButton *m_macroDelete = nullptr;
    QPlainTextEdit *m_projectNotes = nullptr;
    QLineEdit *m_userName = nullptr;
    QLineEdit *m_password = nullptr;
    QToolButton *m_showPassword = nullptr;
    QRadioButton *m_common[2] = {};
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QTimer *m_enable = nullptr;
};
