#pragma once

#include "render/BarcodeSymbology.h"

#include <QWidget>

namespace drenvik {

// The barcode dialog's preview: the settings drawn by the label renderer, as the canvas would show them.
class BarcodePreview : public QWidget {
    Q_OBJECT
public:
    explicit BarcodePreview(QWidget* parent = nullptr);
    void setSettings(const BarcodeSettings& settings);
    const BarcodeSettings& settings() const { return settings_; }
    QSize sizeHint() const override { return {320, 160}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BarcodeSettings settings_;
};

} // namespace drenvik
