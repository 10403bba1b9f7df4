#pragma once

#include "stock/SheetMap.h"

#include <QWidget>

namespace drenvik {

// A picture box showing a stock's sheet map. When clickable, a click picks the start position.
class SheetMapView : public QWidget {
    Q_OBJECT
public:
    explicit SheetMapView(QWidget* parent = nullptr);

    void setStock(const LabelStock& stock, int startPos = 1);
    const LabelStock& stock() const { return stock_; }
    int startPos() const { return stock_.StartPos; }
    void setStartPos(int startPos);
    void setOrder(tamion::print::PrintOrder order);
    void setClickable(bool clickable) { clickable_ = clickable; }

    // The picture as wlDrawSheetMap sees it: this widget's pixels and the screen's twips per pixel.
    tamion::print::SheetMapSurface surface() const;

    QSize sizeHint() const override { return {220, 300}; }

signals:
    void startPosChanged(int startPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    LabelStock stock_;
    tamion::print::PrintOrder order_ = tamion::print::PrintOrder::Across;
    bool clickable_ = false;
};

} // namespace drenvik
