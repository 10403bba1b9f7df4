#include "print/PrintRun.h"

#include "db/Database.h"
#include "db/Recordset.h"
#include "document/Geometry.h"
#include "document/session/StatusText.h"
#include "lists/ListFile.h"
#include "lists/ListLink.h"
#include "lists/ListRecordSource.h"
#include "lists/SourceKinds.h"
#include "print/CellOutline.h"
#include "print/PageDevice.h"
#include "print/PrintRecords.h"
#include "render/LabelRenderer.h"
#include "render/Markup.h"
#include "render/PictureCache.h"

#include <QPainter>
#include <climits>
#include <cmath>
#include <optional>

namespace drenvik {

using tamion::MsgButtons;
using tamion::MsgIcon;
using tamion::MsgResult;

namespace {

bool isLinked(const DataLink& link, const ListLink* list) {
    return link.DataUsed && list != nullptr && list->ListRecordset() != nullptr;
}

bool isLinked(const PrintRunContext& context) {
    return isLinked(context.state.doc.link, context.list);
}

// Steps before anything is drawn: the stock check, the field check and the copies check.
bool mayStart(const PrintRunContext& context, const PrintJob& job) {
    if (!stockMakesAPage(context.state.doc.stock)) {
        context.prompter.message(BadStockMessage, MsgIcon::Error, ProgramName);
        return false;
    }
    if (!checkPrintFields(context)) return false;
    if (job.Copies < 1) {
        wlStatusText(context.state, 0, CopiesBelowOneString);
        return false;
    }
    return true;
}

// The run flags while a run lasts; at its end the link goes back to its first record and the flags clear.
class RunScope {
public:
    RunScope(PrintJob& job, const PrintRunContext& context, bool toPrinter)
        : job_(job), list_(isLinked(context) ? context.list : nullptr) {
        job_.RunActive = true;
        job_.ToPrinter = toPrinter;
        if (toPrinter) job_.PreviewPage = -1;
        job_.SerialCounter = 0;
        const DataLink& link = context.state.doc.link;
        if (list_ && link.DBType == dbListFile && job_.UseRecordCount) job_.CopiesTogether = true;
    }
    ~RunScope() {
        if (list_) {
            try {
                if (list_->ListRecordset()->recordCount() > 0) list_->ListRecordset()->moveFirst();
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
    ListLink* list_;
};

// The pieces every label of one run shares: the records, what the renderer reads, the cell geometry.
class RunLabels {
public:
    explicit RunLabels(const PrintRunContext& context) : design_(context.state.doc) {
        if (isLinked(context)) {
            records_.emplace(*context.list->ListRecordset(), design_.link.DBType);
            source_.emplace(*context.list);
            data_.record = &*source_;
            data_.dataUsed = true;
            data_.dbType = design_.link.DBType;
            data_.averyNames = context.list->AveryNames();
        }
        data_.runActive = true;
        data_.pictures = &pictures_;
        data_.barcodeFaults = &labelFaults_;
        data_.fiveDigitBarcodes = &fiveDigitBarcodes_;
        data_.showFieldData = context.state.ShowFieldData;
    }

    PrintRecords* records() { return records_ ? &*records_ : nullptr; }
    int fiveDigitBarcodes() const { return fiveDigitBarcodes_; }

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
    std::optional<ListRecordSource> source_;
    PictureCache pictures_;
    QList<BarcodeFault> labelFaults_;
    RenderData data_;
    int fiveDigitBarcodes_ = 0;
};

// Walks the run's labels; an error on the way ends the walk and comes back as the text to show.
QString walkLabels(const PlanInput& input, PrintRunResult& result,
                   const std::function<bool(const LabelPlacement&)>& place) {
    try {
        result.end = planLabels(input, place);
    } catch (const tamion::db::DbError& error) {
        return error.description();
    } catch (const std::exception& error) {
        return QString::fromLocal8Bit(error.what());
    }
    return {};
}

// Tells how a run ended early: the error's own text, or that no record was there to print.
void finishRun(const PrintRunContext& context, PrintRunResult& result, const QString& failure) {
    if (!failure.isEmpty()) {
        result.failed = true;
        context.prompter.message(failure, MsgIcon::Error, ProgramName);
    } else if (result.end == PlanEnd::NoSelectedRecord) {
        context.prompter.message(NoRecordToPrintMessage, MsgIcon::Error, ProgramName);
    }
}

} // namespace

QString missingFieldQuestion(const QString& name) {
    return QStringLiteral(" '") + name +
           QStringLiteral("' 필드가 새로운 목록에는 존재하지 않습니다.\n"
                          "출력시에 존재하지 않는 필드는 출력시에 '데이타 없음'이라고 표시 됩니다.\n"
                          "출력하시겠습니까?");
}

bool checkPrintFields(const PrintRunContext& context) {
    const QStringList names = wlUsedFieldNames(context.state.doc.Objects);
    if (!isLinked(context)) {
        if (names.isEmpty()) return true;
        return context.prompter.message(UnlinkedFieldsQuestion, MsgIcon::None, ProgramName,
                                        MsgButtons::OkCancel) == MsgResult::Ok;
    }
    const DataLink& link = context.state.doc.link;
    const auto known = [&](const QString& name) {
        if (link.DBType == dbAvery) return context.list->AveryNames().contains(name, Qt::CaseInsensitive);
        return context.list->ListRecordset()->fieldIndex(name) >= 0;
    };
    for (const QString& name : names) {
        if (known(name)) continue;
        if (context.prompter.message(missingFieldQuestion(name), MsgIcon::Warning, ListFileErrorTitle,
                                     MsgButtons::YesNo) != MsgResult::Yes)
            return false;
    }
    return true;
}

void followListOpens(ListLink& list, PrintJob& job) {
    QObject::connect(&list, &ListLink::printRangeReset, &list, [&job] { job.resetRange(); });
}

PlanInput planInputFor(const PrintJob& job, const DesignDocument& design, ListLink* list,
                       PrintRecords* records, int stopAfterPage) {
    PlanInput input{job, design.stock};
    input.linked = isLinked(design.link, list) && records != nullptr;
    input.fields = recordFieldsOf(design.link.DBType);
    input.records = records;
    input.stopAfterPage = stopAfterPage;
    return input;
}

PrintRunResult wlPrintRun(PrintRunContext& context, PrintJob& job, tamion::print::PageDevice& device) {
    PrintRunResult result;
    if (!mayStart(context, job)) {
        result.cancelled = true;
        return result;
    }
    RunScope scope(job, context, true);
    RunLabels labels(context);
    device.setUp(tamion::print::sheetPageLayout(sheetGeometry(context.state.doc.stock)),
                 job.KeepPrinterSettings);

    QPagedPaintDevice& paper = device.device();
    RenderTarget target;
    target.PixelTwipsX = float(tamion::print::twipsPerPixel(paper.logicalDpiX()));
    target.PixelTwipsY = float(tamion::print::twipsPerPixel(paper.logicalDpiY()));
    target.MmTwipsX = target.MmTwipsY = float(TwipsPerMm);
    target.printing = true;
    const QPointF offset = device.physicalOffsetMm();

    QPainter painter;
    target.painter = &painter;
    QString deviceFailure;
    QString failure = walkLabels(planInputFor(job, context.state.doc, context.list, labels.records(), -1),
                                 result, [&](const LabelPlacement& label) {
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
                                     job.SerialCounter = label.serial;
                                     ++result.labels;
                                     labels.draw(target, label, labels.cellOrigin(target, label, offset),
                                                 result.labels, result.barcodeFaults);
                                     if (context.progress) context.progress(result.labels, result.pages);
                                     return true;
                                 });
    if (failure.isEmpty()) failure = deviceFailure;

    // A run that cannot be finished, or that found nothing to print, is aborted: nothing reaches the paper.
    const bool abandon = !failure.isEmpty() || result.end == PlanEnd::NoSelectedRecord;
    if (abandon) {
        if (painter.isActive()) device.discard(painter);
        result.labels = result.pages = 0;
    } else if (painter.isActive()) {
        painter.end();
    }
    finishRun(context, result, failure);
    // Said once for the run, however many labels carried such a code.
    if (!abandon && labels.fiveDigitBarcodes() > 0)
        context.prompter.message(FiveDigitBarcodeMessage, MsgIcon::Information, ProgramName);
    if (!abandon && !result.barcodeFaults.isEmpty())
        context.prompter.message(barcodeFaultMessage(result.barcodeFaults), MsgIcon::Warning, ProgramName);
    return result;
}

PrintRunResult wlPrintRun(PrintRunContext& context, PrintJob& job, QImage& page, float screenTwipsPerPixel) {
    PrintRunResult result;
    if (!mayStart(context, job)) {
        result.cancelled = true;
        return result;
    }
    RunScope scope(job, context, false);
    RunLabels labels(context);
    const AppState& state = context.state;

    QPainter painter(&page);
    RenderTarget target;
    target.painter = &painter;
    target.ViewScale = state.ViewScale;
    target.PixelTwipsX = target.PixelTwipsY = screenTwipsPerPixel / state.ViewScale;
    target.MmTwipsX = state.MmTwipsX;
    target.MmTwipsY = state.MmTwipsY;
    target.printing = false;
    const int shown = job.PreviewPage;

    const QString failure =
        walkLabels(planInputFor(job, state.doc, context.list, labels.records(), shown), result,
                   [&](const LabelPlacement& label) {
                       if (label.page == shown) {
                           job.SerialCounter = label.serial;
                           const QPointF origin = labels.cellOrigin(target, label, QPointF());
                           drawCellOutline(target, state.doc.stock, origin.x(), origin.y());
                           ++result.labels;
                           labels.draw(target, label, origin, result.labels, result.barcodeFaults);
                       }
                       if (context.progress) context.progress(result.labels, label.page);
                       return true;
                   });
    result.pages = result.labels > 0 ? 1 : 0;
    finishRun(context, result, failure);
    return result;
}

PrintRunResult wlPlanRun(PrintRunContext& context, PrintJob& job,
                         const std::function<void(const LabelPlacement&)>& place) {
    PrintRunResult result;
    if (!mayStart(context, job)) {
        result.cancelled = true;
        return result;
    }
    RunScope scope(job, context, true);
    RunLabels labels(context);
    const QString failure =
        walkLabels(planInputFor(job, context.state.doc, context.list, labels.records(), -1), result,
                   [&](const LabelPlacement& label) {
                       job.SerialCounter = label.serial;
                       place(label);
                       ++result.labels;
                       result.pages = label.page;
                       if (context.progress) context.progress(result.labels, result.pages);
                       return true;
                   });
    finishRun(context, result, failure);
    return result;
}

PreviewResult wlPreviewRun(PrintRunContext& context, PrintJob& job, bool quick, float screenTwipsPerPixel) {
    PreviewResult preview;
    AppState& state = context.state;
    preview.previousViewScale = state.ViewScale;
    if (quick) {
        wlCountPrintRecords(job, state.doc.link, context.list);
        if (isLinked(context)) {
            job.Copies = 1;
            job.CopiesTogether = true;
        } else {
            job.Copies = qint16(std::clamp(state.doc.stock.Cols * state.doc.stock.Rows, 1, 32767));
            job.CopiesTogether = false;
        }
        state.ViewScale = 1;
        job.NewPagePerRecord = false;
    }
    const float pixelTwips = screenTwipsPerPixel / state.ViewScale;
    const LabelStock& stock = state.doc.stock;
    // A stock that makes no page gets no picture of one; the run then says why.
    const QSize size = stockMakesAPage(stock)
                           ? QSize(std::max(1, roundHalfEven(stock.PageWidth * state.MmTwipsX / pixelTwips)),
                                   std::max(1, roundHalfEven(stock.PageHeight * state.MmTwipsY / pixelTwips)))
                           : QSize(1, 1);
    preview.page = QImage(size, QImage::Format_RGB32);
    preview.page.fill(Qt::white);
    preview.run = wlPrintRun(context, job, preview.page, screenTwipsPerPixel);
    return preview;
}

void wlCountPrintRecords(PrintJob& job, const DataLink& link, ListLink* list) {
    job.LabelCount = 0;
    if (!isLinked(link, list)) return;
    auto& recordset = *list->ListRecordset();
    try {
        if (recordset.recordCount() == 0) return;
        if (link.DBType == dbListFile && job.UseRecordCount) {
            auto sum = list->ListDatabase()->openRecordset(
                QStringLiteral("SELECT SUM([%1]) AS PRINTCOUNT FROM %2 WHERE %3 = TRUE")
                    .arg(FieldPrintCopies, ListTableName, FieldPrintSelect));
            const QVariant total = sum->eof() ? QVariant() : sum->value(QStringLiteral("PRINTCOUNT"));
            const double copies = total.toDouble(); // a list made elsewhere may hold any number there
            job.LabelCount = std::isfinite(copies) && copies > 0 ? int(std::min(copies, double(INT_MAX))) : 0;
            return;
        }
        job.UseRecordCount = false;
        if (link.DBType != dbListFile && link.DBType != dbAvery) {
            job.LabelCount = job.RangeUsed ? job.RangeTo - job.RangeFrom + 1 : recordset.recordCount();
            return;
        }
        const int here = recordset.absolutePosition();
        RecordsetRecords records(recordset, link.DBType);
        const int first = job.RangeUsed ? std::max(job.RangeFrom, 1) - 1 : 0;
        const int last = job.RangeUsed ? job.RangeTo - 1 : recordset.recordCount() - 1;
        int count = 0;
        for (bool at = records.moveTo(first); at && records.position() <= last; at = records.moveNext())
            count += records.selected() ? 1 : 0;
        job.LabelCount = count;
        if (here >= 0) recordset.setAbsolutePosition(here);
    } catch (const tamion::db::DbError&) {
        job.LabelCount = 0;
    }
}

} // namespace drenvik
