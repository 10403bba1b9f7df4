/*
 * Draws a barcode preview by building a temporary barcode object as large as the widget and
 * passing it to the label renderer. Each paint starts from the stored settings, so setSettings
 * only has to keep new ones and ask for a repaint.
 */
#include "editor/BarcodePreview.h"

#include "render/BarcodeDraw.h"

#include <QPainter>

namespace drenvik {

namespace {
constexpr int Margin = 4;
constexpr float ScreenTwipsPerPixel = 15;
} // namespace

BarcodePreview::BarcodePreview(QWidget* parent) : QWidget(parent) {
    setMinimumSize(sizeHint());
}

void BarcodePreview::setSettings(const BarcodeSettings& settings) {
    if (settings == settings_) return;
    settings_ = settings;
    update();
}

void BarcodePreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    DesignObject object;
    object.Type = otBarcode;
    // Object sizes are in twips: a widget 320 pixels wide gives (320 - 8) * 15 = 4680, matching
    // the pixel box from 4 to 316 below.
    object.Width = float(width() - 2 * Margin) * ScreenTwipsPerPixel;
    object.Height = float(height() - 2 * Margin) * ScreenTwipsPerPixel;
    applyBarcodeSettings(object, settings_);
    RenderTarget target;
    target.painter = &painter;
    target.PixelTwipsX = target.PixelTwipsY = ScreenTwipsPerPixel;
    const ObjectBox box{Margin, Margin, width() - Margin, height() - Margin};
    drawBarcodeObject(target, object, RenderData{}, box);
}

} // namespace drenvik
