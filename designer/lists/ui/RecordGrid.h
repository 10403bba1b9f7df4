#pragma once

// The list manager's grid (dbgBrowse): Tab commits a cell and moves one column right, Enter commits and moves
// one row down, neither past the edge; an open editor can be committed from outside (before a save, a sort,
// a move or closing). Rows are as high as the grid's font needs.

#include <QTableView>

namespace drenvik {

class RecordGrid : public QTableView {
    Q_OBJECT
public:
    explicit RecordGrid(QWidget* parent = nullptr);
    // Writes the open cell editor's text to the model and closes it; false when the model refused it.
    bool commitEdit();
    // The open cell editor, if any.
    QWidget* openEditor() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void step(int rows, int columns);
    void fitRows();
};

} // namespace drenvik
