/*
 * Asks how the fields of a text file are separated and whether its first line holds names. The
 * widgets hold the state while the window is open; format_ is filled only when reject() lets it
 * close. OK, Escape and the close box all run reject(), while the cancel button goes round it and
 * sets cancelled_. wlGetSepText shows the window and turns that flag into an empty result.
 */
#include "lists/ui/frmTextformat.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace drenvik {

frmTextformat::frmTextformat(tamion::Prompter& prompter, const TextFormat& initial, QWidget* parent)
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
    cancel_ = new QPushButton(QStringLiteral("취소"), this);
    (initial.delimit == TextFormat::Comma    ? comma_
     : initial.delimit == TextFormat::Custom ? custom_
                                             : tab_)
        ->setChecked(true);
    delimiter_->setText(initial.sepChr);
    header_->setChecked(initial.header);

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
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);

    // A switch between options signals twice, once for the option turned off and once for the one
    // turned on; the slot only reads the current state, so the repeat changes nothing.
    for (QRadioButton* option : {tab_, comma_, custom_})
        connect(option, &QRadioButton::toggled, this, &frmTextformat::updateDelimiterBox);
    // OK shares the slot that Escape and the close box reach through QDialog, so the check for an
    // empty delimiter stands in one place.
    connect(ok_, &QPushButton::clicked, this, &frmTextformat::reject);
    // Calls done() directly: going through reject() would refuse to cancel while the custom box is
    // empty.
    connect(cancel_, &QPushButton::clicked, this, [this] {
        cancelled_ = true;
        done(Rejected);
    });
    // The initial option was checked before the signals were connected, so the box has to be
    // brought in line once by hand.
    updateDelimiterBox();
}

void frmTextformat::updateDelimiterBox() {
    delimiter_->setEnabled(custom_->isChecked());
    if (custom_->isChecked()) delimiter_->setFocus();
}

void frmTextformat::reject() {
    if (custom_->isChecked() && delimiter_->text().isEmpty()) {
        prompter_.message(QStringLiteral("사용자 구분자가 입력되지 않았습니다."), tamion::MsgIcon::Error);
        // Returning without done() keeps the window open, also when the close box was clicked.
        return;
    }
    format_.delimit = tab_->isChecked()     ? TextFormat::Tab
                      : comma_->isChecked() ? TextFormat::Comma
                                            : TextFormat::Custom;
    // Stored for tab and comma too, so a window opened with this format shows the character again
    // in its disabled box.
    format_.sepChr = delimiter_->text();
    format_.header = header_->isChecked();
    done(Accepted);
}

std::optional<TextFormat> wlGetSepText(tamion::Prompter& prompter, const TextFormat& initial,
                                       QWidget* parent) {
    frmTextformat window(prompter, initial, parent);
    window.exec();
    // The flag decides, not the result of exec(); format_ still has its default values after a
    // cancel.
    if (window.cancelled()) return std::nullopt;
    return window.format();
}

} // namespace drenvik
