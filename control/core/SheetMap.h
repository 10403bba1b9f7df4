#pragma once

// The control's sheet map: its A4 stock drawn as a page of cells scaled into a picture, the cells before the
// start position dotted, a click turned into the start position. All lengths are twips of the picture.

#include "core/PrintPlan.h"

#include <QList>
#include <QRect>
#include <QSizeF>

class QPainter;

namespace kestal {

struct SheetMapGeometry {
    double scale = 0; // picture twips per tenth of a millimetre of the page
    int ox = 0;       // page offset
    int oy = 0;
    double pageWidth = 0; // scaled page
    double pageHeight = 0;
    int w = 0; // one cell
    int h = 0;
    int dx = 0; // step across, step down
    int dy = 0;
    int cx = 0; // first cell's corner
    int cy = 0;
};

SheetMapGeometry sheetMapGeometry(const TemplateStock& stock, QSizeF picture);

// The start position a click at `point` gives: 1 off the page and past the last row or column.
int sheetMapClick(const TemplateStock& stock, const SheetMapGeometry& geometry, QPointF point,
                  PrintOrder order);

// The cells in print order (number i + 1 at index i).
QList<QRect> sheetMapCells(const TemplateStock& stock, const SheetMapGeometry& geometry, PrintOrder order);

// Draws the page and its numbered cells on a picture of `picture` twips; `painter` works in its pixels.
void drawSheetMap(QPainter& painter, const TemplateStock& stock, QSizeF picture, int startPos,
                  PrintOrder order, double twipsPerPixel);

} // namespace kestal
