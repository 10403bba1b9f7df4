#pragma once

// The print run: labels of the design in successive cells of the stock, for every record to print (or, alone,
// for a number of labels), on a printer or PDF (a printer run) or into one page picture (a preview run).

#include "document/session/AppState.h"
#include "print/BarcodeFaults.h"
#include "print/LabelPlan.h"
#include "print/PrintJob.h"
#include "prompt/Prompter.h"

namespace tamion::print {
class PageDevice;
}

#include <QImage>
#include <functional>

namespace drenvik {

class ListLink;

inline const QString NoRecordToPrintMessage = QStringLiteral("인쇄할 대상 데이타가 없습니다.");
inline constexpr int CopiesBelowOneString = 602;
inline const QString BadStockMessage = QStringLiteral(
    "디자인의 라벨 용지 크기가 잘못되어 인쇄할 수 없습니다.\n라벨 용지를 다시 선택해 주시기 바랍니다.");
inline const QString FiveDigitBarcodeMessage = QStringLiteral(
    "우편 바코드는 6자리 우편번호에만 정해져 있어, 5자리 우편번호의 바코드는 인쇄하지 않았습니다.\n"
    "우편번호 글자는 그대로 인쇄됩니다.");

// What a run reads besides PrintJob: the design and the shared state (view scale, the canvas's device scales,
// the help panel), the live link (null or unlinked: the design prints alone) and who answers questions.
struct PrintRunContext {
    AppState& state;
    ListLink* list = nullptr;
    tamion::Prompter& prompter;
    // Called after each label placed (drawn or not) with the labels and pages so far.
    std::function<void(int labels, int pages)> progress;
};

struct PrintRunResult {
    PlanEnd end = PlanEnd::Completed;
    bool cancelled = false; // ended before the walk: a question answered no, or copies below 1
    bool failed = false;    // an error ended the run; its text was shown
    int labels = 0;         // labels drawn (a preview: on its page)
    int pages = 0;          // pages produced (a preview: 1 when its page holds a label)
    QList<LabelBarcodeFault> barcodeFaults; // labels drawn with a barcode that could not be made
    bool printed() const { return labels > 0 && !failed && end != PlanEnd::NoSelectedRecord; }
};

// The field check: true when the run may go on (the design's field codes exist in the list, or the user
// agreed to print without them).
bool checkPrintFields(const PrintRunContext& context);

// A printer run: every label to the device. The document begins with the first label, so a run that places
// none leaves nothing behind; a run that fails discards what it began.
PrintRunResult wlPrintRun(PrintRunContext& context, PrintJob& job, tamion::print::PageDevice& device);

// A preview run: page job.PreviewPage into `page` (already sized and cleared), with every cell's outline.
// screenTwipsPerPixel is the screen's, before the view scale.
PrintRunResult wlPrintRun(PrintRunContext& context, PrintJob& job, QImage& page, float screenTwipsPerPixel);

// A run that draws nothing: the same checks and walk as a printer run, every label's placement to place.
PrintRunResult wlPlanRun(PrintRunContext& context, PrintJob& job,
                         const std::function<void(const LabelPlacement&)>& place);

// The preview entry: with quick, the design window's quick defaults (below); then the page picture, sized to
// the stock's page at the view scale, cleared white and drawn. The view scale in effect before a quick
// preview is returned in previousViewScale for the preview window to restore.
struct PreviewResult {
    QImage page;
    PrintRunResult run;
    float previousViewScale = 1;
};
PreviewResult wlPreviewRun(PrintRunContext& context, PrintJob& job, bool quick,
                           float screenTwipsPerPixel = 15);

// LabelCount: the labels (with copies per record) or records the run will print. May switch UseRecordCount
// off. The link's current record is left where it was.
void wlCountPrintRecords(PrintJob& job, const DataLink& link, ListLink* list);

// Keeps the job's record range in step with the link: every list opened switches the range off.
void followListOpens(ListLink& list, PrintJob& job);

// Where the run is about to walk: the input the plan reads for this job and link.
PlanInput planInputFor(const PrintJob& job, const DesignDocument& design, ListLink* list,
                       PrintRecords* records, int stopAfterPage);

// The text a question shows for a field of the design that the list lacks.
QString missingFieldQuestion(const QString& name);
inline const QString UnlinkedFieldsQuestion =
    QStringLiteral("디자인에는 필드가 포함되어 있으나, 목록 연결이 되어 있지 않습니다.\n"
                   "인쇄를 진행하면 필드 이름이 인쇄됩니다.\n진행하시겠습니까?");
inline const QString ListFileErrorTitle = QStringLiteral("목록 파일 오류");

} // namespace drenvik
