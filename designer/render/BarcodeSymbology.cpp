/*
 * Holds the table of barcode kinds the program offers, moves a barcode's options in and out of a
 * design object's general-purpose fields, and checks a value before it is encoded. Drawing code
 * reads the settings from the object, looks up the table row for their symbology and passes that
 * row with the resolved value to encodeBarcode. There barcodeValueFault runs first, and an empty
 * answer lets encoding go on. The only shared state is the constant table, so the calls need no
 * set order.
 */
#include "render/BarcodeSymbology.h"

#include <algorithm>
#include <cmath>
#include <zint.h>

namespace drenvik {

namespace {

const QString Code39Characters = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ -.$/+%");

// Accepts ASCII digits only, since QChar::isDigit would also pass digits of other scripts. An
// empty string passes, so callers must rule it out first.
bool allDigits(const QString& value) {
    return std::all_of(value.cbegin(), value.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString fault(const SymbologyInfo& symbology, const QString& why) {
    return symbology.name + QStringLiteral(": ") + why;
}

} // namespace

// EAN-13 and EAN-8 share one library id; the number of digits handed over, 12 or 7 before the
// check digit, tells them apart. That digit count is 0 for kinds whose length is not fixed here.
const QList<SymbologyInfo>& barcodeSymbologies() {
    using S = BarcodeSymbology;
    static const QList<SymbologyInfo> list{
        {S::Code128, QStringLiteral("Code 128"), BARCODE_CODE128, true, CheckDigit::Inherent, 0,
         QStringLiteral("TAMION-0001")},
        {S::Code39, QStringLiteral("Code 39"), BARCODE_CODE39, true, CheckDigit::Optional, 0,
         QStringLiteral("TAMION-39")},
        {S::Ean13, QStringLiteral("EAN-13"), BARCODE_EANX, true, CheckDigit::Computed, 12,
         QStringLiteral("880123456789")},
        {S::Ean8, QStringLiteral("EAN-8"), BARCODE_EANX, true, CheckDigit::Computed, 7,
         QStringLiteral("8801234")},
        {S::UpcA, QStringLiteral("UPC-A"), BARCODE_UPCA, true, CheckDigit::Computed, 11,
         QStringLiteral("03600029145")},
        {S::Itf14, QStringLiteral("ITF-14"), BARCODE_ITF14, true, CheckDigit::Computed, 13,
         QStringLiteral("1880123456789")},
        {S::Interleaved2of5, QStringLiteral("Interleaved 2 of 5"), BARCODE_C25INTER, true,
         CheckDigit::Optional, 0, QStringLiteral("1234567890")},
        {S::QrCode, QStringLiteral("QR Code"), BARCODE_QRCODE, false, CheckDigit::Inherent, 0,
         QStringLiteral("타미온 TAMION")},
        {S::DataMatrix, QStringLiteral("Data Matrix"), BARCODE_DATAMATRIX, false, CheckDigit::Inherent, 0,
         QStringLiteral("TAMION")},
        {S::Pdf417, QStringLiteral("PDF417"), BARCODE_PDF417, false, CheckDigit::Inherent, 0,
         QStringLiteral("TAMION")},
    };
    return list;
}

const SymbologyInfo* symbologyInfo(BarcodeSymbology code) {
    const QList<SymbologyInfo>& list = barcodeSymbologies();
    const auto it =
        std::find_if(list.cbegin(), list.cend(), [code](const auto& s) { return s.code == code; });
    // Points into the static table, so it stays valid for callers to keep; null means the code has
    // no row.
    return it == list.cend() ? nullptr : &*it;
}

QString barcodeSample(const SymbologyInfo& symbology, bool checkDigit) {
    // Interleaved 2 of 5 pairs its digits: a check digit takes the place of the last one.
    if (symbology.code == BarcodeSymbology::Interleaved2of5 && checkDigit) return symbology.sample.chopped(1);
    // With a check digit, "1234567890" is cut to nine digits, which the added digit brings back to
    // an even ten.
    return symbology.sample;
}

BarcodeSettings barcodeSettings(const DesignObject& object) {
    BarcodeSettings settings;
    // Tag counts as a symbology only when Tag3 carries the format mark; otherwise the result is
    // None, which has no table row, and nothing is drawn.
    settings.symbology =
        object.Tag3 == BarcodeFormat ? static_cast<BarcodeSymbology>(object.Tag) : BarcodeSymbology::None;
    // A flag word that is no whole number (an old file's leftover) counts as no options.
    const float tag2 = object.Tag2;
    // The range is tested before the cast because converting NaN or an out-of-range float to int
    // is undefined.
    const int flags = std::isfinite(tag2) && tag2 >= 0 && tag2 < 65536 ? int(tag2) : 0;
    settings.showText = (flags & boShowText) != 0;
    settings.checkDigit = (flags & boCheckDigit) != 0;
    settings.content = object.Cont;
    return settings;
}

void applyBarcodeSettings(DesignObject& object, const BarcodeSettings& settings) {
    object.Tag = static_cast<qint16>(settings.symbology);
    object.Tag2 = float((settings.showText ? boShowText : 0) | (settings.checkDigit ? boCheckDigit : 0));
    object.Tag3 = BarcodeFormat;
    object.Cont = settings.content;
}

// Weights run 3, 1, 3 from the rightmost digit, so one loop serves each length. For "8801234" the
// sum is 12+3+6+1+0+8+24 = 54, giving 6. Expects digits only, without the check digit.
int gtinCheckDigit(const QString& digits) {
    int sum = 0;
    int weight = 3;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += digits.at(i).digitValue() * weight;
        weight = 4 - weight;
    }
    // The outer remainder turns 10 into 0 when the sum is already a multiple of ten.
    return (10 - sum % 10) % 10;
}

QString barcodeValueFault(const SymbologyInfo& symbology, bool checkDigit, const QString& value) {
    if (value.isEmpty()) return fault(symbology, QStringLiteral("값이 비어 있습니다."));
    switch (symbology.code) {
    case BarcodeSymbology::Code128:
        if (!std::all_of(value.cbegin(), value.cend(), [](QChar c) { return c >= u' ' && c <= u'~'; }))
            return fault(symbology,
                         QStringLiteral("영문, 숫자, 공백과 기호만 쓸 수 있습니다 (한글은 안 됩니다)."));
        break;
    case BarcodeSymbology::Code39:
        if (!std::all_of(value.cbegin(), value.cend(), [](QChar c) { return Code39Characters.contains(c); }))
            return fault(symbology,
                         QStringLiteral("영문 대문자, 숫자, 공백과 - . $ / + % 만 쓸 수 있습니다."));
        break;
    case BarcodeSymbology::Interleaved2of5:
        if (!allDigits(value)) return fault(symbology, QStringLiteral("숫자만 쓸 수 있습니다."));
        // Digits are encoded in pairs, so the total including any added check digit must be even:
        // "123" passes with the option on and fails with it off.
        if ((value.size() + (checkDigit ? 1 : 0)) % 2 != 0)
            return fault(symbology, checkDigit
                                        ? QStringLiteral("검사 숫자를 붙이므로 숫자가 홀수 개여야 합니다.")
                                        : QStringLiteral("숫자가 짝수 개여야 합니다."));
        break;
    case BarcodeSymbology::Ean13:
    case BarcodeSymbology::Ean8:
    case BarcodeSymbology::UpcA:
    case BarcodeSymbology::Itf14: {
        if (!allDigits(value)) return fault(symbology, QStringLiteral("숫자만 쓸 수 있습니다."));
        const int digits = symbology.digitsWithoutCheck;
        if (value.size() != digits && value.size() != digits + 1)
            return fault(symbology, QStringLiteral("숫자 %1자리(검사 숫자를 넣으면 %2자리)여야 합니다.")
                                        .arg(digits)
                                        .arg(digits + 1));
        // One digit more than the base length means the check digit was typed: "88012346" passes
        // for EAN-8, while "88012345" is refused with 6 named as the right ending.
        if (value.size() == digits + 1) {
            const int expected = gtinCheckDigit(value.left(digits));
            if (value.back().digitValue() != expected)
                return fault(symbology,
                             QStringLiteral("검사 숫자가 맞지 않습니다. 마지막 자리는 %1이어야 합니다.")
                                 .arg(expected));
        }
        break;
    }
    // The remaining kinds take any non-empty value here; one too long for the symbol is reported
    // by the encoder instead.
    default:
        break;
    }
    return {};
}

} // namespace drenvik
