/*
 * Two bands that show the settings of a shape or picture object and report what the user changes.
 * Neither touches the object itself: an edit leaves as the signal `changed`, carrying a function
 * that sets one field and a flag that is true for a finished edit and false for one still being
 * typed. showObject works the other way and holds updating_ while it fills the controls, so its
 * own changes do not come back as edits. ShapeBand also remembers the object's kind, which decides
 * how the style and fill controls are read.
 */
#include "editor/ShapeBand.h"

#include "editor/ColorSwatch.h"
#include "editor/ShapeStyles.h"
#include "prompt/Prompter.h"
#include "render/PictureDraw.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <cmath>

namespace drenvik {

namespace {

// The fixed size keeps the swatch small in the row; its colour is a placeholder until showObject
// sets the real one. The parent owns it.
ColorSwatch* bandSwatch(const QString& name, QWidget* parent) {
    auto* swatch = new ColorSwatch(0, parent);
    swatch->setObjectName(name);
    swatch->setFixedSize(22, 16);
    return swatch;
}

} // namespace

ShapeBand::ShapeBand(QWidget* parent)
    : QFrame(parent), cboShapeStyle_(new QComboBox(this)),
      chkShpFil_(new QCheckBox(QStringLiteral("채우기색"), this)), cboLineWidth_(new QComboBox(this)),
      lblColor1_(bandSwatch(QStringLiteral("lblColor1"), this)),
      lblColor2_(bandSwatch(QStringLiteral("lblColor2"), this)),
      lblRoundRadius_(new QLabel(QStringLiteral("지름비율"), this)), txtRoundRadius_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("fraShape"));
    cboShapeStyle_->setObjectName(QStringLiteral("cboShapeStyle"));
    chkShpFil_->setObjectName(QStringLiteral("chkShpFil"));
    cboLineWidth_->setObjectName(QStringLiteral("cboLineWidth"));
    cboLineWidth_->setToolTip(QStringLiteral("선굵기"));
    lblColor1_->setToolTip(QStringLiteral("테두리색"));
    lblColor2_->setToolTip(QStringLiteral("채우기색"));
    // The widths run from 1 without gaps, so width and index differ by one; the handler below and
    // showObject both count on that.
    for (int width = 1; width <= 10; ++width)
        cboLineWidth_->addItem(QString::number(width));
    txtRoundRadius_->setObjectName(QStringLiteral("txtRoundRadius"));
    txtRoundRadius_->setMaximumWidth(40);
    // The filter lets the band see Enter and the loss of focus without a subclass of the line
    // edit.
    txtRoundRadius_->installEventFilter(this);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2); // the band shares its row with the caption and the position
    row->addWidget(cboShapeStyle_);
    row->addWidget(cboLineWidth_);
    row->addWidget(lblColor1_);
    row->addWidget(chkShpFil_);
    row->addWidget(lblColor2_);
    row->addWidget(lblRoundRadius_);
    row->addWidget(txtRoundRadius_);

    // activated and clicked come from the user's actions, not from setCurrentIndex or setChecked.
    connect(cboShapeStyle_, &QComboBox::activated, this, &ShapeBand::styleChanged);
    connect(chkShpFil_, &QCheckBox::clicked, this, &ShapeBand::styleChanged);
    connect(cboLineWidth_, &QComboBox::activated, this, [this](int index) {
        if (updating_) return;
        emit changed([width = float(index + 1)](DesignObject& o) { o.Tag2 = width; }, true);
    });
    connect(lblColor1_, &ColorSwatch::clicked, this, [this] {
        // The colour is captured by value, so the function stays valid after this handler has
        // returned.
        const Rgb colour = pickColorBelow(lblColor1_);
        emit changed([colour](DesignObject& o) { o.ColorF = colour; }, true);
    });
    connect(lblColor2_, &ColorSwatch::clicked, this, [this] {
        const Rgb colour = pickColorBelow(lblColor2_);
        emit changed([colour](DesignObject& o) { o.ColorB = colour; }, true);
    });
    // A valid percent shows at once, without a snapshot; Enter or leaving the box confirms it.
    connect(txtRoundRadius_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // An empty result means the text is not usable yet, so the object keeps its last percent
        // while the user goes on typing.
        const QString percent = cornerPercentWhileTyping(text);
        if (!updating_ && !percent.isEmpty())
            emit changed([percent](DesignObject& o) { o.Cont = percent; }, false);
    });
}

