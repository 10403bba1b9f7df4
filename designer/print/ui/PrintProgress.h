#pragma once

#include "print/PrintRun.h"
#include "prompt/RunProgress.h"

class QWidget;

namespace tamion::print {
class PageDevice;
}

namespace drenvik {

inline const QString PrintingCaption = QStringLiteral("인쇄 중입니다...");

// The progress window of a print started from a window: "인쇄 중입니다..." with the steps done of the total,
// and 취소.
class PrintProgress {
public:
    PrintProgress(const QString& title, int total, QWidget* parent);
    // False once 취소 was pressed.
    bool step(int done);

private:
    tamion::RunProgress progress_;
};

// A printer run started from a window, followed by the progress window (labels done of the run's planned
// labels). Cancelling ends the run without finishing the document: a printer's job is aborted in the spooler,
// a PDF file is removed.
PrintRunResult runWithProgress(PrintRunContext& context, PrintJob& job, tamion::print::PageDevice& device,
                               QWidget* parent);

} // namespace drenvik
