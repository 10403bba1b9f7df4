#pragma once

#include "print/PrintRun.h"

class QWidget;

namespace tamion::print {
class PageDevice;
}

namespace drenvik {

inline const QString PrintingCaption = QStringLiteral("인쇄 중입니다...");

// A printer run started from a window: a progress dialog with a cancel button follows it (labels done of the
// run's planned labels). Cancelling ends the run without finishing the document: a printer's job is aborted
// in the spooler, a PDF file is removed.
PrintRunResult runWithProgress(PrintRunContext& context, PrintJob& job, tamion::print::PageDevice& device,
                               QWidget* parent);

} // namespace drenvik