void ShapeBand::showObject(const DesignObject& object) {
    const QScopedValueRollback following(updating_, true); // what the band shows is no user change
    // The style list depends on the kind alone, so it is refilled only when the kind changes. This
    // must happen before the index is set below, since clear() drops the selection.
    if (object.Type != kind_) {
        kind_ = object.Type;
        cboShapeStyle_->clear();
        cboShapeStyle_->addItems(shapeBandStyles(kind_));
    }
    const bool closed = isClosedShape(kind_);
    lblRoundRadius_->setVisible(kind_ == otRoundRect);
    txtRoundRadius_->setVisible(kind_ == otRoundRect);
    if (kind_ == otRoundRect) {
        txtRoundRadius_->setText(object.Cont);
        // Remembered so that leaving the box with this text unchanged does not count as an edit.
        confirmedPercent_ = object.Cont;
    }
    // A closed shape packs two settings into Tag: the remainder by 2 is the style and a value
    // above 1 means filled. Tag 3 shows style 1 with the fill checked, Tag 1 the same style
    // without it. For other kinds Tag is the style index itself.
    cboShapeStyle_->setCurrentIndex(closed ? object.Tag % 2 : object.Tag);
    chkShpFil_->setVisible(closed);
    chkShpFil_->setChecked(closed && object.Tag > 1);
    lblColor2_->setVisible(closed);
    // Rounded and held to the list: 2.6 shows as 3 at index 2, and 0 shows as 1 at index 0. The
    // object's own width is not altered.
    cboLineWidth_->setCurrentIndex(std::clamp(int(std::lround(object.Tag2)), 1, 10) - 1);
    lblColor1_->setColor(object.ColorF);
    lblColor2_->setColor(object.ColorB);
}

void ShapeBand::styleChanged() {
    if (updating_) return;
    // Style and fill share one Tag, so a change to either control reads both and sends the
    // combined value.
    const qint16 tag = shapeTagFromBand(kind_, cboShapeStyle_->currentIndex(), chkShpFil_->isChecked());
    emit changed([tag](DesignObject& o) { o.Tag = tag; }, true);
}

void ShapeBand::confirmCornerPercent() {
    // The percent box belongs to rounded rectangles; for another kind its text must not be written
    // into Cont.
    if (updating_ || kind_ != otRoundRect) return;
    const QString text = txtRoundRadius_->text();
    if (const QString fault = cornerPercentFault(text); !fault.isEmpty()) {
        if (prompter_) prompter_->message(fault, tamion::MsgIcon::Warning, CornerPercentTitle);
        txtRoundRadius_->setText(DefaultCornerPercent);
        confirmedPercent_ = DefaultCornerPercent;
        return;
    }
    const QString percent = cornerPercentWhileTyping(text);
    // The text as typed is remembered, not the percent made from it, because eventFilter compares
    // it with the box's text.
    confirmedPercent_ = text;
    emit changed([percent](DesignObject& o) { o.Cont = percent; }, true);
}

bool ShapeBand::eventFilter(QObject* watched, QEvent* event) {
    // While the box is hidden its events do not confirm anything.
    if (watched == txtRoundRadius_ && txtRoundRadius_->isVisible()) {
        // Text that was already confirmed, by Enter for example, is not sent a second time. The
        // event then goes on to the line edit, which needs it for its own focus handling.
        if (event->type() == QEvent::FocusOut && txtRoundRadius_->text() != confirmedPercent_)
            confirmCornerPercent();
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                confirmCornerPercent();
                // Enter ends here, so neither the line edit nor a parent acts on it.
                return true;
            }
        }
    }
    return QFrame::eventFilter(watched, event);
}

PictureBand::PictureBand(QWidget* parent)
    : QFrame(parent), cboPicAttrib_(new QComboBox(this)),
      cmdTbGetPic_(new QPushButton(QStringLiteral("그림 가져오기..."), this)) {
    setObjectName(QStringLiteral("fraPicture"));
    cboPicAttrib_->setObjectName(QStringLiteral("cboPicAttrib"));
    // The order of the names is the fit mode: the chosen index is stored as Tag without
    // translation.
    cboPicAttrib_->addItems(pictureFitNames());
    cmdTbGetPic_->setObjectName(QStringLiteral("cmdTbGetPic"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(cboPicAttrib_);
    row->addWidget(cmdTbGetPic_);
    // A choice sets the fit mode alone, which also ends a design-only picture.
    connect(cboPicAttrib_, &QComboBox::activated, this, [this](int index) {
        if (!updating_) emit changed([index](DesignObject& o) { o.Tag = qint16(index); }, true);
    });
    connect(cmdTbGetPic_, &QPushButton::clicked, this, &PictureBand::choosePicture);
}

void PictureBand::showObject(const DesignObject& object) {
    const QScopedValueRollback following(updating_, true); // what the band shows is no user change
    // A mode outside 0 to 2 shows as the nearest entry; the object itself stays as it is.
    cboPicAttrib_->setCurrentIndex(std::clamp(pictureFitMode(object), 0, 2));
}

} // namespace drenvik
