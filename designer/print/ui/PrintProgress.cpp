/*
 * Wraps a printer run in a progress window that lives exactly as long as the call to
 * runWithProgress.
 */
#include "print/ui/PrintProgress.h"

#include "print/PageDevice.h"

namespace drenvik {

PrintProgress::PrintProgress(const QString& title, int total, QWidget* parent)
    : progress_(QStringLiteral("printProgress"), title, PrintingCaption, total, parent) {}

bool PrintProgress::step(int done) {
    return progress_.step(done, [&] {
        progress_.setText(
            QStringLiteral("%1 (%2 / %3)").arg(PrintingCaption).arg(done).arg(progress_.total()));
    });
}

PrintRunResult runWithProgress(PrintRunContext& context, PrintJob& job, tamion::print::PageDevice& device,
                               QWidget* parent) {
    PrintProgress progress(ProgramName, int(wlPlanRunLabels(context, job).labels.size()), parent);
    // The answer of step goes back to the run, where false means cancelled.
    context.progress = [&](int labels, int) { return progress.step(labels); };
    const PrintRunResult result = wlPrintRun(context, job, device);
    // The callback refers to the local progress window, so it is cleared before that window is
    // destroyed.
    context.progress = {};
    return result;
}

} // namespace drenvik
