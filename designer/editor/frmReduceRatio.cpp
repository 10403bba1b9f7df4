/*
 * Lets the user pick the view ratio as a preset percent or as a typed one. The radio buttons and
 * the text field both lead to optRatio_Click, which takes the percent from percentOf, stores it
 * and shows it in the label. cmdOk_Click works the percent out once more and refuses a typed value
 * that is not positive. wlGetReduce hands the result to its caller only when the dialog was
 * accepted.
 */
#include "editor/frmReduceRatio.h"

#include "document/Geometry.h"
#include "editor/DialogButtons.h"
#include "prompt/Prompter.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace drenvik {

namespace {
// The position here is also the button's index in optRatio_ and its id in the group, so the order
// decides which percent a button stands for. OtherOption, 6, is one past the last entry.
constexpr std::array<int, 6> OptionPercents{100, 150, 200, 75, 50, 25};
}

frmReduceRatio::frmReduceRatio(float viewScale, tamion::Prompter& prompter, QWidget* parent)
    : QDialog(parent), prompter_(prompter), txtReduceRatio_(new QLineEdit(this)),
      lblReduceRatio_(new QLabel(this)) {
    setWindowTitle(QStringLiteral("비율 입력"));
    auto* frame = new QGroupBox(QStringLiteral("보기 비율"), this);
    auto* grid = new QGridLayout(frame);
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < OtherOption; ++i) {
        optRatio_[i] = new QRadioButton(QString::number(OptionPercents[i]) + u'%', frame);
        // Fills downwards: 100, 150 and 200 go in the left column, 75, 50 and 25 in the right.
        grid->addWidget(optRatio_[i], i % 3, i / 3);
    }
    optRatio_[OtherOption] = new QRadioButton(QStringLiteral("기타"), frame);
    grid->addWidget(optRatio_[OtherOption], 3, 0);
    grid->addWidget(txtReduceRatio_, 3, 1);
    for (int i = 0; i <= OtherOption; ++i) {
        group->addButton(optRatio_[i], i);
    }
    connect(group, &QButtonGroup::idClicked, this, &frmReduceRatio::optRatio_Click);

    auto* current = new QHBoxLayout;
    current->addWidget(new QLabel(QStringLiteral("현재 비율 :"), this));
    current->addWidget(lblReduceRatio_, 1);

    QDialogButtonBox* buttons = okCancelButtons(this, QStringLiteral("확인(&O)"), QStringLiteral("취소(&C)"),
                                                [this] { cmdOk_Click(); });

    auto* column = new QVBoxLayout(this);
    column->addWidget(frame);
    column->addLayout(current);
    column->addWidget(buttons);
    column->setSizeConstraint(QLayout::SetFixedSize);

    // Rounding to a whole percent lets a float scale match the table: 1.5 gives 150 and finds
    // index 1, while 1.1 gives 110, which is not listed and goes into the text field.
    const int percent = roundHalfEven(viewScale * 100.0);
    const auto* known = std::find(OptionPercents.begin(), OptionPercents.end(), percent);
    if (known != OptionPercents.end()) {
        txtReduceRatio_->setText(QStringLiteral("100"));
        optRatio_[known - OptionPercents.begin()]->setChecked(true);
        // setChecked does not emit idClicked, so the handler is called directly to set the field's
        // enabled state, the stored percent and the label.
        optRatio_Click(int(known - OptionPercents.begin()));
    } else {
        txtReduceRatio_->setText(QString::number(percent) + u'%');
        optRatio_[OtherOption]->setChecked(true);
        optRatio_Click(OtherOption);
    }
    // Connected only after the field has its first text, so the setup above does not trigger it.
    connect(txtReduceRatio_, &QLineEdit::textChanged, this, [this] {
        if (optRatio_[OtherOption]->isChecked()) optRatio_Click(OtherOption);
    });
}

int frmReduceRatio::percentOf(int index) const {
    if (index < OtherOption) return OptionPercents[index];
    QString text = txtReduceRatio_->text().trimmed();
    if (text.endsWith(u'%')) text.chop(1);
    return roundHalfEven(text.toDouble());
}

void frmReduceRatio::optRatio_Click(int index) {
    txtReduceRatio_->setEnabled(index == OtherOption);
    ReduceRatio_ = percentOf(index);
    lblReduceRatio_->setText(QString::number(ReduceRatio_) + u'%');
}

void frmReduceRatio::cmdOk_Click() {
    const auto checked = std::find_if(optRatio_.begin(), optRatio_.end(),
                                      [](const QRadioButton* option) { return option->isChecked(); });
    const int index = checked == optRatio_.end() ? 0 : int(checked - optRatio_.begin());
    ReduceRatio_ = percentOf(index);
    if (index == OtherOption && ReduceRatio_ <= 0) {
        prompter_.message(QStringLiteral("입력하신 값이 숫자가 아닙니다.\r\n다시 입력하십시요"),
                          tamion::MsgIcon::Warning, QStringLiteral("숫자 입력 오류"));
        // The new text fires textChanged, so the stored percent and the label go back to 100 too,
        // and the dialog stays open.
        txtReduceRatio_->setText(QStringLiteral("100"));
        return;
    }
    accept();
}

bool wlGetReduce(int& ReduceRatio, float viewScale, tamion::Prompter& prompter, QWidget* parent) {
    frmReduceRatio dialog(viewScale, prompter, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    ReduceRatio = dialog.reduceRatio();
    return true;
}

} // namespace drenvik
