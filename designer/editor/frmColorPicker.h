#pragma once

// The drop-down colour palette: forty swatches, the colour it was opened with, and "사용자 정의 색" through
// the system colour dialog. Esc or a click elsewhere closes it with the colour it was opened with.

#include "document/Model.h"

#include <QDialog>
#include <array>

class QPushButton;

namespace drenvik {

class ColorSwatch;

class frmColorPicker : public QDialog {
    Q_OBJECT
public:
    explicit frmColorPicker(Rgb vColor, QWidget* parent = nullptr);

    // The colour chosen, or the colour opened with.
    Rgb chosen() const { return chosen_; }

    ColorSwatch* swatch(int index) const { return swatches_[index]; }
    ColorSwatch* lblCColor() const { return lblCColor_; }
    QPushButton* cmdCustom() const { return cmdCustom_; }
    // The white frame behind the marked swatch; hidden when no swatch holds the colour.
    QWidget* marker() const { return marker_; }

protected:
    bool event(QEvent* event) override;

private:
    void choose(Rgb color);
    void markSwatch(int index);
    void cmdCustom_Click();

    Rgb vColor_;
    Rgb chosen_;
    std::array<ColorSwatch*, 40> swatches_{};
    ColorSwatch* lblCColor_;
    QPushButton* cmdCustom_;
    QWidget* marker_;
    bool customOpen_ = false;
};

// Shows the palette with its top-left corner at a screen position; the colour chosen, or vColor.
Rgb GetColor(Rgb vColor, QPoint screenTopLeft, QWidget* parent = nullptr);

} // namespace drenvik
