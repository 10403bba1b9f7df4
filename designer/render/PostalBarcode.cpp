#include "render/PostalBarcode.h"

#include "document/Geometry.h"
#include "render/PixelPainter.h"
#include "render/RecordField.h"

#include <QPainter>
#include <QVarLengthArray>
#include <algorithm>

namespace drenvik {

namespace {

// Millimetre sizes of the barcode.
constexpr double BarWidthMm = 0.5;
constexpr double SlotPitchMm = 1.66;
constexpr double BarHeightMm = 4;
constexpr double CellPitchMm = 10;
constexpr std::size_t BarsPerCell = 4;

const QString FieldPrefix = QStringLiteral("{#");

} // namespace

QString postalValue(const QString& content, const RenderData& data) {
    if (!content.startsWith(FieldPrefix)) return content;
    const std::optional<QVariant> value = currentFieldValue(data, content.mid(FieldPrefix.size()));
    if (!value || value->isNull()) return {};
    return value->toString();
}

bool isFiveDigitCode(const QString& value) {
    return std::count_if(value.cbegin(), value.cend(),
                         [](QChar c) { return c.category() == QChar::Number_DecimalDigit; }) == 5;
}

PostalCells postalCells(const QString& value) {
    PostalCells cells{};
    int sum = 0;
    int placed = 0;
    for (const QChar character : value) {
        // Any decimal digit counts, so full-width digits typed into a list are read as well.
        const int digit = character.digitValue();
        if (character.category() != QChar::Number_DecimalDigit || digit < 0) continue;
        if (placed < 6) cells[5 - placed++] = digit;
        sum += digit;
    }
    cells[6] = 10 - sum % 10;
    return cells;
}

QList<int> postalBarSlots(int value) {
    // Every value has a bar in slot 6 and three of slots 1 to 5; 5 takes the one triple no other value uses.
    static const std::array<QList<int>, 10> patterns{{
        {1, 2, 3, 6},
        {3, 4, 5, 6},
        {2, 4, 5, 6},
        {1, 4, 5, 6},
        {2, 3, 5, 6},
        {1, 3, 5, 6},
        {1, 2, 5, 6},
        {2, 3, 4, 6},
        {1, 3, 4, 6},
        {1, 2, 4, 6},
    }};
    if (value < 0 || value >= int(patterns.size())) return {};
    return patterns[std::size_t(value)];
}

void wlDrawPostalBarcode(const RenderTarget& target, const RenderData& data, double x, double y,
                         const QString& content) {
    const QString value = postalValue(content, data);
    if (value.isEmpty() || target.painter == nullptr) return;
    if (isFiveDigitCode(value)) {
        if (data.fiveDigitBarcodes) ++*data.fiveDigitBarcodes;
        return;
    }
    const PostalCells cells = postalCells(value);

    // The target's own millimetre conversion; PixelTwips already carries the view scale.
    const double pixelsPerMm = target.MmTwipsX / target.PixelTwipsX;
    const int barWidth = std::max(1, roundHalfEven(BarWidthMm * pixelsPerMm));
    const double slotPitch = SlotPitchMm * pixelsPerMm;
    const double cellPitch = CellPitchMm * pixelsPerMm;
    const double barHeight = BarHeightMm * pixelsPerMm;
    const double x0 = x / target.PixelTwipsX;
    const double y0 = y / target.PixelTwipsY;
    const int top = roundHalfEven(y0);
    const int height = roundHalfEven(y0 + barHeight) - top;

    QVarLengthArray<QRect, std::tuple_size_v<PostalCells> * BarsPerCell> bars;
    for (std::size_t cell = 0; cell < cells.size(); ++cell) {
        const double cellLeft = x0 + double(cell) * cellPitch;
        for (const int slot : postalBarSlots(cells[cell])) {
            // A vertical line of the bar width centred on the slot position.
            const int centre = roundHalfEven(cellLeft + slot * slotPitch);
            bars.append(QRect(centre - barWidth / 2, top, barWidth, height));
        }
    }
    fillBars(*target.painter, bars);
}

} // namespace drenvik
