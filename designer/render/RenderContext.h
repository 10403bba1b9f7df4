#pragma once

#include "render/RecordSource.h"

#include <QStringList>

class QPainter;

namespace drenvik {

class PictureCache;
class TextFonts;
struct BarcodeFault;

// The surface one drawing goes to. Twips become device pixels by dividing by PixelTwipsX/Y (already divided
// by the view scale) and rounding halves to even.
struct RenderTarget {
    QPainter* painter = nullptr;
    float PixelTwipsX = 15, PixelTwipsY = 15; // twips per device pixel
    float MmTwipsX = 1440.0f / 25.4f, MmTwipsY = 1440.0f / 25.4f;
    float ViewScale = 1;
    bool printing = false; // printer (or print-run page): pens doubled, design-only pictures left out
    TextFonts* fonts = nullptr; // a run's text fonts and widths, made once each; nullptr measures anew

    int pixelsX(double twips) const;
    int pixelsY(double twips) const;
};

// What the renderer reads besides the design: the link's current record and the run's counter.
struct RenderData {
    const RecordSource* record = nullptr; // nullptr: no link
    bool dataUsed = false;
    qint16 dbType = 0;
    QStringList averyNames; // field names by position for list kind 1
    bool runActive = false;
    int serialCounter = 0;
    bool showFieldData = false;
    PictureCache* pictures = nullptr; // a run's decoded stored pictures; nullptr decodes on every draw
    int* fiveDigitBarcodes = nullptr; // a run counts here the postal barcodes left out for a five-digit code
    // Barcodes that could not be drawn are added here when it is set.
    QList<BarcodeFault>* barcodeFaults = nullptr;
};

} // namespace drenvik
