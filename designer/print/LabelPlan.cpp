#include "print/LabelPlan.h"

#include "lists/SourceKinds.h"
#include "print/PrintRecords.h"

#include <algorithm>

namespace drenvik {

namespace {

// The cells of the sheet being filled and the page it is on.
class SheetCursor {
public:
    SheetCursor(const LabelStock& stock, bool downColumns, int stopAfterPage)
        : cols_(std::max<int>(stock.Cols, 1)), rows_(std::max<int>(stock.Rows, 1)), down_(downColumns),
          stopAfterPage_(stopAfterPage) {
        const Cell first = startCell(stock, downColumns);
        row_ = first.row;
        col_ = first.col;
    }

    int page() const { return page_; }
    int row() const { return row_; }
    int col() const { return col_; }

    // After a label: the next cell; false when the sheet filled up on the page to stop after.
    bool advance() {
        ++onSheet_;
        if (down_) {
            if (++row_ < rows_) return true;
            row_ = 0;
            if (++col_ < cols_) return true;
        } else {
            if (++col_ < cols_) return true;
            col_ = 0;
            if (++row_ < rows_) return true;
        }
        return nextSheet();
    }

    // A forced page break: only when the sheet holds a label; false when it ends the page to stop after.
    bool pageBreak() { return onSheet_ == 0 || nextSheet(); }

private:
    bool nextSheet() {
        if (page_ == stopAfterPage_) return false;
        ++page_;
        row_ = col_ = onSheet_ = 0;
        return true;
    }

    int cols_, rows_;
    bool down_;
    int stopAfterPage_;
    int page_ = 1;
    int row_ = 0, col_ = 0;
    int onSheet_ = 0;
};

bool hasSelectionField(qint16 dbType) {
    return dbType == dbListFile || dbType == dbAvery;
}

} // namespace

Cell startCell(const LabelStock& stock, bool downColumns) {
    const int cols = std::max<int>(stock.Cols, 1), rows = std::max<int>(stock.Rows, 1);
    int p = std::max<int>(stock.StartPos, 1) - 1;
    if (p >= cols * rows) p = 0;
    return downColumns ? Cell{p % rows, p / rows} : Cell{p / cols, p % cols};
}

int recordCopies(const QVariant& value) {
    if (value.isNull()) return 0;
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    return ok ? int(number) : 0;
}

PlanEnd planLabels(const PlanInput& input, const std::function<bool(const LabelPlacement&)>& place) {
    const PrintJob& job = input.job;
    const bool linked = input.linked && input.records != nullptr;
    const bool perRecordCount = linked && input.dbType == dbListFile && job.UseRecordCount;
    const bool together = job.CopiesTogether || perRecordCount;
    const bool selection = hasSelectionField(input.dbType);
    const int passes = linked && !together ? std::max<int>(job.Copies, 0) : 1;
    PrintRecords* records = input.records;

    SheetCursor sheet(input.stock, job.DownColumns, input.stopAfterPage);
    int serial = 0;

    for (int pass = 1; pass <= passes; ++pass) {
        int n = 1;
        if (linked) {
            serial = 0;
            bool found = false;
            if (selection) {
                found = records->findFirstSelected();
                if (job.RangeUsed)
                    for (; found && n < job.RangeFrom; ++n)
                        found = records->findNextSelected();
            } else {
                found =
                    job.RangeUsed ? records->moveTo(std::max(job.RangeFrom, 1) - 1) : records->moveFirst();
            }
            if (!found) return PlanEnd::NoSelectedRecord;
        }

        for (;;) {
            int copies = 1;
            if (perRecordCount)
                copies = recordCopies(records->copiesValue());
            else if (together || !linked)
                copies = job.Copies;
            const int position = linked ? records->position() + 1 : 0;
            for (int copy = 1; copy <= copies; ++copy) {
                const LabelPlacement label{
                    sheet.page(), sheet.row(), sheet.col(), position, passes > 1 ? pass : copy, serial};
                if (!place(label)) return PlanEnd::Stopped;
                if (!sheet.advance()) return PlanEnd::PageDone;
                if (!linked) ++serial; // without a link serial numbers count labels
            }
            if (linked && job.NewPagePerRecord && together && !sheet.pageBreak()) return PlanEnd::PageDone;
            if (!linked) break;

            if (selection) {
                const bool found = records->findNextSelected();
                ++n;
                if (!found || (job.RangeUsed && n > job.RangeTo)) break;
            } else {
                if (job.RangeUsed && records->position() + 1 >= job.RangeTo) break;
                if (!records->moveNext()) break;
                ++n;
            }
            ++serial; // with a link serial numbers count records
        }
        if (job.NewPagePerRecord && !together && !sheet.pageBreak()) return PlanEnd::PageDone;
    }
    return PlanEnd::Completed;
}

} // namespace drenvik
