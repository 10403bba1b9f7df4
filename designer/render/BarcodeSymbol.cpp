#include "render/BarcodeSymbol.h"

#include "render/QrMask.h"

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>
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

// Square-module matrix codes are drawn straight from their module grid, with the quiet zone their standard
// asks for (in modules); the library's vector output would only cost time per label. -1 for other codes.
int matrixQuietZone(BarcodeSymbology code) {
    switch (code) {
    case BarcodeSymbology::QrCode:
        return 4;
    case BarcodeSymbology::DataMatrix:
        return 1;
    default:
        return -1;
    }
}

int encode(zint_symbol* symbol, const QByteArray& bytes, bool vector) {
    const auto* source = reinterpret_cast<const unsigned char*>(bytes.constData());
    return vector ? ZBarcode_Encode_and_Buffer_Vector(symbol, source, int(bytes.size()), 0)
                  : ZBarcode_Encode(symbol, source, int(bytes.size()));
}

bool moduleIsSet(const zint_symbol& symbol, int row, int column) {
    return ((symbol.encoded_data[row][column >> 3] >> (column & 7)) & 1) != 0;
}

// The library's option that fixes a QR symbol's mask.
constexpr int QrMaskOption(int mask) {
    return (mask + 1) << 8;
}

QrModules qrModules(const zint_symbol& symbol) {
    QrModules modules;
    modules.size = symbol.width;
    modules.dark.resize(std::size_t(symbol.width * symbol.rows));
    for (int row = 0; row < symbol.rows; ++row)
        for (int column = 0; column < symbol.width; ++column)
            modules.dark[std::size_t(row * symbol.width + column)] = moduleIsSet(symbol, row, column);
    return modules;
}

// Successive rows' bars of the same span become one rectangle, so a printer gets fewer to fill.
void mergeColumns(QList<QRectF>& bars) {
    std::sort(bars.begin(), bars.end(), [](const QRectF& a, const QRectF& b) {
        return std::tuple(a.x(), a.width(), a.y()) < std::tuple(b.x(), b.width(), b.y());
    });
    QList<QRectF> merged;
    merged.reserve(bars.size());
    for (const QRectF& bar : bars) {
        if (!merged.isEmpty()) {
            QRectF& last = merged.last();
            if (last.x() == bar.x() && last.width() == bar.width() && last.bottom() == bar.top()) {
                last.setBottom(bar.bottom());
                continue;
            }
        }
        merged.append(bar);
    }
    bars = std::move(merged);
}

// The dark modules of a matrix code covered by few rectangles, one unit per module. Each module not yet
// covered starts the larger of two rectangles: its row's dark run grown down, or its column's dark run grown
// right. Rectangles may overlap (a fill paints their union), which lets each one be as large as it can, so a
// symbol takes about half the rectangles of one per run of a row: less for a printer or PDF to carry.
BarcodeSymbol matrixGeometry(const zint_symbol& symbol, int quietZone) {
    const int rows = symbol.rows;
    const int columns = symbol.width;
    std::vector<char> dark(std::size_t(rows * columns));
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            dark[std::size_t(row * columns + column)] = moduleIsSet(symbol, row, column);
    std::vector<char> covered(dark.size());
    const auto isDark = [&](int row, int column) { return dark[std::size_t(row * columns + column)] != 0; };
    const auto darkRows = [&](int column, int top, int bottom) {
        for (int row = top; row < bottom; ++row)
            if (!isDark(row, column)) return false;
        return true;
    };
    const auto darkColumns = [&](int row, int left, int right) {
        for (int column = left; column < right; ++column)
            if (!isDark(row, column)) return false;
        return true;
    };

    BarcodeSymbol result;
    result.size = QSizeF(columns + 2 * quietZone, rows + 2 * quietZone);
    result.module = 1;
    result.widthsCoded = false;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (!isDark(row, column) || covered[std::size_t(row * columns + column)]) continue;
            int wide = 1;
            while (column + wide < columns && isDark(row, column + wide))
                ++wide;
            int deep = 1;
            while (row + deep < rows && darkColumns(row + deep, column, column + wide))
                ++deep;
            int tall = 1;
            while (row + tall < rows && isDark(row + tall, column))
                ++tall;
            int across = 1;
            while (column + across < columns && darkRows(column + across, row, row + tall))
                ++across;
            if (across * tall > wide * deep) {
                wide = across;
                deep = tall;
            }
            for (int r = row; r < row + deep; ++r)
                std::fill_n(covered.begin() + r * columns + column, wide, 1);
            result.bars.append(QRectF(column + quietZone, row + quietZone, wide, deep));
        }
    }
    return result;
}

BarcodeSymbol geometry(const zint_symbol& symbol) {
    BarcodeSymbol result;
    const zint_vector& vector = *symbol.vector;
    result.size = QSizeF(vector.width, vector.height);
    result.module = UnitsPerModule * double(symbol.scale);
    for (const zint_vector_rect* r = vector.rectangles; r != nullptr; r = r->next)
        if (r->colour == -1 || r->colour == 7) // the foreground, or black
            result.bars.append(QRectF(r->x, r->y, r->width, r->height));
    mergeColumns(result.bars);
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

    const int quietZone = matrixQuietZone(symbology.code);
    ZintSymbol symbol = newSymbol(symbology, checkDigit, showText, value);
    if (symbology.code == BarcodeSymbology::QrCode) symbol->option_3 = QrMaskOption(0);
    int error = encode(symbol.get(), bytes, quietZone < 0);
    if (error < ZINT_ERROR && symbology.code == BarcodeSymbology::QrCode) {
        // Encoded with mask 0, the symbol tells which mask the penalty rules choose; another is encoded anew.
        const int mask = bestQrMask(qrModules(*symbol));
        if (mask != 0) {
            symbol = newSymbol(symbology, checkDigit, showText, value);
            symbol->option_3 = mask > 0 ? QrMaskOption(mask) : 0; // unreadable: the library chooses
            error = encode(symbol.get(), bytes, false);
        }
    }
    if (error < ZINT_ERROR && quietZone >= 0) return matrixGeometry(*symbol, quietZone);
    if (error < ZINT_ERROR && symbology.hasText && boxAspect > 0) {
        // Bars as tall as the box allows: what is not bar (text, quiet zones) stays as it is.
        const double barUnits = double(symbol->height) * UnitsPerModule * double(symbol->scale);
        const double otherUnits = double(symbol->vector->height) - barUnits;
        const double wanted = (boxAspect * double(symbol->vector->width) - otherUnits) /
                              (UnitsPerModule * double(symbol->scale));
        symbol = newSymbol(symbology, checkDigit, showText, value);
        symbol->height = float(std::max(wanted, MinBarModules));
        error = encode(symbol.get(), bytes, true);
    }
    if (error >= ZINT_ERROR || symbol->vector == nullptr) {
        result.fault = encoderFault(symbology, error, symbol->errtxt);
        return result;
    }
    return geometry(*symbol);
}

} // namespace drenvik
