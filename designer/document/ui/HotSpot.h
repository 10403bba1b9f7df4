#pragma once

#include <QWidget>

namespace drenvik {

// An invisible clickable area over a window's picture, with the hand pointer.
class HotSpot : public QWidget {
    Q_OBJECT
public:
    HotSpot(int index, const QRect& area, QWidget* parent);
    int index() const { return index_; }

signals:
    void clicked(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int index_;
    bool pressed_ = false;
};

} // namespace drenvik
