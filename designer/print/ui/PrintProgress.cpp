#include "print/ui/PrintProgress.h"

#include "print/PageDevice.h"

#include <QElapsedTimer>
#include <QProgressDialog>

namespace drenvik {

PrintRunResult runWithProgress(PrintRunContext& context, PrintJob& job, tamion::print::PageDevice& device,
                               QWidget* parent) {
    const int total = int(wlPlanRunLabels(context, job).labels.size());
    QProgressDialog progress(PrintingCaption, QStringLiteral("취소"), 0, std::max(total, 1), parent);
    progress.setObjectName(QStringLiteral("printProgress"));
    progress.setWindowTitle(ProgramName);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setValue(0);
    QElapsedTimer shown;
    shown.start();
    context.progress = [&](int labels, int) {
        // Redrawn a few times a second, and at the last label.
        if (labels == total || shown.elapsed() > 40) {
            progress.setLabelText(QStringLiteral("%1 (%2 / %3)").arg(PrintingCaption).arg(labels).arg(total));
            progress.setValue(std::min(labels, std::max(total, 1)));
            shown.restart();
        }
        return !progress.wasCanceled();
    };
    const PrintRunResult result = wlPrintRun(context, job, device);
    context.progress = {};
    return result;
}

} // namespace drenvik
