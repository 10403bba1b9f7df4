/*
 * Asks for the value of a postal barcode, either typed text or a reference to a field, and keeps
 * both in one string told apart by its opening mark. The constructor splits that string into the
 * controls and value() joins it again. GetPostCode runs the dialog and hands out the string only
 * after cmdOk_Click has found the selected source filled in.
 */
#include "editor/frmPostCodeTool.h"

#include "editor/DialogButtons.h"
#include "prompt/Prompter.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace drenvik {

namespace {

// Its length is used to cut it off again: "{#Zip" shows the field "Zip", and choosing "Zip" gives
// "{#Zip".
const QString FieldMark = QStringLiteral("{#");

} // namespace

frmPostCodeTool::frmPostCodeTool(const QString& value, const QStringList& fieldNames,
                                 tamion::Prompter& prompter, QWidget* parent)
    : QDialog(parent), prompter_(prompter),
      optPostCode_(new QRadioButton(QStringLiteral("아래 우편번호를 사용합니다."), this)),
      optField_(new QRadioButton(QStringLiteral("데이타 필드와 연결합니다"), this)),
      txtPostCode_(new QLineEdit(this)), cboTextField_(new QComboBox(this)) {
    setObjectName(QStringLiteral("frmPostCodeTool"));
    setWindowTitle(QStringLiteral("우편바코드 입력"));
    optPostCode_->setObjectName(QStringLiteral("optPostCode"));
    optField_->setObjectName(QStringLiteral("optField"));
    txtPostCode_->setObjectName(QStringLiteral("txtPostCode"));
    cboTextField_->setObjectName(QStringLiteral("cboTextField"));
    auto* group = new QButtonGroup(this);
    group->addButton(optPostCode_);
    group->addButton(optField_);

    cboTextField_->addItems(fieldNames);
    const bool linked = !fieldNames.isEmpty();
    optField_->setEnabled(linked);
    cboTextField_->setEnabled(linked);
    // The typed code is the default and is overridden only when the value names a field and there
    // are fields to offer. A field value without any fields leaves the text box empty, so the raw
    // mark is not shown as if it were a postal code.
    optPostCode_->setChecked(true);
    if (value.startsWith(FieldMark) && linked) {
        // addItems has already made the first field current. For a name that is not in the list
        // findText gives -1, which clears the selection, and OK then asks for a field instead of
        // quietly taking the first.
        optField_->setChecked(true);
        // The field the object names is shown, so 확인 without a choice keeps it.
        cboTextField_->setCurrentIndex(cboTextField_->findText(value.mid(FieldMark.size())));
    } else if (!value.startsWith(FieldMark)) {
        txtPostCode_->setText(value);
    }
    // Typing or picking selects the matching option by itself. textEdited and activated come from
    // user actions only, so filling the controls from code does not switch the option.
    connect(txtPostCode_, &QLineEdit::textEdited, this, [this] { optPostCode_->setChecked(true); });
    connect(cboTextField_, &QComboBox::activated, this, [this] { optField_->setChecked(true); });

    auto* grid = new QGridLayout;
    grid->addWidget(optPostCode_, 0, 0, 1, 2);
    grid->addWidget(txtPostCode_, 1, 1);
    grid->addWidget(optField_, 2, 0, 1, 2);
    grid->addWidget(cboTextField_, 3, 1);
    grid->setColumnMinimumWidth(0, 16);
    QDialogButtonBox* buttons =
        okCancelButtons(this, QStringLiteral("확인(&O)"), QStringLiteral("취소"), [this] { cmdOk_Click(); });
    auto* column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addWidget(buttons);
}

// Reads the selected option alone; whatever the other control still holds is ignored.
QString frmPostCodeTool::value() const {
    if (optField_->isChecked()) return FieldMark + cboTextField_->currentText();
    return txtPostCode_->text();
}

void frmPostCodeTool::cmdOk_Click() {
    if (optPostCode_->isChecked() && txtPostCode_->text().isEmpty()) {
        prompter_.message(QStringLiteral("입력된 우편번호가 없습니다."), tamion::MsgIcon::Error);
        return;
    }
    // An empty combo box would make value() return the bare mark with no field name.
    if (optField_->isChecked() && cboTextField_->currentText().isEmpty()) {
        prompter_.message(QStringLiteral("연결할 필드를 고르십시오."), tamion::MsgIcon::Information);
        return;
    }
    accept();
}

std::optional<QString> GetPostCode(const QString& value, const QStringList& fieldNames,
                                   tamion::Prompter& prompter, QWidget* parent) {
    frmPostCodeTool dialog(value, fieldNames, prompter, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.value();
}

} // namespace drenvik
