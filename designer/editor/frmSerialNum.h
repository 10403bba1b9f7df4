#pragma once

// "일련번호 입력": the parts of a serial-number code. The "번호 길이" box holds the whole length (prefix,
// number and suffix); the code keeps the number's own length.

#include "render/SerialCode.h"

#include <QDialog>

class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace tamion {
class Prompter;
}

namespace drenvik {

class frmSerialNum : public QDialog {
    Q_OBJECT
public:
    frmSerialNum(const SerialCode& code, tamion::Prompter& prompter, QWidget* parent = nullptr);

    // The code the dialog confirmed.
    SerialCode code() const { return code_; }

    QLineEdit* txtStart() const { return txtStart_; }
    QLineEdit* txtPreStatic() const { return txtPreStatic_; }
    QLineEdit* txtNxtStatic() const { return txtNxtStatic_; }
    QSpinBox* udIncrease() const { return udIncrease_; }
    QSpinBox* udLength() const { return udLength_; }
    QRadioButton* optFill(SerialFill fill) const { return optFill_[int(fill)]; }
    void cmdOk_Click();

private:
    tamion::Prompter& prompter_;
    SerialCode code_;
    QLineEdit* txtStart_;
    QLineEdit* txtPreStatic_;
    QLineEdit* txtNxtStatic_;
    QSpinBox* udIncrease_;
    QSpinBox* udLength_;
    QRadioButton* optFill_[3];
};

// snGetSerialNum: true when confirmed; the code then holds the new parts.
bool snGetSerialNum(SerialCode& code, tamion::Prompter& prompter, QWidget* parent = nullptr);

// wlEditSerialCode: the dialog on a serial code selected in the text editor; the code to put in its place, or
// nullopt when cancelled or when the selection is not a serial code.
std::optional<QString> wlEditSerialCode(const QString& selected, tamion::Prompter& prompter,
                                        QWidget* parent = nullptr);

} // namespace drenvik
