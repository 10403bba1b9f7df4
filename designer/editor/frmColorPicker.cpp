/*
 * Shows a frameless palette of colour swatches and returns one colour. A click on a swatch, on the
 * current colour or a confirmed custom colour all end in choose, which stores the colour and
 * closes the dialog. chosen_ starts as the opening colour, so each way of closing without a choice
 * returns that colour with no special handling.
 */
#include "editor/frmColorPicker.h"

#include "document/ui/Twips.h"
#include "editor/ColorPalette.h"
#include "editor/ColorSwatch.h"
#include "render/RgbColor.h"

#include <QColorDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace drenvik {

namespace {

// Swatches of 180 twips repeat every 270, which leaves gaps of 90. The marker is one pitch wide,
// so an inset of (270 - 180) / 2 = 45 centres it around its swatch.
constexpr int SwatchTwips = 180;
constexpr int PitchTwips = 270;
constexpr int OriginTwips = 90;
constexpr int MarkerInsetTwips = 45;

} // namespace

frmColorPicker::frmColorPicker(Rgb vColor, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint), vColor_(vColor), chosen_(vColor),
      lblCColor_(new ColorSwatch(vColor, this)),
      cmdCustom_(new QPushButton(QStringLiteral("사용자 정의 색"), this)), marker_(new QFrame(this)) {
    setObjectName(QStringLiteral("frmColorPicker"));
    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* grid = new QWidget(frame);
    // The last column adds only a swatch, not a full pitch, so the margins on both sides stay
    // equal.
    const int gridWidth = screenPixels(2 * OriginTwips + (PaletteColumns - 1) * PitchTwips + SwatchTwips);
    const int gridHeight = screenPixels(2 * OriginTwips + (PaletteRows - 1) * PitchTwips + SwatchTwips);
    grid->setFixedSize(gridWidth, gridHeight);

    // Made first, so it lies behind the swatches.
    marker_->setParent(grid);
    marker_->setObjectName(QStringLiteral("shpMarker"));
    marker_->setStyleSheet(QStringLiteral("background: white; border: 1px solid gray;"));
    marker_->setFixedSize(screenPixels(PitchTwips), screenPixels(PitchTwips));
    // swatches_ has forty places, so PaletteColors must not grow beyond that without it. The
    // remainder of i gives the column and the quotient the row.
    for (int i = 0; i < int(PaletteColors.size()); ++i) {
        auto* swatch = new ColorSwatch(PaletteColors[i], grid);
        swatch->setObjectName(QStringLiteral("lblColor%1").arg(i));
        swatch->setGeometry(screenRect(OriginTwips + PitchTwips * (i % PaletteColumns),
                                       OriginTwips + PitchTwips * (i / PaletteColumns), SwatchTwips,
                                       SwatchTwips));
        connect(swatch, &ColorSwatch::hovered, this, [this, i] { markSwatch(i); });
        connect(swatch, &ColorSwatch::clicked, this, [this, swatch] { choose(swatch->color()); });
        swatches_[i] = swatch;
    }
    // Only an exact match is marked; a custom colour starts with no marker until the mouse enters
    // a swatch.
    const auto* marked = std::find(PaletteColors.begin(), PaletteColors.end(), vColor);
    if (marked == PaletteColors.end())
        marker_->hide();
    else
        markSwatch(int(marked - PaletteColors.begin()));

    lblCColor_->setObjectName(QStringLiteral("lblCColor"));
    lblCColor_->setFixedSize(screenPixels(SwatchTwips), screenPixels(SwatchTwips));
    connect(lblCColor_, &ColorSwatch::clicked, this, [this] { choose(vColor_); });
    cmdCustom_->setObjectName(QStringLiteral("cmdCustom"));
    connect(cmdCustom_, &QPushButton::clicked, this, &frmColorPicker::cmdCustom_Click);

    auto* current = new QHBoxLayout;
    current->addWidget(new QLabel(QStringLiteral("현재 지정색 : "), frame));
    current->addWidget(lblCColor_);
    current->addStretch(1);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(2, 2, 2, 4);
    column->setSpacing(2);
    column->addWidget(grid);
    column->addLayout(current);
    column->addWidget(cmdCustom_);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
}

// Moves the marker behind a swatch. Both are children of the grid, so the swatch's position can be
// used without mapping.
void frmColorPicker::markSwatch(int index) {
    const QPoint at =
        swatches_[index]->pos() - QPoint(screenPixels(MarkerInsetTwips), screenPixels(MarkerInsetTwips));
    marker_->move(at);
    marker_->show();
}

void frmColorPicker::choose(Rgb color) {
    chosen_ = color;
    accept();
}

void frmColorPicker::cmdCustom_Click() {
    QColorDialog dialog(Qt::black, this);
    dialog.setObjectName(QStringLiteral("customColorDialog"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    // The colour dialog takes the activation from the palette. Without this flag, event would
    // reject the palette while the colour dialog is still running.
    customOpen_ = true;
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    customOpen_ = false;
    // After a cancel the palette stays open and takes the activation back, so that a later click
    // elsewhere can deactivate and close it.
    if (confirmed)
        choose(rgbFromColor(dialog.selectedColor()));
    else
        activateWindow();
}

bool frmColorPicker::event(QEvent* event) {
    // A click elsewhere takes the activation away: the palette closes as Esc would.
    if (event->type() == QEvent::WindowDeactivate && !customOpen_ && isVisible()) reject();
    return QDialog::event(event);
}

// The result of exec is not needed, since chosen() is valid after accept and reject alike. The
// size is settled before the palette is moved and shown.
Rgb GetColor(Rgb vColor, QPoint screenTopLeft, QWidget* parent) {
    frmColorPicker palette(vColor, parent);
    palette.adjustSize();
    palette.move(screenTopLeft);
    palette.exec();
    return palette.chosen();
}

} // namespace drenvik
