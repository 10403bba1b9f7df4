#include "print/ui/PrintProgress.h"

#include "print/PageDevice.h"
#include "prompt/RunProgress.h"

namespace drenvik {

PrintRunResult runWithProgress(PrintRunContext& context, PrintJob& job, tamion::print::PageDevice& device,
                               QWidget* parent) {
    const int total = int(wlPlanRunLabels(context, job).labels.size());
    tamion::RunProgress progress(QStringLiteral("printProgress"), ProgramName, PrintingCaption, total, parent);
    context.progress = [&](int labels, int) {
        return progress.step(labels, [&] {
            progress.setText(QStringLiteral("%1 (%2 / %3)").arg(PrintingCaption).arg(labels).arg(total));
        });
    };
    const PrintRunResult result = wlPrintRun(context, job, device);
    context.progress = {};
    return result;
}

} // namespace drenvik
