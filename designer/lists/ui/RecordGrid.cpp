/*
 * Gives a table view spreadsheet-like editing, where finishing a cell moves the current cell
 * instead of opening the next editor. Editor endings arrive in closeEditor() and plain keys in
 * keyPressEvent(); both move through step(), which stops at the edges. commitEdit() ends an open
 * edit on request, without a move.
 */
#include "lists/ui/RecordGrid.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace drenvik {

RecordGrid::RecordGrid(QWidget* parent) : QTableView(parent) {
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fitRows();
}

void RecordGrid::fitRows() {
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

void RecordGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) fitRows();
}

// An editor belongs to the current cell, so its index finds the widget.
QWidget* RecordGrid::openEditor() const {
    return state() == QAbstractItemView::EditingState ? indexWidget(currentIndex()) : nullptr;
}

bool RecordGrid::commitEdit() {
    QWidget* editor = openEditor();
    if (!editor) return true;
    commitData(editor);
    // Taking the focus lets the delegate close its editor as it does when the user clicks away.
    setFocus();
    // Only the pointer is compared, so an editor already closed by the focus change is left alone.
    if (openEditor() == editor) QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

// In 10 rows, row 9 plus 1 stays 9. The inner max keeps the upper bound at 0 for an empty model,
// as std::clamp needs it not below the lower one.
void RecordGrid::step(int rows, int columns) {
    const QModelIndex at = currentIndex();
    if (!at.isValid()) return;
    const int row = std::clamp(at.row() + rows, 0, std::max(0, model()->rowCount() - 1));
    const int column = std::clamp(at.column() + columns, 0, std::max(0, model()->columnCount() - 1));
    setCurrentIndex(model()->index(row, column));
}

// The base class gets NoHint so that it opens no neighbouring editor. The standard delegate sends
// SubmitModelCache for Enter and RevertModelCache for Escape.
void RecordGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (hint == QAbstractItemDelegate::EditNextItem) step(0, 1);
    if (hint == QAbstractItemDelegate::SubmitModelCache) step(1, 0);
    if (hint == QAbstractItemDelegate::EditPreviousItem) step(0, -1);
    if (hint == QAbstractItemDelegate::RevertModelCache) setFocus();
}

void RecordGrid::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Tab:
        step(0, 1);
        return;
    case Qt::Key_Backtab:
        step(0, -1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        step(1, 0);
        return;
    default:
        QTableView::keyPressEvent(event);
    }
}

} // namespace drenvik
