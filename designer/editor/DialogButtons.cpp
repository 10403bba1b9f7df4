/*
 * Builds a dialog's two-button row and wires it so that a single handler answers the OK button.
 */
#include "editor/DialogButtons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace drenvik {

QDialogButtonBox* okCancelButtons(QDialog* dialog, const QString& okCaption, const QString& cancelCaption,
                                  const std::function<void()>& confirm) {
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* ok = buttons->addButton(okCaption, QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setDefault(true);
    buttons->addButton(cancelCaption, QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("cmdCancel"));
    // With `confirm` given, the box's accepted signal stays unconnected. Connecting both would
    // close the dialog on OK even when `confirm` decides to keep it open.
    if (confirm)
        QObject::connect(ok, &QPushButton::clicked, dialog, confirm);
    else
        QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

} // namespace drenvik
