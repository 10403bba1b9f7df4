#pragma once

// Drawing a barcode object: its value resolved for the current record and label, the symbol scaled into
// the object's box, or a visible mark when the value cannot be drawn.

#include "document/Model.h"
#include "render/RenderContext.h"
#include "render/Shapes.h"

namespace drenvik {

// A barcode that could not be drawn, as a run reports it.
struct BarcodeFault {
    QString value;   // the resolved value (empty when a field could not be read)
    QString message; // why, as the user reads it
    friend bool operator==(const BarcodeFault&, const BarcodeFault&) = default;
};

// The value of a barcode's content: typed text with field codes "{#name}" and serial codes "{$...}" resolved
// as text objects resolve them. Outside a run and the data view a field code stands for its name (standIn),
// since no record is there to read; in a run a field that cannot be read is a fault.
struct BarcodeValue {
    QString text;
    QString fault;
    bool standIn = false;
};
BarcodeValue barcodeValue(const QString& content, const RenderData& data);

// Draws a barcode object in its box (device pixels). Objects of no known symbology draw nothing, as the
// kind did before it drew barcodes. A value that cannot be drawn gives a red crossed box and a fault in
// data.barcodeFaults.
void drawBarcodeObject(const RenderTarget& target, const DesignObject& object, const RenderData& data,
                       const ObjectBox& box);

// The colour of the mark a barcode that cannot be drawn leaves in its box.
inline constexpr QRgb BarcodeFaultColor = 0xFFE00000;

} // namespace drenvik
