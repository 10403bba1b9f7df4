#pragma once

#include "document/Model.h"
#include "print/SheetGeometry.h"
#include "print/Units.h"

namespace drenvik {

using tamion::print::roundHalfEven;
using tamion::print::TwipsPerMm;

// ViewScale from a percent text: "75%" or "75" -> 0.75; 0 or not a number -> 1.
float viewScaleFromText(const QString& text);

// False when the stock cannot make a page: a page or label side not above zero, beyond ten metres or not a
// number, margins or gaps beyond ten metres, no column or no row.
bool stockMakesAPage(const LabelStock& stock);

// The stock's sheet as the shared print code sees it.
tamion::print::SheetGeometry sheetGeometry(const LabelStock& stock);

// Scales every object's box to a new label size (positions and sizes only).
void scaleObjectsToStock(QList<DesignObject>& objects, const LabelStock& oldStock,
                         const LabelStock& newStock);

// The design canvas's drop shadow, twips: CInt(0.2 x the smaller label side in mm x pixelTwipsX).
qint16 shadowOffset(const LabelStock& stock, float pixelTwipsX);

} // namespace drenvik
