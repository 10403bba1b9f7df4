#pragma once

#include <QWidget>

class QLabel;

namespace drenvik {

// The splash window: the program's picture and one status line. A click, Enter or Esc closes it.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);
    ~frmSplash() override;

    // Shows a start-up step in lblStatus at once.
    void wlSplashStatus(const QString& text);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void restorePointer();

    QLabel* lblStatus_;
    bool pointerBusy_ = false;
};

} // namespace drenvik
