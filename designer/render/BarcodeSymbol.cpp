#include "render/BarcodeSymbol.h"

#include <algorithm>
#include <memory>
#include <zint.h>

namespace drenvik {

namespace {

// ECI 26: the bytes are UTF-8, so readers decode Korean text as the user typed it.
constexpr int EciUtf8 = 26;
// Bars shorter than this many modules would not scan; a flatter box gets a smaller symbol instead.
constexpr double MinBarModules = 5;
// The library's symbol units per module at scale 1.
constexpr double UnitsPerModule = 2;

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};
using ZintSymbol = std::unique_ptr<zint_symbol, SymbolDeleter>;

bool isAscii(const QString& value) {
    return std::all_of(value.cbegin(), value.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

// The library's error as the user reads it; its own text is English and only added for the rare cases with
// no Korean account.
QString encoderFault(const SymbologyInfo& symbology, int error, const char* text) {
    const QString prefix = symbology.name + QStringLiteral(": ");
    if (error == ZINT_ERROR_TOO_LONG) return prefix + QStringLiteral("값이 너무 길어 담을 수 없습니다.");
    if (error == ZINT_ERROR_INVALID_DATA || error == ZINT_ERROR_INVALID_CHECK)
        return prefix + QStringLiteral("담을 수 없는 값입니다. (%1)").arg(QString::fromUtf8(text));
    return prefix + QStringLiteral("바코드를 만들지 못했습니다. (%1)").arg(QString::fromUtf8(text));
}

ZintSymbol newSymbol(const SymbologyInfo& symbology, bool checkDigit, bool showText, const QString& value) {
    ZintSymbol symbol(ZBarcode_Create());
    symbol->symbology = symbology.zintId;
    symbol->input_mode = UNICODE_MODE;
    symbol->output_options = BARCODE_QUIET_ZONES;
    symbol->show_hrt = showText && symbology.hasText ? 1 : 0;
    if (symbology.check == CheckDigit::Optional && checkDigit) symbol->option_2 = 1;
    if (!isAscii(value)) symbol->eci = EciUtf8;
    return symbol;
}

int encode(zint_symbol* symbol, const QByteArray& bytes) {
    return ZBarcode_Encode_and_Buffer_Vector(
        symbol, reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()), 0);
}

BarcodeSymbol geometry(const zint_symbol& symbol) {
    BarcodeSymbol result;
    const zint_vector& vector = *symbol.vector;
    result.size = QSizeF(vector.width, vector.height);
    result.module = UnitsPerModule * double(symbol.scale);
    for (const zint_vector_rect* r = vector.rectangles; r != nullptr; r = r->next)
        if (r->colour == -1 || r->colour == 7) // the foreground, or black
            result.bars.append(QRectF(r->x, r->y, r->width, r->height));
    for (const zint_vector_string* s = vector.strings; s != nullptr; s = s->next) {
        const Qt::Alignment anchor = s->halign == 1   ? Qt::AlignLeft
                                     : s->halign == 2 ? Qt::AlignRight
                                                      : Qt::AlignHCenter;
        result.texts.append({QString::fromUtf8(reinterpret_cast<const char*>(s->text), s->length),
                             QPointF(s->x, s->y), s->fsize, s->width, anchor});
    }
    return result;
}

} // namespace

BarcodeSymbol encodeBarcode(const SymbologyInfo& symbology, bool checkDigit, bool showText,
                            const QString& value, double boxAspect) {
    BarcodeSymbol result;
    result.fault = barcodeValueFault(symbology, checkDigit, value);
    if (!result.isValid()) return result;
    // A typed check digit has been verified; the library computes it again from the digits before it.
    const QString data =
        symbology.check == CheckDigit::Computed ? value.left(symbology.digitsWithoutCheck) : value;
    const QByteArray bytes = data.toUtf8();

    ZintSymbol symbol = newSymbol(symbology, checkDigit, showText, value);
    int error = encode(symbol.get(), bytes);
    if (error < ZINT_ERROR && symbology.hasText && boxAspect > 0) {
        // Bars as tall as the box allows: what is not bar (text, quiet zones) stays as it is.
        const double barUnits = double(symbol->height) * UnitsPerModule * double(symbol->scale);
        const double otherUnits = double(symbol->vector->height) - barUnits;
        const double wanted = (boxAspect * double(symbol->vector->width) - otherUnits) /
                              (UnitsPerModule * double(symbol->scale));
        symbol = newSymbol(symbology, checkDigit, showText, value);
        symbol->height = float(std::max(wanted, MinBarModules));
        error = encode(symbol.get(), bytes);
    }
    if (error >= ZINT_ERROR || symbol->vector == nullptr) {
        result.fault = encoderFault(symbology, error, symbol->errtxt);
        return result;
    }
    return geometry(*symbol);
}

} // namespace drenvik
