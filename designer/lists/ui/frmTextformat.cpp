#include "lists/ui/frmTextformat.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace drenvik {

frmTextformat::frmTextformat(tamion::Prompter& prompter, QWidget* parent)
    : QDialog(parent), prompter_(prompter) {
    setWindowTitle(QStringLiteral("테이터의 구분자 선택"));
    auto* frame = new QGroupBox(QStringLiteral("필드 구분 문자"), this);
    tab_ = new QRadioButton(QStringLiteral("탭"), frame);
    comma_ = new QRadioButton(QStringLiteral("콤마"), frame);
    custom_ = new QRadioButton(QStringLiteral("사용자구분자"), frame);
    delimiter_ = new QLineEdit(frame);
    delimiter_->setMaxLength(1); // a delimiter is one character
    header_ = new QCheckBox(QStringLiteral("첫번째를 필드이름으로 "), this);
    ok_ = new QPushButton(QStringLiteral("확인(&C)"), this);
    ok_->setDefault(true);
    tab_->setChecked(true);

    auto* options = new QVBoxLayout(frame);
    options->addWidget(tab_);
    options->addWidget(comma_);
    auto* customRow = new QHBoxLayout;
    customRow->addWidget(custom_);
    customRow->addWidget(delimiter_);
    options->addLayout(customRow);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(header_);
    layout->addWidget(ok_, 0, Qt::AlignRight);

    for (QRadioButton* option : {tab_, comma_, custom_})
        connect(option, &QRadioButton::toggled, this, &frmTextformat::updateDelimiterBox);
    connect(ok_, &QPushButton::clicked, this, &frmTextformat::reject);
    updateDelimiterBox();
}

void frmTextformat::updateDelimiterBox() {
    delimiter_->setEnabled(custom_->isChecked());
    if (custom_->isChecked()) delimiter_->setFocus();
}

void frmTextformat::reject() {
    if (custom_->isChecked() && delimiter_->text().isEmpty()) {
        prompter_.message(QStringLiteral("사용자 구분자가 입력되지 않았습니다."), tamion::MsgIcon::Error);
        return;
    }
    format_.delimit = tab_->isChecked()     ? TextFormat::Tab
                      : comma_->isChecked() ? TextFormat::Comma
                                            : TextFormat::Custom;
    format_.sepChr = delimiter_->text();
    format_.header = header_->isChecked();
    done(Accepted);
}

TextFormat wlGetSepText(tamion::Prompter& prompter, QWidget* parent) {
    frmTextformat window(prompter, parent);
    window.exec();
    return window.format();
}

} // namespace drenvik
