#pragma once

#include <QString>

class QDialogButtonBox;
class QPushButton;
class QWidget;

// The OK (default) and Cancel row of a dialog; the buttons are named
// prefix + "OK" and prefix + "Cancel" ("cmdOK", "btnCancel" ...).
struct OkCancelButtons {
    QDialogButtonBox *box = nullptr;
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;
};

OkCancelButtons makeOkCancelButtons(QWidget *parent, const QString &namePrefix = QStringLiteral("cmd"));
