/*
 * Runs a modal pick-one list and hands the result back as text. SelectList builds the window,
 * blocks in exec() and then reads the choice; Enter and double-click both go through choose, which
 * records the row in chosen_. The window closes on that choice (outside view mode), on Escape, or
 * when it stops being the active window.
 */
#include "lists/ui/frmSelList.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace drenvik {

frmSelList::frmSelList(const QStringList& entries, const QString& title, bool view, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint), list_(new QListWidget(this)),
      view_(view) {
    setWindowTitle(title);
    setModal(true);
    QStringList shown = entries;
    // Positions count only the entries shown: from {"a", "", "b"}, choosing "b" gives 1, not 2.
    shown.removeAll(QString()); // empty entries are not listed
    list_->addItems(shown);
    if (list_->count() > 0) list_->setCurrentRow(0);
    // Wide enough for the longest entry (postal addresses run long), within the screen.
    const int entriesWidth = list_->sizeHintForColumn(0) + 2 * list_->frameWidth() +
                             list_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // The cap is nine tenths of the usable screen width, for example 1728 of 1920 pixels.
    list_->setMinimumWidth(std::min(entriesWidth, screen->availableGeometry().width() * 9 / 10));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(list_);
    connect(list_, &QListWidget::itemDoubleClicked, this, &frmSelList::choose);
}

QString frmSelList::chosenText() const {
    return chosen_ < 0 ? QString() : list_->item(chosen_)->text();
}

void frmSelList::choose(QListWidgetItem* item) {
    if (!item) return;
    chosen_ = list_->row(item);
    // In view mode the window stays open, so a later choice overwrites this one and the last one
    // counts.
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
    // The visibility test skips the deactivation that comes with closing. A choice made earlier in
    // view mode is still accepted here.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        done(chosen_ < 0 ? Rejected : Accepted);
}

QString SelectList(const QStringList& ListStr, bool RetStr, const QString& vTitle, bool vView,
                   QWidget* parent) {
    frmSelList window(ListStr, vTitle, vView, parent);
    window.exec();
    if (RetStr) return window.chosenText();
    return QString::number(std::max(window.chosenIndex(), 0));
}

} // namespace drenvik
