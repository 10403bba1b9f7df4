/*
 * Queues callbacks and runs them in order, one per timer shot. post() arms the timer, and
 * runNext() takes the front request or, while a modal dialog or popup is open, tries again later.
 */
#include "editor/DeferredRequests.h"

#include <QApplication>

namespace drenvik {

namespace {

constexpr int DialogCheckMs = 200; // how often an open dialog is looked at again

} // namespace

DeferredRequests::DeferredRequests(QObject* parent) : QObject(parent) {
    next_.setSingleShot(true);
    connect(&next_, &QTimer::timeout, this, &DeferredRequests::runNext);
}

void DeferredRequests::post(std::function<void()> request) {
    pending_.append(std::move(request));
    if (!next_.isActive()) next_.start(0);
}

void DeferredRequests::runNext() {
    // A request may open a dialog with its own event loop, where the timer can fire again;
    // running_ keeps a second request from starting inside the first.
    if (running_ || pending_.isEmpty()) return;
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        next_.start(DialogCheckMs);
        return;
    }
    running_ = true;
    const std::function<void()> request = pending_.takeFirst();
    request();
    running_ = false;
    // Also picks up requests whose timer shot was spent while this one ran.
    if (!pending_.isEmpty()) next_.start(0);
}

} // namespace drenvik
