/*
 * Shows a start-up picture with a status line, above other windows and centred on its screen.
 * Showing the window sets the application's wait cursor, and hiding or destroying it takes that
 * cursor away again, with pointerBusy_ pairing the two.
 */
#include "document/ui/frmSplash.h"

#include "document/ui/WindowPicture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

namespace drenvik {

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("타미온"));
    auto* picture = new QLabel(this);
    picture->setPixmap(windowPicture(QStringLiteral("splash"), devicePixelRatio()));
    lblStatus_ = new QLabel(this);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    lblStatus_->setContentsMargins(10, 4, 10, 6);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(picture);
    layout->addWidget(lblStatus_);
    adjustSize();
    // The size is fixed while the status line is still empty, so a long text set later does not
    // widen the window.
    setFixedSize(sizeHint());
}

frmSplash::~frmSplash() {
    // A hide that happens in the base class destructor no longer reaches this class's hideEvent,
    // so the cursor is given back here.
    restorePointer();
}

void frmSplash::wlSplashStatus(const QString& text) {
    lblStatus_->setText(text);
    // repaint draws at once, while update would wait for the event loop, which may not run during
    // start-up work.
    if (isVisible()) lblStatus_->repaint();
}

void frmSplash::mousePressEvent(QMouseEvent*) {
    close();
}

void frmSplash::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

void frmSplash::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
    // Qt stacks override cursors, and each one set needs its own restore; the flag prevents a
    // second one when show events repeat.
    if (!pointerBusy_) {
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        pointerBusy_ = true;
    }
}

void frmSplash::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    restorePointer();
}

void frmSplash::restorePointer() {
    if (pointerBusy_) {
        QApplication::restoreOverrideCursor();
        pointerBusy_ = false;
    }
}

} // namespace drenvik
