#pragma once

// "필드 결합": a modeless tool on top of the design window that puts field codes and separators into text
// while the user goes on typing there. The window decides where each insertion goes.

#include <QWidget>

class QCheckBox;
class QListWidget;

namespace drenvik {

inline const QString LineBreakSeparator = QStringLiteral("\r\n");

class frmFieldInput : public QWidget {
    Q_OBJECT
public:
    explicit frmFieldInput(const QStringList& fieldNames, QWidget* parent = nullptr);

    // Shows the tool centred on the screen without taking the activation from the window.
    void showBeside();

    QListWidget* lstField() const { return lstField_; }
    QCheckBox* chkAutoBreak() const { return chkAutoBreak_; }

signals:
    // "추가", a double click or Enter in the list: the chosen field's code, and whether a line break follows.
    void fieldChosen(const QString& code, bool lineBreakAfter);
    // "줄바꿈" (CR LF), "공백" or "쉼표(,)".
    void separatorChosen(const QString& separator);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wlInsertField();

    QListWidget* lstField_;
    QCheckBox* chkAutoBreak_;
};

} // namespace drenvik
