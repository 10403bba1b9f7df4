#pragma once

// A barcode's symbol as plain geometry, encoded by libzint: filled rectangles and human-readable text in
// symbol units, quiet zones included, so any target can scale it to its own pixels and stay sharp.

#include "render/BarcodeSymbology.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace drenvik {

struct BarcodeText {
    QString text;
    QPointF baseline;     // the anchor on the text's baseline
    double fontSize;      // symbol units
    double width;         // the width the text should not exceed, symbol units; 0 for no limit
    Qt::Alignment anchor; // Qt::AlignHCenter, AlignLeft or AlignRight of the text at the anchor
};

struct BarcodeSymbol {
    QString fault;     // why there is no symbol; empty when there is one
    QSizeF size;       // symbol units, quiet zones and text included
    double module = 1; // symbol units per module (the X-dimension)
    QList<QRectF> bars;
    // Linear and stacked codes carry data in their bars' widths; matrix codes in where their modules are.
    bool widthsCoded = true;
    QList<BarcodeText> texts;
    bool isValid() const { return fault.isEmpty(); }
};

// Encodes value. Linear codes get bars of a height that gives the symbol the box's shape (boxAspect =
// height / width; 0 keeps the library's default height); matrix codes keep their own shape.
BarcodeSymbol encodeBarcode(const SymbologyInfo& symbology, bool checkDigit, bool showText,
                            const QString& value, double boxAspect);

} // namespace drenvik
