#pragma once

// "비율 입력": the view ratio as one of six percents or another whole number.

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace tamion {
class Prompter;
}

namespace drenvik {

class frmReduceRatio : public QDialog {
    Q_OBJECT
public:
    frmReduceRatio(float viewScale, tamion::Prompter& prompter, QWidget* parent = nullptr);

    int reduceRatio() const { return ReduceRatio_; }

    // The controls, for tests.
    QRadioButton* option(int index) const { return optRatio_[index]; }
    QLineEdit* txtReduceRatio() const { return txtReduceRatio_; }
    QLabel* lblReduceRatio() const { return lblReduceRatio_; }
    void cmdOk_Click();

private:
    static constexpr int OtherOption = 6;
    void optRatio_Click(int index);
    int percentOf(int index) const;

    tamion::Prompter& prompter_;
    std::array<QRadioButton*, 7> optRatio_{};
    QLineEdit* txtReduceRatio_;
    QLabel* lblReduceRatio_;
    int ReduceRatio_ = 100;
};

// Shows the dialog for the current ViewScale; true with the chosen percent in `ReduceRatio`, false on 취소.
bool wlGetReduce(int& ReduceRatio, float viewScale, tamion::Prompter& prompter, QWidget* parent = nullptr);

} // namespace drenvik
