#pragma once

// The sheet map: a sheet of labels drawn as a page of cells, the first cell to use marked, a click turned
// into that first cell. The stock dialog, the print dialog and the control draw it the same way.

#include "print/SheetGeometry.h"
#include "print/SheetGrid.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QSize>

class QPainter;

namespace tamion::print {

// The picture the map is drawn on: its size in pixels and how many twips one pixel is.
struct SheetMapSurface {
    QSize pixels;
    double twipsPerPixelX = 15;
    double twipsPerPixelY = 15;
    QColor background = QColor(0xd4, 0xd0, 0xc8);

    double widthTwips() const { return pixels.width() * twipsPerPixelX; }
    double heightTwips() const { return pixels.height() * twipsPerPixelY; }
};

// The page and its cells scaled into the picture, in twips of the picture.
struct SheetMapLayout {
    bool valid = false; // false when the sheet has no page or no cell to draw
    double scale = 0;   // twips of the picture per millimetre of the page
    int ox = 0, oy = 0; // page offset
    double pageWidth = 0, pageHeight = 0;
    int w = 0, h = 0;   // one cell
    int dx = 0, dy = 0; // step across, step down
    int cx = 0, cy = 0; // first cell's corner
};

// One drawn cell: its number in print order, its box in picture twips, and whether it is already used.
struct SheetMapCell {
    int number = 0;
    QRect twips;
    bool dotted = false;
};

SheetMapLayout sheetMapLayout(const SheetGeometry& sheet, const SheetMapSurface& surface);

// The start position a click at `twips` (picture units) selects: 1 off the page or past the last row or
// column.
int sheetMapClick(const SheetGeometry& sheet, const SheetMapSurface& surface, QPointF twips,
                  PrintOrder order);

// The cells in print order, numbered from 1; cells below `startPos` are dotted.
QList<SheetMapCell> sheetMapCells(const SheetGeometry& sheet, const SheetMapLayout& layout, int startPos,
                                  PrintOrder order);

// Draws the map on `painter` (sized as `surface`) and returns the start position it shows. When y is 0, x is
// the start position to show (below 1 means 1); otherwise (x, y) is a click in picture twips and the cell
// under it becomes the start position.
int drawSheetMap(QPainter& painter, const SheetMapSurface& surface, const SheetGeometry& sheet, double x,
                 double y, PrintOrder order = PrintOrder::Across);

} // namespace tamion::print
