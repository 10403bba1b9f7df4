#pragma once

// Where the input form designer puts new elements and what a drag does to an element, in panel twips.

#include <QPointF>
#include <QRectF>

namespace drenvik {

// Within this distance of the right (or bottom) edge a press resizes rather than moves.
inline constexpr double FormEdgeTwips = 60;
// A drag never makes an element narrower or lower than this.
inline constexpr double FormMinDragTwips = 750;

enum class FormDrag { Move, Width, Height };

// Whether the bottom edge resizes: pictures, memo and picture placeholders, and the panel itself.
bool resizesHeight(qint16 kind);
// The gesture a press at `point` starts on an element's `box`.
FormDrag dragAt(const QRectF& box, QPointF point, bool heightResizable);
// The box after dragging by `travel` from `start`.
QRectF dragResult(const QRectF& start, FormDrag drag, QPointF travel);

// The caption of an inserted field: x 60, on row n of 300-twip rows that wrap at the panel's height.
QPointF fieldCaptionPlace(int n, double panelHeight);
// An inserted text or picture: x 60, on row n of 330-twip rows.
QPointF textPlace(int n, double panelHeight);
// The box of a field's placeholder beside (or, for a memo, below) its caption; a one-line box is 330 twips
// high, enough for a framed box of the default size.
QRectF fieldBoxPlace(qint16 kind, const QRectF& caption);

// A caption's height for a font size; sizes outside 0 < size <= 72 are refused.
double heightForFontSize(double size);
bool acceptedFontSize(double size);

} // namespace drenvik
