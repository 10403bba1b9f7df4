/*
 * Runs a progress dialog on the caller's own thread, handling events inside step() so that a
 * cancel can be noticed between pieces of work.
 */
#include "prompt/RunProgress.h"

#include <QCoreApplication>
#include <algorithm>

namespace tamion {

RunProgress::RunProgress(const QString& objectName, const QString& title, const QString& text, int total,
                         QWidget* parent)
    : dialog_(text, QStringLiteral("취소"), 0, std::max(total, 1), parent), total_(total) {
    dialog_.setObjectName(objectName);
    dialog_.setWindowTitle(title);
    dialog_.setWindowModality(Qt::WindowModal);
    dialog_.setMinimumDuration(0);
    // Without these two, reaching the maximum would reset and hide the dialog before the caller
    // closes it.
    dialog_.setAutoClose(false);
    dialog_.setAutoReset(false);
    dialog_.setValue(0);
    dialog_.show();
    QCoreApplication::processEvents();
    sinceRedraw_.start();
}

bool RunProgress::step(int done, const std::function<void()>& redraw) {
    // Redraws in between are at least 40 ms apart, so quick steps don't spend their time painting;
    // skipped calls still report a cancel already seen.
    if (done <= 1 || done >= total_ || sinceRedraw_.elapsed() > 40) {
        if (redraw) redraw();
        dialog_.setValue(std::clamp(done, 0, std::max(total_, 1)));
        QCoreApplication::processEvents();
        sinceRedraw_.restart();
    }
    return !dialog_.wasCanceled();
}

} // namespace tamion
