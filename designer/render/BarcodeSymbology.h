#pragma once

// The symbologies a barcode object can draw and its settings as the design file keeps them: the symbology
// code in Tag, option flags in Tag2, the format mark in Tag3, the value (typed text, serial code or field
// code) in Cont.

#include "document/Model.h"

#include <QList>
#include <QString>

namespace drenvik {

// Stored in Tag; 0 is the kind's old reserved state, which draws nothing.
enum class BarcodeSymbology : qint16 {
    None = 0,
    Code128 = 1,
    Code39 = 2,
    Ean13 = 3,
    Ean8 = 4,
    UpcA = 5,
    Itf14 = 6,
    Interleaved2of5 = 7,
    QrCode = 8,
    DataMatrix = 9,
    Pdf417 = 10,
};

// Tag3 of a barcode this build wrote. Objects of the kind without it (files from before barcodes drew) keep
// whatever they hold and draw nothing.
inline constexpr float BarcodeFormat = 1;

// Option flags, stored in Tag2 as a whole number.
enum BarcodeOption : int {
    boShowText = 1,   // human-readable text under the bars, where the symbology has it
    boCheckDigit = 2, // append the optional check digit (Code 39, Interleaved 2 of 5)
};

// How a symbology treats its check digit.
enum class CheckDigit {
    Inherent, // part of the symbol, nothing to choose (Code 128, the 2D codes)
    Optional, // the user chooses
    Computed, // always there: computed when left out, verified when typed (EAN, UPC, ITF-14)
};

struct SymbologyInfo {
    BarcodeSymbology code;
    QString name; // as menus and messages show it
    int zintId;   // the library's symbology number
    bool hasText; // linear codes print their value under the bars
    CheckDigit check;
    int digitsWithoutCheck; // fixed-length numeric codes: digits before the check digit, else 0
    QString sample;         // a valid value without the optional check digit
};

// Every symbology, in the order the barcode dialog offers them.
const QList<SymbologyInfo>& barcodeSymbologies();

// The entry of a code; nullptr for None and for codes this build does not know.
const SymbologyInfo* symbologyInfo(BarcodeSymbology code);

// A valid value of the symbology with or without the optional check digit.
QString barcodeSample(const SymbologyInfo& symbology, bool checkDigit);

// A barcode object's settings, read from and written to its stored members.
struct BarcodeSettings {
    BarcodeSymbology symbology = BarcodeSymbology::Code128;
    bool showText = true;
    bool checkDigit = false;
    QString content; // typed text, "{$...}" serial code or "{#...}" field code, or text mixing them
    friend bool operator==(const BarcodeSettings&, const BarcodeSettings&) = default;
};

BarcodeSettings barcodeSettings(const DesignObject& object);
// Writes the settings into Tag, Tag2, Tag3 and Cont; the other members are left as they are.
void applyBarcodeSettings(DesignObject& object, const BarcodeSettings& settings);

// Why a value cannot be drawn in a symbology, as the user reads it; empty when it can (as far as can be told
// without encoding: lengths the symbol cannot hold are found by the encoder).
QString barcodeValueFault(const SymbologyInfo& symbology, bool checkDigit, const QString& value);

// The check digit of EAN, UPC and ITF-14 digits (weights 3 and 1 from the right).
int gtinCheckDigit(const QString& digits);

} // namespace drenvik
