#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace drenvik {

// The hourglass pointer for the life of the object (nothing without a GUI application).
class BusyCursor {
public:
    BusyCursor() : active_(qGuiApp != nullptr) {
        if (active_) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~BusyCursor() {
        if (active_) QGuiApplication::restoreOverrideCursor();
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool active_;
};

} // namespace drenvik
