#pragma once

#include <QDialog>

class QCheckBox;
class QRadioButton;
class clsProject;

// "More filtering options": the priority and payment filters of the engine
// tree. OK stores them in the project; Cancel stores nothing.
class frmSearchEnginesFilter : public QDialog
{
    Q_OBJECT
public:
    explicit frmSearchEnginesFilter(clsProject &project, QWidget *parent = nullptr);


private:
    void store();

    clsProject &m_project;
    QCheckBox *m_high = nullptr;
    QCheckBox *m_normal = nullptr;
    QCheckBox *m_low = nullptr;
    QRadioButton *m_paid[3] = {};
};
