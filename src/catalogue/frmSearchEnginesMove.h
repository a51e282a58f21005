#pragma once

#include "catalogue/CatalogueFolder.h"

#include <QDialog>

class QComboBox;
class QPushButton;

// Asks for the folder to move engines to: "Main" and every folder, flat.
class frmSearchEnginesMove : public QDialog
{
    Q_OBJECT
public:
    frmSearchEnginesMove(int count, const QList<CatalogueFolder> &folders, QWidget *parent = nullptr);

    qint32 destination() const { return m_destination; }

private:
    void updateEnabled();

    QComboBox *m_destinationBox = nullptr;
    QPushButton *m_ok = nullptr;
    qint32 m_destination = CatalogueFolder::RootId;
};
