#pragma once

#include <QWidget>

class QLineEdit;

namespace drenvik {

// The up-down control beside a number box: each arrow steps the box's whole number within its limits (a box
// that holds no number starts from the lower limit).
class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(QLineEdit* buddy, int minimum, int maximum, QWidget* parent = nullptr);
    void setMaximum(int maximum) { maximum_ = maximum; }
    int maximum() const { return maximum_; }
    void step(int by);

private:
    QLineEdit* buddy_;
    int minimum_;
    int maximum_;
};

} // namespace drenvik
