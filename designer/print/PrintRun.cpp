#include "print/PrintRun.h"

#include "db/AbstractRecordset.h"
#include "db/Database.h"
#include "document/Geometry.h"
#include "lists/SourceKinds.h"
#include "print/CellOutline.h"
#include "print/PageDevice.h"
#include "print/PrintRecords.h"
#include "render/LabelRenderer.h"
#include "render/Markup.h"
#include "render/PictureCache.h"
#include "render/RecordsetRecordSource.h"
#include "render/TextFonts.h"

#include <QPainter>
#include <climits>
#include <malloc.h>
#include <optional>

namespace drenvik {

using tamion::MsgButtons;
using tamion::MsgIcon;
using tamion::MsgResult;

namespace {

bool isLinked(const PrintRunContext& context) {
    return context.design.link.DataUsed && context.list.recordset != nullptr;
}

// A walk over the engine's records reads them in one hold of the list's database.
class ReadScope {
public:
    explicit ReadScope(const PrintRunContext& context)
        : hold_(isLinked(context) ? context.list.database : nullptr) {}

private:
    tamion::db::ReadHold hold_;
};

// The PDF engine takes and frees a few hundred kilobytes for every page (its page stream and compressor); by
// default the heap hands that back to the system and grows again each time, a system call and a round of page
// faults per page. While a printer run lasts the heap keeps what it grew; at its end it is trimmed once.
class HeapKept {
public:
    HeapKept() { setHeapLimits(64 << 20, 16 << 20); }
    ~HeapKept() {
        setHeapLimits(DefaultLimit, DefaultLimit);
        malloc_trim(0);
    }
    HeapKept(const HeapKept&) = delete;
    HeapKept& operator=(const HeapKept&) = delete;

private:
    static constexpr int DefaultLimit = 128 << 10; // the C library's own defaults
    static void setHeapLimits(int limit, int pad) {
        mallopt(M_MMAP_THRESHOLD, limit);
        mallopt(M_TRIM_THRESHOLD, limit);
        mallopt(M_TOP_PAD, pad);
    }
};

// The run flags while a run lasts; at its end the link goes back to its first record and the flags clear.
class RunScope {
public:
    RunScope(PrintJob& job, const PrintRunContext& context, bool toPrinter)
        : job_(job), recordset_(isLinked(context) ? context.list.recordset : nullptr) {
        job_.RunActive = true;
        job_.ToPrinter = toPrinter;
        if (toPrinter) job_.PreviewPage = -1;
        job_.SerialCounter = 0;
        if (recordset_ && recordFieldsOf(context.design.link.DBType).copies && job_.UseRecordCount)
            job_.CopiesTogether = true;
    }
    ~RunScope() {
        if (recordset_) {
            try {
                if (recordset_->recordCount() > 0) recordset_->moveFirst();
            } catch (const tamion::db::DbError&) {
                // the list could not be moved; the run is over either way
            }
        }
        job_.SerialCounter = 0;
        job_.RunActive = false;
        job_.ToPrinter = false;
    }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

private:
    PrintJob& job_;
    tamion::db::AbstractRecordset* recordset_;
};

// The pieces every label of one run shares: the records, what the renderer reads, the cell geometry.
class RunLabels {
public:
    explicit RunLabels(const PrintRunContext& context)
        : design_(context.design), source_(context.list.recordset) {
        if (isLinked(context)) {
            records_.emplace(*context.list.recordset, design_.link.DBType);
            data_.record = &source_;
            data_.dataUsed = true;
            data_.dbType = design_.link.DBType;
            data_.averyNames = context.list.averyNames;
        }
        data_.runActive = true;
        data_.pictures = &pictures_;
        data_.barcodeFaults = &labelFaults_;
        data_.fiveDigitBarcodes = &fiveDigitBarcodes_;
        data_.showFieldData = context.display.showFieldData;
    }

    PrintRecords* records() { return records_ ? &*records_ : nullptr; }
    // Makes the label's record the current one (a label laid out before, drawn now).
    void moveTo(const LabelPlacement& label) {
        if (records_ && label.recordPosition > 0) records_->moveTo(label.recordPosition - 1);
    }
    int fiveDigitBarcodes() const { return fiveDigitBarcodes_; }
    TextFonts& fonts() { return fonts_; }

    // The cell's top-left corner on the device's page, twips, less the device's physical offsets.
    QPointF cellOrigin(const RenderTarget& target, const LabelPlacement& label, QPointF offsetMm) const {
        const LabelStock& stock = design_.stock;
        const double x =
            (stock.LeftMargin - offsetMm.x() + (stock.HPitch + stock.Width) * label.col) * target.MmTwipsX;
        const double y =
            (stock.TopMargin - offsetMm.y() + (stock.VPitch + stock.Height) * label.row) * target.MmTwipsY;
        return QPointF(roundHalfEven(x), roundHalfEven(y));
    }

