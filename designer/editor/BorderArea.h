#pragma once

#include <QFrame>

namespace drenvik {

// picBorder: the grey area around the label, with a sunken edge. A press outside the canvas is reported.
class BorderArea : public QFrame {
    Q_OBJECT
public:
    explicit BorderArea(QWidget* parent = nullptr);

signals:
    void pressedBesideLabel();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace drenvik
