/*
 * Turns a print job into a sequence of label placements. Three nested loops run over passes,
 * records and copies, while one sheet cursor supplies the page and cell and is carried through
 * them all, so a new pass continues where the last one ended. The records are moved as the walk
 * goes and are not put back at the end.
 */
#include "print/LabelPlan.h"

#include "db/DbError.h"
#include "print/PrintRecords.h"
#include "print/SheetGrid.h"

#include <algorithm>
#include <cmath>

namespace drenvik {

// Accepts "3" and "3.0" but not "2.5" or "-1". The range test is written negated so that NaN,
// which fails every comparison, is rejected too.
std::optional<int> recordCopies(const QVariant& value) {
    constexpr double MostCopies = 32767; // what the Integer column holds
    if (value.isNull()) return 0;
    const QString text = value.toString().trimmed();
    if (text.isEmpty()) return 0;
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok || !(number >= 0 && number <= MostCopies) || number != std::floor(number)) return std::nullopt;
    return int(number);
}

QString badCopyCountMessage(int position, const QVariant& value) {
    return QStringLiteral("%1번째 레코드의 인쇄매수 '%2'은(는) 0부터 32767까지의 정수가 아니어서 인쇄를 "
                          "중단합니다.")
        .arg(position)
        .arg(value.toString().left(40));
}

PlanEnd planLabels(const PlanInput& input, const std::function<bool(const LabelPlacement&)>& place) {
    const PrintJob& job = input.job;
    const bool linked = input.linked && input.records != nullptr;
    const bool perRecordCount = linked && input.fields.copies && job.UseRecordCount;
    const bool together = job.CopiesTogether || perRecordCount;
    const bool selection = input.fields.selection;
    // With records A and B and 2 copies, passes give A B A B, while copies kept together need one
    // pass and give A A B B. A negative count becomes zero passes, which ends as Completed.
    const int passes = linked && !together ? std::max<int>(job.Copies, 0) : 1;
    PrintRecords* records = input.records;

    using tamion::print::PrintOrder;
    const tamion::print::SheetGrid grid(input.stock.Cols, input.stock.Rows,
                                        job.DownColumns ? PrintOrder::Down : PrintOrder::Across);
    tamion::print::SheetCursor sheet(grid, input.stock.StartPos, input.stopAfterPage);
    int serial = 0;

    for (int pass = 1; pass <= passes; ++pass) {
        int n = 1;
        if (linked) {
            // Each pass numbers its records from 0 again, so a record keeps its serial in every
            // pass.
            serial = 0;
            bool found = false;
            if (selection) {
                // For ticked records the range counts ticks, not positions: RangeFrom = 3 steps
                // over the first two ticked records and leaves n at 3.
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
            if (perRecordCount) {
                const QVariant value = records->copiesValue();
                const std::optional<int> count = recordCopies(value);
                if (!count)
                    throw tamion::db::DbError(tamion::db::jet::DataTypeMismatch,
                                              badCopyCountMessage(records->position() + 1, value));
                copies = *count;
            } else if (together || !linked)
                copies = job.Copies;
            const int position = linked ? records->position() + 1 : 0;
            // A count of 0 places nothing, yet the record still uses up a serial number below.
            for (int copy = 1; copy <= copies; ++copy) {
                const tamion::print::Cell cell = sheet.cell();
                const LabelPlacement label{
                    sheet.page(), cell.row, cell.col, position, passes > 1 ? pass : copy, serial};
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
                // The position is 0-based, so RangeTo = 5 ends the pass after the record at
                // position 4.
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