    // Draws one label; barcodes it could not draw are added to faults under the label's number.
    void draw(const RenderTarget& target, const LabelPlacement& label, QPointF origin, int number,
              QList<LabelBarcodeFault>& faults) {
        data_.serialCounter = label.serial;
        labelFaults_.clear();
        wlDrawLabel(target, design_, data_, -1, origin.x(), origin.y());
        for (const BarcodeFault& fault : labelFaults_)
            faults.append({label.recordPosition, number, fault});
    }

private:
    const DesignDocument& design_;
    std::optional<RecordsetRecords> records_;
    RecordsetRecordSource source_;
    PictureCache pictures_;
    TextFonts fonts_;
    QList<BarcodeFault> labelFaults_;
    RenderData data_;
    int fiveDigitBarcodes_ = 0;
};

// One run, whatever it draws on: the checks before anything is drawn (stock, fields, copies), the run flags
// while it lasts, the pieces its labels share and the walk with its progress. The printer, preview and plan
// runs differ only in what they do with each label and how they end.
class Run {
public:
    Run(PrintRunContext& context, PrintJob& job, bool toPrinter) : context_(context), job_(job) {
        if (!stockMakesAPage(context.design.stock)) {
            context.prompter.message(BadStockMessage, MsgIcon::Error, ProgramName);
            result.cancelled = true;
        } else if (!checkPrintFields(context)) {
            result.cancelled = true;
        } else if (job.Copies < 1) {
            if (context.status) context.status(CopiesBelowOneString);
            result.cancelled = true;
        } else {
            reading_.emplace(context);
            scope_.emplace(job, context, toPrinter);
            labels_.emplace(context);
        }
    }

    bool started() const { return labels_.has_value(); }
    RunLabels& labels() { return *labels_; }

    // Walks the labels up to the end of page stopAfterPage (-1: all); place handles one label and returns
    // false to stop. An error on the way ends the walk and comes back as the text to show.
    QString walk(int stopAfterPage, const std::function<bool(const LabelPlacement&)>& place) {
        const PlanInput input = planInputFor(job_, context_, labels_->records(), stopAfterPage);
        try {
            result.end = planLabels(input, [&](const LabelPlacement& label) {
                job_.SerialCounter = label.serial;
                if (!place(label)) return false;
                if (context_.progress && !context_.progress(result.labels, label.page)) {
                    result.cancelled = true;
                    return false;
                }
                return true;
            });
        } catch (const tamion::db::DbError& error) {
            return error.description();
        } catch (const std::exception& error) {
            return QString::fromLocal8Bit(error.what());
        }
        return {};
    }

    // Tells how a run ended early: the error's own text, or that no record was there to print.
    void finish(const QString& failure) {
        if (!failure.isEmpty()) {
            result.failed = true;
            context_.prompter.message(failure, MsgIcon::Error, ProgramName);
        } else if (result.end == PlanEnd::NoSelectedRecord) {
            context_.prompter.message(NoRecordToPrintMessage, MsgIcon::Error, ProgramName);
        }
    }

