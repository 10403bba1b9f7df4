#pragma once

#include <QWidget>

namespace drenvik {

// shpShadow: a black rectangle, rounded rectangle or disc behind the canvas.
class ShadowShape : public QWidget {
    Q_OBJECT
public:
    explicit ShadowShape(QWidget* parent = nullptr);
    void setShape(int stockShape, double cornerPixels);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int shape_ = 0;
    double corner_ = 0;
};

} // namespace drenvik
