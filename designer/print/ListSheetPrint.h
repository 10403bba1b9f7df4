#pragma once

// Printing the list manager's records as a ruled table: a grey header row of captions, one row per record,
// dotted rules, and a footer with the list's name and the page number.

#include "print/ListSheet.h"

#include <QFont>

namespace tamion::db {
class AbstractRecordset;
}
namespace tamion::print {
class PageDevice;
}

namespace drenvik {

// What the list manager shows: its records in its order and selection, the grid's columns, font and row
// height (twips), the field that ticks a record for printing (-1 when the list has none) and the list's name.
struct ListSheet {
    tamion::db::AbstractRecordset* records = nullptr;
    QList<SheetColumn> columns;
    QFont font;
    int rowHeight = 0;
    int selectionField = -1;
    QString name;
};

struct ListSheetResult {
    int pages = 0;
    int records = 0;
    QString failure; // the device could not be opened; nothing was printed
};

// Prints the range's records on the device (already set up for its page), `layout.rowsPerPage` to a page; a
// range without records prints the header row alone. The recordset returns to the record it was on.
ListSheetResult printListSheet(const ListSheet& sheet, const SheetLayout& layout, const SheetColumns& columns,
                               const SheetRange& range, tamion::print::PageDevice& device);

} // namespace drenvik