    PrintRunResult result;

private:
    PrintRunContext& context_;
    PrintJob& job_;
    std::optional<ReadScope> reading_;
    std::optional<RunScope> scope_;
    std::optional<RunLabels> labels_;
};

} // namespace

QString missingFieldQuestion(const QString& name) {
    return QStringLiteral(" '") + name +
           QStringLiteral("' 필드가 새로운 목록에는 존재하지 않습니다.\n"
                          "출력시에 존재하지 않는 필드는 출력시에 '데이타 없음'이라고 표시 됩니다.\n"
                          "출력하시겠습니까?");
}

bool checkPrintFields(const PrintRunContext& context) {
    const QStringList names = wlUsedFieldNames(context.design.Objects);
    if (!isLinked(context)) {
        if (names.isEmpty()) return true;
        return context.prompter.message(UnlinkedFieldsQuestion, MsgIcon::None, ProgramName,
                                        MsgButtons::OkCancel) == MsgResult::Ok;
    }
    const auto known = [&](const QString& name) {
        if (context.design.link.DBType == dbAvery)
            return context.list.averyNames.contains(name, Qt::CaseInsensitive);
        return context.list.recordset->fieldIndex(name) >= 0;
    };
    for (const QString& name : names) {
        if (known(name)) continue;
        if (context.prompter.message(missingFieldQuestion(name), MsgIcon::Warning, ListFileErrorTitle,
                                     MsgButtons::YesNo) != MsgResult::Yes)
            return false;
    }
    return true;
}

PlanInput planInputFor(const PrintJob& job, const PrintRunContext& context, PrintRecords* records,
                       int stopAfterPage) {
    PlanInput input{job, context.design.stock};
    input.linked = isLinked(context) && records != nullptr;
    input.fields = recordFieldsOf(context.design.link.DBType);
    input.records = records;
    input.stopAfterPage = stopAfterPage;
    return input;
}

PrintRunResult wlPrintRun(PrintRunContext& context, PrintJob& job, tamion::print::PageDevice& device) {
    const HeapKept heap;
    Run run(context, job, true);
    if (!run.started()) return run.result;
    PrintRunResult& result = run.result;
    RunLabels& labels = run.labels();
    device.setUp(tamion::print::sheetPageLayout(sheetGeometry(context.design.stock)),
                 job.KeepPrinterSettings);

    QPagedPaintDevice& paper = device.device();
    RenderTarget target;
    target.PixelTwipsX = float(tamion::print::twipsPerPixel(paper.logicalDpiX()));
    target.PixelTwipsY = float(tamion::print::twipsPerPixel(paper.logicalDpiY()));
    target.MmTwipsX = target.MmTwipsY = float(TwipsPerMm);
    target.printing = true;
    target.fonts = &labels.fonts();
    const QPointF offset = device.physicalOffsetMm();

    QPainter painter;
    target.painter = &painter;
    QString deviceFailure;
    QString failure = run.walk(-1, [&](const LabelPlacement& label) {
        if (!painter.isActive()) {
            if (!painter.begin(&paper)) {
                deviceFailure = device.failureText();
                return false;
            }
            result.pages = 1;
        } else if (label.page != result.pages) {
            paper.newPage();
            result.pages = label.page;
        }
        ++result.labels;
        labels.draw(target, label, labels.cellOrigin(target, label, offset), result.labels,
                    result.barcodeFaults);
        return true;
    });
    if (failure.isEmpty()) failure = deviceFailure;

    // A run that cannot be finished, that found nothing to print or that was cancelled is aborted: nothing
    // reaches the paper.
    const bool abandon = !failure.isEmpty() || result.end == PlanEnd::NoSelectedRecord || result.cancelled;
    if (abandon) {
        if (painter.isActive()) device.discard(painter);
        result.labels = result.pages = 0;
    } else if (painter.isActive()) {
        device.finish(painter);
    }
    run.finish(failure);
    // Said once for the run, however many labels carried such a code.
    if (!abandon && labels.fiveDigitBarcodes() > 0)
        context.prompter.message(FiveDigitBarcodeMessage, MsgIcon::Information, ProgramName);
    if (!abandon && !result.barcodeFaults.isEmpty())
        context.prompter.message(barcodeFaultMessage(result.barcodeFaults), MsgIcon::Warning, ProgramName);
    return result;
}

QList<LabelPlacement> RunPlan::pageLabels(int page) const {
    const auto first = std::lower_bound(labels.begin(), labels.end(), page,
                                        [](const LabelPlacement& label, int p) { return label.page < p; });
    const auto last = std::upper_bound(first, labels.end(), page,
                                       [](int p, const LabelPlacement& label) { return p < label.page; });
    return QList<LabelPlacement>(first, last);
}

RunPlan wlPlanRunLabels(const PrintRunContext& context, const PrintJob& job) {
    RunPlan plan;
    if (job.Copies < 1) return plan;
    const ReadScope reading(context);
    std::optional<RecordsetRecords> records;
    int here = -1;
    if (isLinked(context)) {
        records.emplace(*context.list.recordset, context.design.link.DBType);
        here = context.list.recordset->absolutePosition();
    }
    try {
        plan.end = planLabels(planInputFor(job, context, records ? &*records : nullptr, -1),
                              [&](const LabelPlacement& label) {
                                  plan.labels.append(label);
                                  return true;
                              });
        if (here >= 0) context.list.recordset->setAbsolutePosition(here);
    } catch (const tamion::db::DbError&) {
        plan.labels.clear();
    }
    if (plan.end == PlanEnd::NoSelectedRecord) plan.labels.clear();
    return plan;
}

PrintRunResult wlPrintRun(PrintRunContext& context, PrintJob& job, QImage& page, float screenTwipsPerPixel,
                          const RunPlan* plan) {
    Run run(context, job, false);
    if (!run.started()) return run.result;
    PrintRunResult& result = run.result;
    RunLabels& labels = run.labels();
    const PrintDisplay& display = context.display;
    const int shown = job.PreviewPage;

    QList<LabelPlacement> onPage;
    QString failure;
    if (plan) {
        onPage = plan->pageLabels(shown);
        result.end = plan->end;
    } else {
        failure = run.walk(shown, [&](const LabelPlacement& label) {
            if (label.page == shown) onPage.append(label);
            return true;
        });
    }

    QPainter painter(&page);
    RenderTarget target;
    target.painter = &painter;
    target.ViewScale = display.viewScale;
    target.PixelTwipsX = target.PixelTwipsY = screenTwipsPerPixel / display.viewScale;
    target.MmTwipsX = display.mmTwipsX;
    target.MmTwipsY = display.mmTwipsY;
    target.printing = false;
    target.fonts = &labels.fonts();
    try {
        for (const LabelPlacement& label : std::as_const(onPage)) {
            labels.moveTo(label);
            job.SerialCounter = label.serial;
            const QPointF origin = labels.cellOrigin(target, label, QPointF());
            drawCellOutline(target, context.design.stock, origin.x(), origin.y());
            ++result.labels;
            labels.draw(target, label, origin, result.labels, result.barcodeFaults);
        }
    } catch (const tamion::db::DbError& error) {
        if (failure.isEmpty()) failure = error.description();
    }
    result.pages = result.labels > 0 ? 1 : 0;
    run.finish(failure);
    return result;
}

PrintRunResult wlPlanRun(PrintRunContext& context, PrintJob& job,
                         const std::function<void(const LabelPlacement&)>& place) {
    Run run(context, job, true);
    if (!run.started()) return run.result;
    PrintRunResult& result = run.result;
    const QString failure = run.walk(-1, [&](const LabelPlacement& label) {
        place(label);
        ++result.labels;
        result.pages = label.page;
        return true;
    });
    run.finish(failure);
    return result;
}

void wlQuickPreviewDefaults(PrintJob& job, const PrintRunContext& context) {
    wlCountPrintRecords(job, context);
    if (isLinked(context)) {
        job.Copies = 1;
        job.CopiesTogether = true;
    } else {
        const LabelStock& stock = context.design.stock;
        job.Copies = qint16(std::clamp(stock.Cols * stock.Rows, 1, 32767));
        job.CopiesTogether = false;
    }
    job.NewPagePerRecord = false;
}

PreviewResult wlPreviewRun(PrintRunContext& context, PrintJob& job, bool quick, float screenTwipsPerPixel,
                           const RunPlan* plan) {
    PreviewResult preview;
    PrintDisplay& display = context.display;
    const LabelStock& stock = context.design.stock;
    preview.previousViewScale = display.viewScale;
    if (quick) {
        wlQuickPreviewDefaults(job, context);
        display.viewScale = 1;
    }
    const float pixelTwips = screenTwipsPerPixel / display.viewScale;
    // A stock that makes no page gets no picture of one; the run then says why.
    const QSize size =
        stockMakesAPage(stock)
            ? QSize(std::max(1, roundHalfEven(stock.PageWidth * display.mmTwipsX / pixelTwips)),
                    std::max(1, roundHalfEven(stock.PageHeight * display.mmTwipsY / pixelTwips)))
            : QSize(1, 1);
    preview.page = QImage(size, QImage::Format_RGB32);
    preview.page.fill(Qt::white);
    preview.run = wlPrintRun(context, job, preview.page, screenTwipsPerPixel, quick ? nullptr : plan);
    return preview;
}

void wlCountPrintRecords(PrintJob& job, const PrintRunContext& context) {
    job.LabelCount = 0;
    if (!isLinked(context)) return;
    const qint16 kind = context.design.link.DBType;
    auto& recordset = *context.list.recordset;
    try {
        if (recordset.recordCount() == 0) return;
        const RecordFields fields = recordFieldsOf(kind);
        const bool sumOfCopies = fields.copies && job.UseRecordCount;
        if (!sumOfCopies) {
            job.UseRecordCount = false;
            if (!fields.selection) {
                job.LabelCount = job.RangeUsed ? job.RangeTo - job.RangeFrom + 1 : recordset.recordCount();
                return;
            }
        }
        // Selected records (within the range), or with the records' own copies the sum of the copies of every
        // selected record.
        const ReadScope reading(context);
        const int here = recordset.absolutePosition();
        RecordsetRecords records(recordset, kind);
        const bool ranged = job.RangeUsed && !sumOfCopies;
        const int first = ranged ? std::max(job.RangeFrom, 1) - 1 : 0;
        const int last = ranged ? job.RangeTo - 1 : recordset.recordCount() - 1;
        qint64 count = 0;
        for (bool at = records.moveTo(first); at && records.position() <= last; at = records.moveNext()) {
            if (!records.selected()) continue;
            // A count that is no count adds nothing here; the run stops at it and says why.
            count += sumOfCopies ? recordCopies(records.copiesValue()).value_or(0) : 1;
        }
        job.LabelCount = int(std::min<qint64>(count, INT_MAX));
        if (here >= 0) recordset.setAbsolutePosition(here);
    } catch (const tamion::db::DbError&) {
        job.LabelCount = 0;
    }
}

} // namespace drenvik
