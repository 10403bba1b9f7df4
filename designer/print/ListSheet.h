#pragma once

// A list printed as a ruled table: the arithmetic of its pages. Everything is in twips from the printer
// painter's origin (the corner of the printable area). Pure functions, so pagination is tested by tables.

#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <algorithm>
#include <optional>

namespace drenvik {

// The margin boxes, millimetres from the paper's edges, named as a portrait page has them.
struct SheetMargins {
    double top = 15, bottom = 10, left = 15, right = 15;
};

// The page an output device prints on: the paper, the printable area on it and the device's pixel size.
struct SheetPage {
    QSizeF paper;     // twips
    QRectF printable; // twips, on the paper
    double pixelTwipsX = 1, pixelTwipsY = 1;
};

// The page of a device with this page layout (its orientation applied) and resolution.
SheetPage sheetPageOf(const QPageLayout& layout, int dotsPerInch);

struct SheetLayout {
    int top = 0, left = 0; // the table's top left corner
    int right = 0;         // no column passes this
    int rowHeight = 0;
    int rowsPerPage = 0; // records per page: the header row and the footer take two rows of what fits
    // The pages `records` records fill (the last page rounded up).
    int pageCount(int records) const;
};

// The table's place on the page. Landscape turns the margin boxes with the paper: the left box gives the
// top, the top box the left, the right box the bottom and the bottom box the right. The table keeps inside
// the printable area as well as the margins. Nothing when no record row fits on a page.
std::optional<SheetLayout> wlSheetLayout(const SheetPage& page, const SheetMargins& margins, bool portrait,
                                         int rowHeight);

// A column of the printed table: a field of the records with its caption and width (twips).
struct SheetColumn {
    int field = -1;
    QString caption;
    int width = 0;
};

struct PlacedColumn {
    SheetColumn column;
    int x = 0;
    int right() const { return x + column.width; }
};

struct SheetColumns {
    QList<PlacedColumn> placed;
    bool cut = false; // a column passed the right limit: it ends there and those after it are left out
    int right() const { return placed.isEmpty() ? 0 : placed.last().right(); }
};

// The columns side by side from the table's left edge.
SheetColumns wlSheetColumns(const QList<SheetColumn>& columns, const SheetLayout& layout);

// Which records print: a span of positions (0-based, inclusive), all or only those ticked for printing.
enum class SheetRangeKind { All, Pages, Selected };
struct SheetRange {
    int first = 0;
    int last = -1;
    bool selectedOnly = false;
    // The positions a print goes through (those not ticked among them when only ticked ones print).
    int positions() const { return std::max(0, last - first + 1); }
};

inline const QString BadPageNumberMessage =
    QStringLiteral("인쇄할 쪽 지정이 잘못되어 있습니다.\n인쇄를 중단합니다.");
inline const QString PageBeyondListMessage =
    QStringLiteral("인쇄할 쪽을 선택했지만, 쪽 지정이 잘못되어 있습니다.\n인쇄를 중단합니다.");

// The records of the chosen range. Pages: from the first record of page `from` to the last of page `to`
// (the list's end when `to` is not a number); `error` tells why a page range cannot print.
std::optional<SheetRange> sheetRange(SheetRangeKind kind, const QString& from, const QString& to,
                                     int rowsPerPage, int records, QString& error);

} // namespace drenvik
