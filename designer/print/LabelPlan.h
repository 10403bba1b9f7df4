#pragma once

// Where every label of a run goes: the walk over passes, records and copies, the cells of each sheet and the
// page breaks. Pure: it moves through the records it is given and reports each label to a callback, so the
// printer, the preview and the batch plan share one placement and tests can table it.

#include "document/Model.h"
#include "print/PrintJob.h"
#include "print/PrintRecords.h"

#include <functional>
#include <optional>

namespace drenvik {

struct LabelPlacement {
    int page = 1;           // from 1
    int row = 0, col = 0;   // from 0
    int recordPosition = 0; // the record's position in the recordset, from 1; 0 when not linked
    int copy = 1;           // from 1: the copy within the record, or the pass when copies go in passes
    int serial = 0;         // the counter fed to serial codes
    friend bool operator==(const LabelPlacement&, const LabelPlacement&) = default;
};

// How the walk ended.
enum class PlanEnd {
    Completed,        // every label was placed
    NoSelectedRecord, // a pass found no record to print
    PageDone,         // the page to stop after was complete
    Stopped,          // the callback asked to stop
};

struct PlanInput {
    const PrintJob& job;     // copies, order, range, new page per record, direction
    const LabelStock& stock; // Cols, Rows, StartPos
    bool linked = false;
    RecordFields fields;             // what the records carry besides their data
    PrintRecords* records = nullptr; // the link's records; only read when linked
    int stopAfterPage = -1;          // a preview ends once this page is complete; -1 for the whole run
};

// The copies a record gets: 인쇄매수 read as a whole number from 0 to 32767 (empty or Null = 0); nullopt for
// anything else (negative, fractional, too large, text that is no number), which only another tool writes.
std::optional<int> recordCopies(const QVariant& value);
// Why a run stops at the record at `position` (from 1) whose 인쇄매수 is `value`, which is no copy count.
QString badCopyCountMessage(int position, const QVariant& value);

// Walks the run and calls place for every label in order; place returns false to stop. While place runs,
// the records' current record is the label's record.
PlanEnd planLabels(const PlanInput& input, const std::function<bool(const LabelPlacement&)>& place);

} // namespace drenvik
