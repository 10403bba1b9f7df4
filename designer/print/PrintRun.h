#pragma once

// The print run: labels of the design in successive cells of the stock, for every record to print (or, alone,
// for a number of labels), on a printer or PDF (a printer run) or into one page picture (a preview run).

#include "document/Model.h"
#include "document/ProgramName.h"
#include "print/BarcodeFaults.h"
#include "print/LabelPlan.h"
#include "print/PrintJob.h"
#include "prompt/Prompter.h"

#include <QImage>
#include <QStringList>
#include <functional>

namespace tamion::db {
class AbstractRecordset;
class Database;
} // namespace tamion::db
namespace tamion::print {
class PageDevice;
}

namespace drenvik {

inline const QString NoRecordToPrintMessage = QStringLiteral("인쇄할 대상 데이타가 없습니다.");
inline constexpr int CopiesBelowOneString = 602;
inline const QString BadStockMessage = QStringLiteral(
    "디자인의 라벨 용지 크기가 잘못되어 인쇄할 수 없습니다.\n라벨 용지를 다시 선택해 주시기 바랍니다.");
inline const QString FiveDigitBarcodeMessage = QStringLiteral(
    "우편 바코드는 6자리 우편번호에만 정해져 있어, 5자리 우편번호의 바코드는 인쇄하지 않았습니다.\n"
    "우편번호 글자는 그대로 인쇄됩니다.");

// The linked records a run walks; without a recordset (or with the design's link off) the design prints
// alone.
struct PrintList {
    tamion::db::AbstractRecordset* recordset = nullptr;
    QStringList averyNames;                   // field names by position for Avery data files
    tamion::db::Database* database = nullptr; // the engine's database the records come from, when they do
};

// How labels are drawn besides the design: field data or field names, and for a preview the view scale and
// the screen's twips per millimetre.
struct PrintDisplay {
    bool showFieldData = false;
    float viewScale = 1;
    float mmTwipsX = 1440.0f / 25.4f, mmTwipsY = 1440.0f / 25.4f;
};

// What a run reads besides PrintJob, as plain values: the design, its records, the display, who answers
// questions, who shows a numbered status text (the program's string resources), and who follows the progress
// (returning false cancels the run).
struct PrintRunContext {
    const DesignDocument& design;
    PrintList list;
    PrintDisplay display;
    tamion::Prompter& prompter;
    std::function<void(int stringNumber)> status;
    std::function<bool(int labels, int pages)> progress;
};

struct PrintRunResult {
    PlanEnd end = PlanEnd::Completed;
    bool cancelled = false; // a question answered no, copies below 1, or the progress cancelled the run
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

// The whole run laid out without drawing or asking anything: every label's placement, in order, from the walk
// the run itself takes. The counts the print dialog shows and the pages the preview offers come from here.
// Nothing to print (copies below 1, no record selected, an error reading the records) lays out no label.
struct RunPlan {
    QList<LabelPlacement> labels;
    PlanEnd end = PlanEnd::Completed;
    int pages() const { return labels.isEmpty() ? 0 : labels.back().page; }
    // The labels on one page.
    QList<LabelPlacement> pageLabels(int page) const;
};
RunPlan wlPlanRunLabels(const PrintRunContext& context, const PrintJob& job);

// A preview run: page job.PreviewPage into `page` (already sized and cleared), with every cell's outline.
// screenTwipsPerPixel is the screen's, before the view scale. With a plan of the same job only that page's
// labels are visited; without one the run walks up to the page.
PrintRunResult wlPrintRun(PrintRunContext& context, PrintJob& job, QImage& page, float screenTwipsPerPixel,
                          const RunPlan* plan = nullptr);

// A run that draws nothing: the same checks and walk as a printer run, every label's placement to place.
PrintRunResult wlPlanRun(PrintRunContext& context, PrintJob& job,
                         const std::function<void(const LabelPlacement&)>& place);

// The preview entry: with quick, the design window's quick defaults (below); then the page picture, sized to
// the stock's page at the display's view scale, cleared white and drawn. A quick preview draws at view scale
// 1 (left in context.display); the scale before it is returned in previousViewScale for the preview window to
// restore.
// The quick defaults of a preview from the design window: the label count; linked, one copy of each record
// together; alone, one full sheet; no new page per record.
void wlQuickPreviewDefaults(PrintJob& job, const PrintRunContext& context);

struct PreviewResult {
    QImage page;
    PrintRunResult run;
    float previousViewScale = 1;
};
PreviewResult wlPreviewRun(PrintRunContext& context, PrintJob& job, bool quick,
                           float screenTwipsPerPixel = 15, const RunPlan* plan = nullptr);

// LabelCount: the labels (with copies per record) or records the run will print. May switch UseRecordCount
// off. The records' current record is left where it was.
void wlCountPrintRecords(PrintJob& job, const PrintRunContext& context);

// Where the run is about to walk: the input the plan reads for this job and context.
PlanInput planInputFor(const PrintJob& job, const PrintRunContext& context, PrintRecords* records,
                       int stopAfterPage);

// The text a question shows for a field of the design that the list lacks.
QString missingFieldQuestion(const QString& name);
inline const QString UnlinkedFieldsQuestion =
    QStringLiteral("디자인에는 필드가 포함되어 있으나, 목록 연결이 되어 있지 않습니다.\n"
                   "인쇄를 진행하면 필드 이름이 인쇄됩니다.\n진행하시겠습니까?");
inline const QString ListFileErrorTitle = QStringLiteral("목록 파일 오류");

} // namespace drenvik
