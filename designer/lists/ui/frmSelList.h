#pragma once

// The one-choice picker "SelectList".

#include <QDialog>
#include <QStringList>

class QListWidget;
class QListWidgetItem;

namespace drenvik {

// A small fixed tool window with one list. Enter or a double-click chooses an entry; Escape or losing the
// focus closes it without a choice. In view mode a choice does not close the window.
class frmSelList : public QDialog {
    Q_OBJECT
public:
    frmSelList(const QStringList& entries, const QString& title, bool view, QWidget* parent = nullptr);
    int chosenIndex() const { return chosen_; } // -1 without a choice
    QString chosenText() const;
    QListWidget* list() const { return list_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void choose(QListWidgetItem* item);

    QListWidget* list_;
    bool view_;
    int chosen_ = -1;
};

// SelectList: the chosen entry's text when `RetStr`, else its position (from 0) as text; without a choice
// the text result is empty and the position result "0". Empty entries are not listed.
QString SelectList(const QStringList& ListStr, bool RetStr, const QString& vTitle, bool vView,
                   QWidget* parent = nullptr);

} // namespace drenvik
