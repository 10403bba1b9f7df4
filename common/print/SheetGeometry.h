#pragma once

// A sheet of labels as the printer sees it, in millimetres: the page, the first label's corner, the grid of
// labels and the gaps between them. Whoever keeps its own stock record turns it into this.

namespace tamion::print {

enum class LabelShape { Rectangle, RoundedRectangle, Circle };

struct SheetGeometry {
    double pageWidth = 0, pageHeight = 0; // the page as the labels lie on it
    bool landscape = false;               // the orientation to ask of a printer
    double leftMargin = 0, topMargin = 0;
    int cols = 1, rows = 1;
    double width = 0, height = 0;  // one label
    double hPitch = 0, vPitch = 0; // the gaps between labels
    LabelShape shape = LabelShape::Rectangle;
};

// A cell's top-left corner on the page, millimetres, for column and row counted from 0.
double cellLeftMm(const SheetGeometry& sheet, int column);
double cellTopMm(const SheetGeometry& sheet, int row);

} // namespace tamion::print
