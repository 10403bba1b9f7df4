#pragma once

#include <QElapsedTimer>
#include <QProgressDialog>
#include <functional>

namespace tamion {

// The window-modal progress of a long run in the window's own thread, with a 취소 button. It shows at once and
// handles pending events before the first step, so a press of 취소 is seen however short the run; after that it
// redraws at the first and the last step and a few times a second in between.
class RunProgress {
public:
    RunProgress(const QString& objectName, const QString& title, const QString& text, int total, QWidget* parent);

    // Reports `done` steps; `redraw` runs just before a redraw, for the caller's own texts. False once cancelled.
    bool step(int done, const std::function<void()>& redraw = {});
    void setText(const QString& text) { dialog_.setLabelText(text); }
    int total() const { return total_; }
    void close() { dialog_.close(); }

private:
    QProgressDialog dialog_;
    QElapsedTimer sinceRedraw_;
    int total_;
};

} // namespace tamion
