#pragma once

#include <QDialog>

class QPlainTextEdit;

// Takes a pasted or typed list of addresses for a text import.
class frmSearchEnginesImportText : public QDialog
{
    Q_OBJECT
public:
    explicit frmSearchEnginesImportText(QWidget *parent = nullptr);

    QString text() const;

private:
    QPlainTextEdit *m_source = nullptr;
};
