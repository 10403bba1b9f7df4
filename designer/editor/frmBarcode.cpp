/*
 * Builds the dialog for one barcode's settings and keeps its preview and fault line in step with
 * the controls. The constructor fills the controls from the given settings, partly through
 * setContent, and connects the change signals only afterwards; from then on a change runs refresh.
 * content folds the chosen source back into one string, settings adds the symbology and the
 * options, and fault tries the result before OK is accepted. The controls themselves hold the
 * state, so no second copy has to be kept equal to them.
 */
#include "editor/frmBarcode.h"

#include "editor/BarcodePreview.h"
#include "editor/DialogButtons.h"
#include "prompt/Prompter.h"
#include "render/BarcodeDraw.h"
#include "render/BarcodeSymbol.h"
#include "render/SerialCode.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QVBoxLayout>

namespace drenvik {

namespace {

const QString Title = QStringLiteral("바코드 입력");
// A content that is one field code and nothing else.
const QRegularExpression FieldCode(QStringLiteral("^\\{#([^}]*)\\}$"));

} // namespace

frmBarcode::frmBarcode(const BarcodeSettings& initial, const QStringList& fieldNames,
                       tamion::Prompter& prompter, QWidget* parent)
    : QDialog(parent), prompter_(prompter), cboSymbology_(new QComboBox(this)),
      optTyped_(new QRadioButton(QStringLiteral("직접 입력(&T)"), this)),
      optSerial_(new QRadioButton(QStringLiteral("일련번호(&S)"), this)),
      optField_(new QRadioButton(QStringLiteral("필드(&F)"), this)), txtValue_(new QLineEdit(this)),
      txtPrefix_(new QLineEdit(this)), txtStart_(new QLineEdit(QStringLiteral("1"), this)),
      txtSuffix_(new QLineEdit(this)), udStep_(new QSpinBox(this)), udWidth_(new QSpinBox(this)),
      chkZeroFill_(new QCheckBox(QStringLiteral("0 으로 채우기"), this)), cboField_(new QComboBox(this)),
      chkCheckDigit_(new QCheckBox(QStringLiteral("검사 숫자 붙이기(&K)"), this)),
      chkShowText_(new QCheckBox(QStringLiteral("바코드 아래에 글자 표시(&H)"), this)),
      lblFault_(new QLabel(this)), picPreview_(new BarcodePreview(this)) {
    setWindowTitle(Title);
    for (const SymbologyInfo& symbology : barcodeSymbologies())
        cboSymbology_->addItem(symbology.name, int(symbology.code));
    cboField_->addItems(fieldNames);
    cboField_->setEditable(fieldNames.isEmpty());
    // setContent leans on these ranges as well: a spin box clamps what it is given, so a step of
    // 200000 in a serial code would show as 99999.
    udStep_->setRange(-99999, 99999);
    udStep_->setValue(1);
    udWidth_->setRange(0, 30);

    auto* kind = new QFormLayout;
    kind->addRow(QStringLiteral("종류(&B):"), cboSymbology_);

    auto* source = new QGroupBox(QStringLiteral("값"), this);
    auto* sourceGrid = new QGridLayout(source);
    auto* group = new QButtonGroup(this);
    group->addButton(optTyped_);
    group->addButton(optSerial_);
    group->addButton(optField_);
    sourceGrid->addWidget(optTyped_, 0, 0);
    sourceGrid->addWidget(txtValue_, 0, 1, 1, 4);
    sourceGrid->addWidget(optSerial_, 1, 0);
    sourceGrid->addWidget(new QLabel(QStringLiteral("앞 고정값"), source), 1, 1);
    sourceGrid->addWidget(txtPrefix_, 1, 2);
    sourceGrid->addWidget(new QLabel(QStringLiteral("시작값"), source), 1, 3);
    sourceGrid->addWidget(txtStart_, 1, 4);
    sourceGrid->addWidget(new QLabel(QStringLiteral("뒤 고정값"), source), 2, 1);
    sourceGrid->addWidget(txtSuffix_, 2, 2);
    sourceGrid->addWidget(new QLabel(QStringLiteral("증가값"), source), 2, 3);
    sourceGrid->addWidget(udStep_, 2, 4);
    sourceGrid->addWidget(new QLabel(QStringLiteral("번호 길이"), source), 3, 1);
    sourceGrid->addWidget(udWidth_, 3, 2);
    sourceGrid->addWidget(chkZeroFill_, 3, 3, 1, 2);
    sourceGrid->addWidget(optField_, 4, 0);
    sourceGrid->addWidget(cboField_, 4, 1, 1, 4);

    auto* options = new QHBoxLayout;
    options->addWidget(chkCheckDigit_);
    options->addWidget(chkShowText_);
    options->addStretch();

    QPalette faultPalette = lblFault_->palette();
    faultPalette.setColor(QPalette::WindowText, QColor::fromRgb(BarcodeFaultColor));
    lblFault_->setPalette(faultPalette);
    lblFault_->setWordWrap(true);

    QDialogButtonBox* buttons = okCancelButtons(this, QStringLiteral("확인(&O)"), QStringLiteral("취소(&C)"),
                                                [this] { cmdOk_Click(); });

    auto* column = new QVBoxLayout(this);
    column->addLayout(kind);
    column->addWidget(source);
    column->addLayout(options);
    column->addWidget(picPreview_, 1);
    column->addWidget(lblFault_);
    column->addWidget(buttons);

    // findData gives -1 for a symbology that is not in the list; the max turns that into row 0, so
    // the first entry is selected instead of none.
    cboSymbology_->setCurrentIndex(std::max(0, cboSymbology_->findData(int(initial.symbology))));
    chkCheckDigit_->setChecked(initial.checkDigit);
    chkShowText_->setChecked(initial.showText);
    setContent(initial.content);

    // Connected only after the controls are filled, so refresh does not run on half-filled
    // settings. The single call at the end of the constructor brings the preview and the enabled
    // states up to date.
    const auto changed = [this] { refresh(); };
    connect(cboSymbology_, &QComboBox::currentIndexChanged, this, changed);
    // buttonClicked reports the user's clicks but not setChecked, so code that switches the source
    // later has to call refresh itself.
    connect(group, &QButtonGroup::buttonClicked, this, changed);
    for (QLineEdit* edit : {txtValue_, txtPrefix_, txtStart_, txtSuffix_})
        connect(edit, &QLineEdit::textChanged, this, changed);
    connect(udStep_, &QSpinBox::valueChanged, this, changed);
    connect(udWidth_, &QSpinBox::valueChanged, this, changed);
    connect(chkZeroFill_, &QCheckBox::toggled, this, changed);
    connect(cboField_, &QComboBox::currentTextChanged, this, changed);
    connect(chkCheckDigit_, &QCheckBox::toggled, this, changed);
    connect(chkShowText_, &QCheckBox::toggled, this, changed);
    refresh();
}

// Picks the source by trying the forms in order: a serial code, then one lone field code, then
// plain text. "{#Name}" selects the field Name; "A{#Name}" fails the field pattern, which must
// match the whole string, and is typed text unless parseSerialCode accepts it.
void frmBarcode::setContent(const QString& content) {
    if (const auto serial = parseSerialCode(content)) {
        optSerial_->setChecked(true);
        chkZeroFill_->setChecked(serial->fill != SerialFill::None);
        txtPrefix_->setText(serial->prefix);
        txtStart_->setText(serial->start);
        txtSuffix_->setText(serial->suffix);
        udStep_->setValue(int(serial->step));
        udWidth_->setValue(serial->digits);
    } else if (const auto field = FieldCode.match(content); field.hasMatch()) {
        optField_->setChecked(true);
        // findText compares the whole name and its case, so "name" does not find a field called
        // "Name" and is added as an entry of its own.
        const int known = cboField_->findText(field.captured(1));
        if (known >= 0) {
            cboField_->setCurrentIndex(known);
        } else {
            // A field the current list lacks stays the design's choice until the user picks another.
            cboField_->insertItem(0, field.captured(1));
            // Inserting above the current row leaves the old item selected at its new position, so
            // the new row has to be selected explicitly.
            cboField_->setCurrentIndex(0);
        }
    } else {
        optTyped_->setChecked(true);
        txtValue_->setText(content);
    }
}

// The reverse of setContent: whichever source is checked decides the string, and the other
// sources' controls are ignored though they keep their text. A chosen field Name gives "{#Name}".
QString frmBarcode::content() const {
    if (optSerial_->isChecked())
        return serialCodeText({chkZeroFill_->isChecked() ? SerialFill::Zeros : SerialFill::None,
                               txtPrefix_->text(), txtStart_->text().trimmed(), txtSuffix_->text(),
                               udStep_->value(), udWidth_->value()});
    if (optField_->isChecked()) return QStringLiteral("{#") + cboField_->currentText() + u'}';
    return txtValue_->text();
}

BarcodeSettings frmBarcode::settings() const {
    BarcodeSettings settings;
    settings.symbology = static_cast<BarcodeSymbology>(cboSymbology_->currentData().toInt());
    // A disabled box keeps its tick but counts as off here. Switching to a symbology without an
    // optional check digit and back therefore restores the user's choice.
    settings.checkDigit = chkCheckDigit_->isEnabled() && chkCheckDigit_->isChecked();
    settings.showText = chkShowText_->isChecked();
    settings.content = content();
    return settings;
}

// Finds faults in the source itself, before a symbology is involved. Only the checked source is
// tested, so a bad start value does not block a typed text.
QString frmBarcode::sourceFault() const {
    if (optSerial_->isChecked()) {
        if (QString fixed = serialFixedTextFault(txtPrefix_->text(), txtSuffix_->text()); !fixed.isEmpty())
            return fixed;
        if (!serialStartText(txtStart_->text())) return QStringLiteral("시작값은 숫자여야 합니다.");
    }
    if (optField_->isChecked()) {
        const QString name = cboField_->currentText();
        if (name.isEmpty()) return QStringLiteral("값을 가져올 필드를 고르십시오.");
        // A brace inside the name would end the field code early, and setContent could not read it
        // back: its pattern allows no } before the last character.
        if (name.contains(u'}')) return QStringLiteral("필드 이름에는 }를 쓸 수 없습니다.");
    }
    return {};
}

// Reports the first problem found: the source's own faults come first, then a trial encoding with
// the chosen symbology. Both refresh and cmdOk_Click use it, so the line under the preview and the
// OK message agree.
QString frmBarcode::fault() const {
    if (const QString source = sourceFault(); !source.isEmpty()) return source;
    const BarcodeSettings chosen = settings();
    // A field's value is only known per record: the print run checks it then.
    const BarcodeValue value = barcodeValue(chosen.content, RenderData{});
    if (value.standIn) return {};
    const SymbologyInfo* symbology = symbologyInfo(chosen.symbology);
    if (symbology == nullptr) return {};
    return encodeBarcode(*symbology, chosen.checkDigit, chosen.showText, value.text, 0).fault;
}

// Enables the controls that matter for the chosen symbology and source, then updates the preview
// and the fault line. The order counts: settings reads whether chkCheckDigit_ is enabled, so that
// state must be set before settings and fault are called below.
void frmBarcode::refresh() {
    const SymbologyInfo* symbology = symbologyInfo(settings().symbology);
    chkCheckDigit_->setEnabled(symbology != nullptr && symbology->check == CheckDigit::Optional);
    chkShowText_->setEnabled(symbology != nullptr && symbology->hasText);
    const bool serial = optSerial_->isChecked();
    txtValue_->setEnabled(optTyped_->isChecked());
    for (QWidget* control :
         std::initializer_list<QWidget*>{txtPrefix_, txtStart_, txtSuffix_, udStep_, udWidth_, chkZeroFill_})
        control->setEnabled(serial);
    cboField_->setEnabled(optField_->isChecked());
    picPreview_->setSettings(settings());
    lblFault_->setText(fault());
}

// Serves as the OK handler in place of a plain accept: with a fault the dialog stays open and the
// input is kept.
void frmBarcode::cmdOk_Click() {
    const QString why = fault();
    if (!why.isEmpty()) {
        prompter_.message(why, tamion::MsgIcon::Warning, Title);
        return;
    }
    accept();
}

std::optional<BarcodeSettings> wlGetBarcode(const BarcodeSettings& initial, const QStringList& fieldNames,
                                            tamion::Prompter& prompter, QWidget* parent) {
    frmBarcode dialog(initial, fieldNames, prompter, parent);
    // Closing the window or pressing Esc also ends exec without Accepted, so both count as
    // cancelling.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.settings();
}

} // namespace drenvik
