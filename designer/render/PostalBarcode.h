#pragma once

#include "render/RenderContext.h"

#include <QList>
#include <QString>
#include <array>

namespace drenvik {

// Cells 1 to 7 (index 0 to 6): the digits of the code from the sixth down to the first, then the check value.
using PostalCells = std::array<int, 7>;

// The code an object's content stands for: the text itself, or after "{#" the current record's field value.
QString postalValue(const QString& content, const RenderData& data);

// True for a value with exactly five digits: today's postal code, for which the barcode has no definition.
bool isFiveDigitCode(const QString& value);

// Places the digits of a code from cell 6 down to cell 1 and computes the check cell (10 = no pattern).
PostalCells postalCells(const QString& value);

// The slots (1 to 6) of a cell that carry a bar for a cell value; empty for values without a pattern.
QList<int> postalBarSlots(int value);

// Draws the barcode of content with its top-left corner at (x, y) twips on the target; always black, fixed
// size. A five-digit code draws nothing (its bars would read as a wrong six-digit code) and is counted in
// data.fiveDigitBarcodes.
void wlDrawPostalBarcode(const RenderTarget& target, const RenderData& data, double x, double y,
                         const QString& content);

} // namespace drenvik
