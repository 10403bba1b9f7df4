#pragma once

#include "document/Model.h"

namespace drenvik {

inline constexpr double TwipsPerMm = 1440.0 / 25.4;

// Rounds to the nearest whole number, halves to the even neighbour (every conversion to device pixels).
int roundHalfEven(double value);

// ViewScale from a percent text: "75%" or "75" -> 0.75; 0 or not a number -> 1.
float viewScaleFromText(const QString& text);

// The cell's top-left corner on the page, millimetres, for column and row counted from 0.
double cellLeftMm(const LabelStock& stock, int column);
double cellTopMm(const LabelStock& stock, int row);

// Scales every object's box to a new label size (positions and sizes only).
void scaleObjectsToStock(QList<DesignObject>& objects, const LabelStock& oldStock, const LabelStock& newStock);

// The design canvas's drop shadow, twips: CInt(0.2 x the smaller label side in mm x pixelTwipsX).
qint16 shadowOffset(const LabelStock& stock, float pixelTwipsX);

} // namespace drenvik
