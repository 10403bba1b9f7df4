#pragma once

// The launcher: a borderless picture with seven hot spots, dragged by any other place.

#include <QPixmap>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <optional>

namespace drenvik {

struct LauncherActions {
    std::function<void()> openPostalGuide;       // hot spot 0
    std::function<void()> openPostalFinder;      // hot spot 1
    std::function<void()> openDesigner;          // hot spot 2, then the launcher closes
    std::function<void(const QString&)> openUrl; // hot spots 3 to 5 with the address settings
    std::function<void()> closeSplash;           // run once when the launcher loads
};

class frmChoice : public QWidget {
    Q_OBJECT
public:
    explicit frmChoice(LauncherActions actions, QWidget* parent = nullptr);

    // What a click on hot spot `index` does (the hot spots call it).
    void imgClick(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void centreOnScreen();

    LauncherActions actions_;
    QPixmap picture_;
    std::optional<QPoint> dragOffset_; // set while the window is dragged by hand
    bool loaded_ = false;
};

} // namespace drenvik
