#pragma once

// Printing the list manager's records as a ruled table: a grey header row of captions, one row per record,
// dotted rules, and a footer with the list's name and the page number.

#include "print/ListSheet.h"

#include <QFont>
#include <functional>

namespace tamion::db {
class AbstractRecordset;
class Database;
}
namespace tamion::print {
class PageDevice;
}

namespace drenvik {

// What the list manager shows: its records in its order and selection, the grid's columns, font and row
// height (twips), the field that ticks a record for printing (-1 when the list has none) and the list's name.
struct ListSheet {
    tamion::db::AbstractRecordset* records = nullptr;
    tamion::db::Database* database = nullptr; // the engine's database holding the records, when it does
    QList<SheetColumn> columns;
    QFont font;
    int rowHeight = 0;
    int selectionField = -1;
    QString name;
};

struct ListSheetResult {
    int pages = 0;
    int records = 0;
    bool cancelled = false; // the progress stopped the print; nothing was printed
    QString failure;        // the device could not be opened or finished; nothing was printed
};

// Told the range's positions gone through so far, after each; false cancels the print.
using SheetProgress = std::function<bool(int done)>;

// Prints the range's records on the device (already set up for its page), `layout.rowsPerPage` to a page; a
// range without records prints the header row alone. A print that is cancelled or fails is discarded as a
// print run's is: a printer's job is aborted, a PDF file removed. The recordset returns to the record it
// was on.
ListSheetResult printListSheet(const ListSheet& sheet, const SheetLayout& layout, const SheetColumns& columns,
                               const SheetRange& range, tamion::print::PageDevice& device,
                               const SheetProgress& progress = {});

} // namespace drenvik
