#pragma once

// The sheet map picture (picLabel): the current stock's page with its cells; a click picks the start
// position.

#include "core/PrintPlan.h"
#include "print/SheetMap.h"

#include <QWidget>

namespace kestal {

class SheetMapView : public QWidget {
    Q_OBJECT

public:
    explicit SheetMapView(QWidget* parent = nullptr);

    void showStock(const TemplateStock& stock, int startPos, PrintOrder order);
    double twipsPerPixel() const;
    tamion::print::SheetMapSurface surface() const;

signals:
    void startChosen(int startPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TemplateStock stock_;
    bool hasStock_ = false;
    int startPos_ = 1;
    PrintOrder order_ = PrintOrder::Across;
};

} // namespace kestal
