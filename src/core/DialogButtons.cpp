/*
 * Builds an OK and Cancel button box under `parent`, OK in the accept role and default, Cancel in
 * the reject role.
 */
#include "DialogButtons.h"

#include <QDialogButtonBox>
#include <QPushButton>

OkCancelButtons makeOkCancelButtons(QWidget *parent, const QString &namePrefix)
{
    OkCancelButtons buttons;
    // The parent owns the box, and the box owns its buttons.
    buttons.box = new QDialogButtonBox(parent);
    buttons.ok = buttons.box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons.ok->setObjectName(namePrefix + QStringLiteral("OK"));
    buttons.ok->setDefault(true);
    buttons.cancel = buttons.box->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    buttons.cancel->setObjectName(namePrefix + QStringLiteral("Cancel"));
    return buttons;
}
