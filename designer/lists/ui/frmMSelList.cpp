/*
 * Shows a modal list of check boxes and returns the ticked entries as one string. MSelList is the
 * entry point: it runs the dialog and reads the ticks once it is accepted.
 */
#include "lists/ui/frmMSelList.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <utility>

namespace drenvik {

frmMSelList::frmMSelList(const QStringList& entries, const QString& title, QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this)) {
    setWindowTitle(QStringLiteral("선택상자"));
    QStringList shown = entries;
    shown.removeAll(QString()); // empty entries are not listed
    for (const QString& entry : std::as_const(shown)) {
        auto* item = new QListWidgetItem(entry, list_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The check box is drawn only once the item has a check state, so the flag alone would not
        // be enough.
        item->setCheckState(Qt::Unchecked);
    }
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("확인"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("취소"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    if (!title.isEmpty()) layout->addWidget(new QLabel(title, this));
    layout->addWidget(list_);
    layout->addWidget(buttons);
}

// Ticking the first and third of A, B, C gives "A,C". Commas inside an entry are not escaped, so a
// caller that splits the result needs entries without them.
QString frmMSelList::tickedEntries() const {
    QStringList ticked;
    for (int row = 0; row < list_->count(); ++row)
        if (list_->item(row)->checkState() == Qt::Checked) ticked << list_->item(row)->text();
    return ticked.join(u',');
}

// Accepting with nothing ticked also returns an empty string, so callers cannot tell it from
// cancelling.
QString MSelList(const QStringList& ListStr, const QString& vTitle, QWidget* parent) {
    frmMSelList window(ListStr, vTitle, parent);
    return window.exec() == QDialog::Accepted ? window.tickedEntries() : QString();
}

} // namespace drenvik
