#pragma once

// The several-choices picker "MSelList".

#include <QDialog>
#include <QStringList>

class QListWidget;

namespace drenvik {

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

// MSelList: the ticked entries joined by "," in list order; "" when cancelled.
QString MSelList(const QStringList& ListStr, const QString& vTitle, QWidget* parent = nullptr);

} // namespace drenvik
