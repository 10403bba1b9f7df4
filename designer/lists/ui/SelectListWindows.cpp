/*
 * Runs two modal list pickers and turns what the user did into a string. SelectList and MSelList
 * build a window on the stack, run exec and read the result before the window goes out of scope.
 * The single picker keeps its row in chosen_, set by choose for both Enter and double-click; the
 * check-box picker keeps its state in the items themselves. Both drop empty entries first, so rows
 * count the listed entries: with "A", "", "B", the entry B is row 1.
 */
#include "lists/ui/SelectListWindows.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace drenvik {

namespace {

QStringList nonEmpty(const QStringList& entries) {
    QStringList kept;
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(kept),
                 [](const QString& entry) { return !entry.isEmpty(); });
    return kept;
}

} // namespace

frmSelList::frmSelList(const QStringList& entries, const QString& title, bool view, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint), list_(new QListWidget(this)),
      view_(view) {
    setWindowTitle(title);
    setModal(true);
    list_->addItems(nonEmpty(entries));
    if (list_->count() > 0) list_->setCurrentRow(0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(list_);
    connect(list_, &QListWidget::itemDoubleClicked, this, &frmSelList::choose);
}

QString frmSelList::chosenText() const {
    return chosen_ < 0 ? QString() : list_->item(chosen_)->text();
}

void frmSelList::choose(QListWidgetItem* item) {
    // Enter on an empty list arrives here with a null current item, and the window then stays
    // open.
    if (!item) return;
    // Stored before accept, because SelectList reads chosen_ after exec returns. In view mode a
    // later choice overwrites this one.
    chosen_ = list_->row(item);
    if (!view_) accept();
}

void frmSelList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        choose(list_->currentItem());
        return;
    }
    QDialog::keyPressEvent(event); // Escape rejects
}

void frmSelList::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Hiding the dialog can deactivate it too; the isVisible test keeps that from calling done a
    // second time.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        done(chosen_ < 0 ? Rejected : Accepted);
}

frmMSelList::frmMSelList(const QStringList& entries, const QString& title, QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this)) {
    setWindowTitle(QStringLiteral("선택상자"));
    for (const QString& entry : nonEmpty(entries)) {
        // Passing list_ as parent appends the item and gives the list ownership of it.
        auto* item = new QListWidgetItem(entry, list_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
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

QString frmMSelList::tickedEntries() const {
    QStringList ticked;
    for (int row = 0; row < list_->count(); ++row)
        if (list_->item(row)->checkState() == Qt::Checked) ticked << list_->item(row)->text();
    return ticked.join(u',');
}

QString SelectList(const QStringList& ListStr, bool RetStr, const QString& vTitle, bool vView,
                   QWidget* parent) {
    frmSelList window(ListStr, vTitle, vView, parent);
    // The result of exec is not consulted: chosen_ alone decides, so a choice made in view mode
    // counts even when Escape closes the window.
    window.exec();
    if (RetStr) return window.chosenText();
    return QString::number(std::max(window.chosenIndex(), 0));
}

QString MSelList(const QStringList& ListStr, const QString& vTitle, QWidget* parent) {
    frmMSelList window(ListStr, vTitle, parent);
    // Accepting with nothing ticked joins an empty list and gives the same empty string as
    // cancelling.
    return window.exec() == QDialog::Accepted ? window.tickedEntries() : QString();
}

} // namespace drenvik
