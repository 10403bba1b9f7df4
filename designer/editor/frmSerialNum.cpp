/*
 * Edits the parts of a serial-number code and turns the result back into code text.
 * wlEditSerialCode parses the selected text, snGetSerialNum runs the dialog on it, and the
 * confirmed parts are written out as text again. The dialog works on its own copy, code_, which
 * cmdOk_Click changes only after every check has passed. The length box counts prefix, number and
 * suffix together, so the fixed texts are added when it is filled and subtracted when it is read.
 */
#include "editor/frmSerialNum.h"

#include "editor/DialogButtons.h"
#include "prompt/Prompter.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace drenvik {

namespace {

// Limit of the step in both directions.
constexpr int MaxStep = 999999;

} // namespace

frmSerialNum::frmSerialNum(const SerialCode& code, tamion::Prompter& prompter, QWidget* parent)
    : QDialog(parent), prompter_(prompter), code_(code), txtStart_(new QLineEdit(code.start, this)),
      txtPreStatic_(new QLineEdit(code.prefix, this)), txtNxtStatic_(new QLineEdit(code.suffix, this)),
      udIncrease_(new QSpinBox(this)),
      udLength_(new QSpinBox(this)), optFill_{new QRadioButton(QStringLiteral("채우지 않기"), this),
                                              new QRadioButton(QStringLiteral("빈칸으로 채우기"), this),
                                              new QRadioButton(QStringLiteral("0 으로 채우기"), this)} {
    setObjectName(QStringLiteral("frmSerialNum"));
    setWindowTitle(QStringLiteral("일련번호 입력"));
    txtStart_->setObjectName(QStringLiteral("txtStart"));
    txtPreStatic_->setObjectName(QStringLiteral("txtPreStatic"));
    txtNxtStatic_->setObjectName(QStringLiteral("txtNxtStatic"));
    udIncrease_->setObjectName(QStringLiteral("udIncrease"));
    udLength_->setObjectName(QStringLiteral("udLength"));
    // The up-down boxes take numbers only, so a typed letter never reaches them.
    udIncrease_->setRange(-MaxStep, MaxStep);
    // The step is clamped before it is narrowed to int, so a step of 5000000 shows as 999999
    // instead of wrapping round.
    udIncrease_->setValue(int(std::clamp<qint64>(code.step, -MaxStep, MaxStep)));
    const int fixedLength = int(code.prefix.size() + code.suffix.size());
    udLength_->setRange(0, 999);
    // With prefix "AB", suffix "C" and 5 digits the box shows 8.
    udLength_->setValue(code.digits + fixedLength);
    const char* fillNames[] = {"optFill0", "optFill1", "optFill2"};
    for (int i = 0; i < 3; ++i)
        optFill_[i]->setObjectName(QString::fromLatin1(fillNames[i]));
    // The fill value is used as an index, so the buttons must stay in the order of the SerialFill
    // values; cmdOk_Click casts the index back.
    optFill_[int(code.fill)]->setChecked(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("시작값"), txtStart_);
    form->addRow(QStringLiteral("앞 고정값"), txtPreStatic_);
    form->addRow(QStringLiteral("뒤 고정값"), txtNxtStatic_);
    form->addRow(QStringLiteral("증가값"), udIncrease_);
    form->addRow(QStringLiteral("번호 길이"), udLength_);
    auto* fill = new QGroupBox(QStringLiteral("채워넣기"), this);
    auto* fillColumn = new QVBoxLayout(fill);
    for (QRadioButton* option : optFill_)
        fillColumn->addWidget(option);

    QDialogButtonBox* buttons =
        okCancelButtons(this, QStringLiteral("확인(&O)"), QStringLiteral("취소"), [this] { cmdOk_Click(); });
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(fill);
    column->addWidget(buttons);
}

// Each failed check returns without accept(), so the dialog stays open with the typed values and
// code_ is unchanged.
void frmSerialNum::cmdOk_Click() {
    const QString prefix = txtPreStatic_->text();
    const QString suffix = txtNxtStatic_->text();
    const auto start = serialStartText(txtStart_->text());
    // A step of 0 lies inside the spin box's range, so it has to be refused here.
    if (!start || udIncrease_->value() == 0) {
        prompter_.message(QStringLiteral("시작값과 증가값은 숫자여야 합니다. 올바른 숫자가 아닙니다."),
                          tamion::MsgIcon::Warning, QStringLiteral("숫자"));
        return;
    }
    // An empty text means that prefix and suffix are acceptable; otherwise it is the message to
    // show.
    if (const QString fault = serialFixedTextFault(prefix, suffix); !fault.isEmpty()) {
        prompter_.message(fault, tamion::MsgIcon::Warning, QStringLiteral("입력 오류"));
        return;
    }
    const int fixedLength = int(prefix.size() + suffix.size());
    const QString typedStart = txtStart_->text().trimmed();
    if (typedStart.size() > udLength_->value()) {
        const auto answer =
            prompter_.message(QStringLiteral("번호 길이가 총 일련번호의 길이보다 작습니다.\r\n"
                                             "자동으로 총 일련번호의 길이를 번호 길이로 지정하시겠습니까?\r\n"
                                             "아니면 다시 입력하셔야 합니다."),
                              tamion::MsgIcon::Question, windowTitle(), tamion::MsgButtons::YesNo);
        // Any answer but Yes goes back to the dialog so the user can correct the length or the
        // start value.
        if (answer != tamion::MsgResult::Yes) return;
        // Makes room for the fixed texts and the whole start value: three fixed characters and the
        // start "12345" give 8, from which the next step gets 5 digits.
        udLength_->setValue(int(fixedLength + typedStart.size()));
    }
    // A length shorter than the fixed texts gives 0 digits, not a negative count: length 2 with
    // three fixed characters ends as 0.
    const int digits = std::max(0, udLength_->value() - fixedLength);
    // Checked after the automatic length above, so a long start value is held to the limit as
    // well.
    if (digits > MaxSerialWidth) {
        prompter_.message(QStringLiteral("번호는 %1 자리까지 채울 수 있습니다.").arg(MaxSerialWidth),
                          tamion::MsgIcon::Warning, QStringLiteral("입력 오류"));
        return;
    }
    code_.prefix = prefix;
    // Takes the text serialStartText returned, not the raw text of the field.
    code_.start = *start;
    code_.suffix = suffix;
    code_.step = udIncrease_->value();
    code_.digits = digits;
    for (int i = 0; i < 3; ++i)
        if (optFill_[i]->isChecked()) code_.fill = SerialFill(i);
    accept();
}

// On cancel the caller's code is left as it was.
bool snGetSerialNum(SerialCode& code, tamion::Prompter& prompter, QWidget* parent) {
    frmSerialNum dialog(code, prompter, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    code = dialog.code();
    return true;
}

std::optional<QString> wlEditSerialCode(const QString& selected, tamion::Prompter& prompter,
                                        QWidget* parent) {
    std::optional<SerialCode> code = parseSerialCode(selected.trimmed());
    // The parse result is tested first, so a selection that is no serial code opens no dialog.
    // Blanks trimmed from around the selection are not put back into the returned text.
    if (!code || !snGetSerialNum(*code, prompter, parent)) return std::nullopt;
    return serialCodeText(*code);
}

} // namespace drenvik
