#pragma once

// The table choice window (frmSelList): a list box only, shown modally; Enter or a double-click chooses, and
// it closes without a choice when it loses the focus with the pointer elsewhere or (unless the choice is
// required) on Escape.

#include <QDialog>

class QListWidget;

namespace kestal {

class FrmSelList : public QDialog {
    Q_OBJECT

public:
    // The non-empty entries of `ListStr` under the caption `vTitle`; the chosen entry's text when `RetStr`,
    // else its position among them; empty when closed without a choice.
    static QString SelectList(const QStringList& ListStr, bool RetStr, const QString& vTitle, bool vView,
                              QWidget* parent = nullptr);

    QListWidget* list;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    FrmSelList(const QStringList& entries, const QString& title, bool required, QWidget* parent);

    bool required_;
};

} // namespace kestal
