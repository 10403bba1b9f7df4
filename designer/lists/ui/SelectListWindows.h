#pragma once

// The small pickers: one choice (frmSelList), several choices (frmMSelList).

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

// A check-box list with "확인" and "취소".
class frmMSelList : public QDialog {
    Q_OBJECT
public:
    frmMSelList(const QStringList& entries, const QString& title, QWidget* parent = nullptr);
    QString tickedEntries() const; // joined by "," in list order
    QListWidget* list() const { return list_; }

private:
    QListWidget* list_;
};

// SelectList: the chosen entry's text when `RetStr`, else its position (from 0) as text; without a choice
// the text result is empty and the position result "0". Empty entries are not listed.
QString SelectList(const QStringList& ListStr, bool RetStr, const QString& vTitle, bool vView,
                   QWidget* parent = nullptr);

// MSelList: the ticked entries joined by "," in list order; "" when cancelled.
QString MSelList(const QStringList& ListStr, const QString& vTitle, QWidget* parent = nullptr);

} // namespace drenvik
