/*
 * Edits the look of a rectangle, rounded rectangle, oval or line in a modal dialog.
 * shapeProperties and applyShapeProperties carry the values between a design object and a plain
 * struct, and wlProperty runs the dialog on that struct without touching the object. The shape
 * kind decides which controls are shown and which values are read back. What the dialog doesn't
 * offer for a kind is returned from initial_ as it came in.
 */
#include "editor/frmPropLine.h"

#include "editor/ColorSwatch.h"
#include "editor/DialogButtons.h"
#include "editor/ShapeStyles.h"
#include "prompt/Prompter.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

namespace drenvik {

namespace {

// The position of a name is the stored lineStyle number, so the order must not change.
const QStringList LineStyleNames{QStringLiteral("선"),        QStringLiteral("대시"),
                                 QStringLiteral("점"),        QStringLiteral("일중 점선"),
                                 QStringLiteral("이중 점선"), QStringLiteral("투명")};

// Spaces around the number are allowed; an empty text is not a number.
bool isNumber(const QString& text) {
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

// The values fill the struct by position, so their order must follow the declaration order of
// ShapeProperties.
ShapeProperties shapeProperties(const DesignObject& object) {
    return {object.Tag, object.Tag2, object.Tag3, object.ColorF, object.ColorB, object.Cont};
}

void applyShapeProperties(DesignObject& object, const ShapeProperties& properties) {
    object.Tag = properties.style;
    object.Tag2 = properties.lineWidth;
    object.Tag3 = properties.lineStyle;
    object.ColorF = properties.lineColor;
    object.ColorB = properties.fillColor;
    // For other kinds Cont is left alone, so whatever they keep there survives.
    if (object.Type == otRoundRect) object.Cont = properties.roundRadius;
}

frmPropLine::frmPropLine(qint16 kind, const ShapeProperties& properties, tamion::Prompter& prompter,
                         QWidget* parent)
    : QDialog(parent), prompter_(prompter), kind_(kind), initial_(properties), cboStyle_(new QComboBox(this)),
      cboLineWidth_(new QComboBox(this)), cboLineStyle_(new QComboBox(this)),
      txtRoundRadius_(new QLineEdit(this)), lblColor_{new ColorSwatch(properties.lineColor, this),
                                                      new ColorSwatch(properties.fillColor, this)},
      lblFill_(new QLabel(QStringLiteral("채우기 색"), this)) {
    setObjectName(QStringLiteral("frmPropLine"));
    setWindowTitle(QStringLiteral("속성"));
    cboStyle_->setObjectName(QStringLiteral("cboStyle"));
    cboLineWidth_->setObjectName(QStringLiteral("cboLineWidth"));
    cboLineStyle_->setObjectName(QStringLiteral("cboLineStyle"));
    txtRoundRadius_->setObjectName(QStringLiteral("txtRoundRadius"));
    lblColor_[0]->setObjectName(QStringLiteral("lblColor0"));
    lblColor_[1]->setObjectName(QStringLiteral("lblColor1"));

    cboStyle_->addItems(shapeDialogStyles(kind));
    // A stored style outside the list for this kind is pulled to its nearest end.
    cboStyle_->setCurrentIndex(std::clamp(int(properties.style), 0, cboStyle_->count() - 1));
    for (int width = 1; width <= 10; ++width)
        cboLineWidth_->addItem(QString::number(width));
    // Widths are whole numbers from 1 to 10, one row each: 2.6 rounds to 3 and selects row 2, 0
    // becomes 1, and 14 becomes 10.
    cboLineWidth_->setCurrentIndex(std::clamp(int(std::lround(properties.lineWidth)), 1, 10) - 1);
    // The pen style is kept as it is: the list is filled for closed shapes but not shown.
    if (isClosedShape(kind)) {
        cboLineStyle_->addItems(LineStyleNames);
        cboLineStyle_->setCurrentIndex(
            std::clamp(int(properties.lineStyle), 0, int(LineStyleNames.size()) - 1));
    }
    // The combo box is in no layout, so unless hidden it would lie over the other controls at the
    // dialog's corner.
    cboLineStyle_->hide();
    // A missing or unreadable percent is replaced by the default, so the box opens with a number.
    txtRoundRadius_->setText(isNumber(properties.roundRadius) ? properties.roundRadius.trimmed()
                                                              : DefaultCornerPercent);

    auto* shape = new QGroupBox(this);
    auto* left = new QGridLayout(shape);
    left->addWidget(new QLabel(QStringLiteral("모양"), shape), 0, 0);
    left->addWidget(cboStyle_, 0, 1, 1, 2);
    left->addWidget(new QLabel(QStringLiteral("선굵기"), shape), 1, 0);
    left->addWidget(cboLineWidth_, 1, 1);
    if (kind == otRoundRect) {
        left->addWidget(new QLabel(QStringLiteral("지름 비율"), shape), 2, 0);
        left->addWidget(txtRoundRadius_, 2, 1);
        left->addWidget(new QLabel(QStringLiteral("%"), shape), 2, 2);
    } else {
        // Like the line style list it has no place in the layout for these kinds and must not be
        // visible.
        txtRoundRadius_->hide();
    }
    auto* colours = new QGroupBox(this);
    auto* right = new QGridLayout(colours);
    right->addWidget(new QLabel(QStringLiteral("테두리색"), colours), 0, 0);
    right->addWidget(lblColor_[0], 0, 1);
    right->addWidget(lblFill_, 1, 0);
    right->addWidget(lblColor_[1], 1, 1);
    for (ColorSwatch* swatch : lblColor_) {
        swatch->setFixedSize(36, 18);
        // The pointer is captured by value, because the loop variable is gone by the time of a
        // click.
        connect(swatch, &ColorSwatch::clicked, this, [swatch] { pickColorBelow(swatch); });
    }
    // The style was selected before the signal is connected below, so the first state has to be
    // set by hand.
    showFillSwatch();
    connect(cboStyle_, &QComboBox::currentIndexChanged, this, &frmPropLine::showFillSwatch);

    QDialogButtonBox* buttons = okCancelButtons(this, QStringLiteral("확인(&O)"), QStringLiteral("취소(&C)"),
                                                [this] { cmdOk_Click(); });

    auto* frames = new QHBoxLayout;
    frames->addWidget(shape, 0, Qt::AlignTop);
    frames->addWidget(colours, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout(this);
    column->addLayout(frames);
    column->addWidget(buttons);
}

// Whether a style fills is read from its caption, so the text "(채우기)" in the style names matters
// to the logic. The swatch disappears for an unfilled style while its label is only greyed; the
// colour stays in the swatch and comes back with a filled style.
void frmPropLine::showFillSwatch() {
    const bool filled = kind_ != otLine && cboStyle_->currentText().contains(QStringLiteral("(채우기)"));
    lblColor_[1]->setVisible(filled);
    lblFill_->setEnabled(filled);
}

ShapeProperties frmPropLine::properties() const {
    // Starting from the initial values preserves the corner text of shapes without round corners
    // and the line style of open ones.
    ShapeProperties chosen = initial_;
    chosen.style = qint16(cboStyle_->currentIndex());
    // Row 0 is width 1, the reverse of the constructor's step.
    chosen.lineWidth = float(cboLineWidth_->currentIndex() + 1);
    // The list is hidden, so this returns the value it was filled with, as a whole number within
    // the range of the names.
    if (isClosedShape(kind_)) chosen.lineStyle = float(cboLineStyle_->currentIndex());
    chosen.lineColor = lblColor_[0]->color();
    chosen.fillColor = lblColor_[1]->color();
    // Rounded to a whole percent: "12.6" is returned as "13". Text that is no number would turn
    // into 0, which is why cmdOk_Click checks the box first.
    if (kind_ == otRoundRect)
        chosen.roundRadius = QString::number(std::lround(txtRoundRadius_->text().trimmed().toDouble()));
    return chosen;
}

void frmPropLine::cmdOk_Click() {
    if (kind_ == otRoundRect) {
        // An empty fault means the text is acceptable. Otherwise the message is shown, the box
        // goes back to the default, and the dialog stays open for another try.
        if (const QString fault = cornerPercentFault(txtRoundRadius_->text()); !fault.isEmpty()) {
            prompter_.message(fault, tamion::MsgIcon::Warning, CornerPercentTitle);
            txtRoundRadius_->setText(DefaultCornerPercent);
            return;
        }
    }
    accept();
}

bool wlProperty(qint16 kind, ShapeProperties& properties, tamion::Prompter& prompter, QWidget* parent) {
    frmPropLine dialog(kind, properties, prompter, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Reached only after OK, so a cancel leaves the caller's values as they were.
    properties = dialog.properties();
    return true;
}

} // namespace drenvik
