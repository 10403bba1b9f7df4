#include "widgets/FrmSelList.h"

#include <QCursor>
#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

namespace kestal {

FrmSelList::FrmSelList(const QStringList& entries, const QString& title, bool required, QWidget* parent)
    : QDialog(parent), list(new QListWidget(this)), required_(required) {
    setObjectName(QStringLiteral("frmSelList"));
    setWindowTitle(title);
    list->setObjectName(QStringLiteral("lstSelect"));
    for (const QString& entry : entries)
        if (!entry.isEmpty()) list->addItem(entry);
    if (list->count() > 0) list->setCurrentRow(0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list);
    connect(list, &QListWidget::itemActivated, this, &QDialog::accept);
}

QString FrmSelList::SelectList(const QStringList& ListStr, bool RetStr, const QString& vTitle, bool vView,
                               QWidget* parent) {
    FrmSelList window(ListStr, vTitle, vView, parent);
    if (window.exec() != QDialog::Accepted || window.list->currentRow() < 0) return {};
    return RetStr ? window.list->currentItem()->text() : QString::number(window.list->currentRow());
}

bool FrmSelList::event(QEvent* event) {
    // Losing the focus closes the list without a choice. A window manager whose focus follows the mouse
    // can take the focus away as the pointer moves onto the list: that is no move elsewhere, so the list
    // stays while the pointer is over it.
    if (event->type() == QEvent::WindowDeactivate && isVisible() &&
        !rect().contains(mapFromGlobal(QCursor::pos())))
        reject();
    return QDialog::event(event);
}

void FrmSelList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    if (event->key() == Qt::Key_Escape && required_) return;
    QDialog::keyPressEvent(event);
}

} // namespace kestal
