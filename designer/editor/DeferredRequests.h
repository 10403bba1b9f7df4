#pragma once

// Requests of other programs (an execute string, a file to open) run one at a time, and only while no dialog
// of the program is open: a dialog works on the open design, and a request may replace it.

#include <QList>
#include <QObject>
#include <QTimer>
#include <functional>

namespace drenvik {

class DeferredRequests : public QObject {
    Q_OBJECT
public:
    explicit DeferredRequests(QObject* parent = nullptr);

    // Runs `request` once the event loop is free of dialogs, after the requests posted before it.
    void post(std::function<void()> request);

private:
    void runNext();

    QList<std::function<void()>> pending_;
    QTimer next_;
    bool running_ = false;
};

} // namespace drenvik
