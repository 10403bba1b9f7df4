/*
 * Shows one picture as a frameless window and turns clicks on its hot spots into calls of the
 * callbacks handed to the constructor. Each hot spot child passes its index to imgClick, which
 * picks the callback or closes the window. A left press that reaches the window itself starts a
 * move, run by the window system where it agrees and otherwise by hand through dragOffset_. The
 * first show centres the window and ends the splash; later shows leave its position alone.
 */
#include "document/ui/frmChoice.h"

#include "document/session/BusyCursor.h"
#include "document/session/ProgramSettings.h"
#include "document/ui/HotSpot.h"
#include "document/ui/LauncherLayout.h"
#include "document/ui/WindowPicture.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace drenvik {

frmChoice::frmChoice(LauncherActions actions, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), actions_(std::move(actions)),
      picture_(windowPicture(QStringLiteral("launcher"), devicePixelRatio())) {
    setObjectName(QStringLiteral("frmChoice"));
    setWindowTitle(QStringLiteral("Drenvik"));
    // Closing only hides the window, so the object outlives close() and its owner still has to
    // delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(picture_.deviceIndependentSize().toSize());
    const auto& spots = launcherHotSpots();
    // The position in this list is the index that imgClick switches on, so its order has to match
    // the spot constants.
    for (int i = 0; i < spots.size(); ++i) {
        auto* spot = new HotSpot(i, spots[i], this);
        connect(spot, &HotSpot::clicked, this, &frmChoice::imgClick);
    }
}

void frmChoice::imgClick(int index) {
    BusyCursor busy;
    // Calling an empty std::function throws, so a callback left unset makes its hot spot do
    // nothing.
    auto run = [](const std::function<void()>& action) {
        if (action) action();
    };
    auto visit = [this](const QString& address) {
        if (actions_.openUrl) actions_.openUrl(address);
    };
    switch (index) {
    case spotPostalGuide:
        run(actions_.openPostalGuide);
        break;
    case spotPostalFinder:
        run(actions_.openPostalFinder);
        break;
    case spotDesigner:
        run(actions_.openDesigner);
        close();
        break;
    case spotPostalWebSite:
        visit(postalServiceUrl());
        break;
    case spotProductWebSite:
        visit(productUrl());
        break;
    case spotShopWebSite:
        visit(shopUrl());
        break;
    case spotClose:
        close();
        break;
    default:
        break;
    }
}

void frmChoice::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, picture_);
}

// A press outside the hot spots drags the window, as a press on a caption bar would.
void frmChoice::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Where the system takes over the move, dragOffset_ stays empty and mouseMoveEvent does
    // nothing.
    if (windowHandle() && windowHandle()->startSystemMove()) return;
    // The pointer's distance from the window's corner: a press at (500, 300) on a window at (400,
    // 250) keeps (100, 50), and a move to (520, 310) then puts the window at (420, 260).
    dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void frmChoice::mouseMoveEvent(QMouseEvent* event) {
    if (dragOffset_ && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - *dragOffset_);
}

void frmChoice::mouseReleaseEvent(QMouseEvent*) {
    dragOffset_.reset();
}

void frmChoice::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the window is shown again, so the flag limits the steps
    // below to the first.
    if (loaded_) return;
    loaded_ = true;
    centreOnScreen();
    if (actions_.closeSplash) actions_.closeSplash();
}

void frmChoice::centreOnScreen() {
    if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
}

} // namespace drenvik
