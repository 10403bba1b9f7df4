#include "widgets/FrmSelList.h"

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
    // Clicking elsewhere in the program closes the list without a choice.
    if (event->type() == QEvent::WindowDeactivate && isVisible()) reject();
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
