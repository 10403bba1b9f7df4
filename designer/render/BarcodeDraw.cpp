#include "render/BarcodeDraw.h"

#include "render/BarcodeSymbol.h"
#include "render/Markup.h"
#include "render/PixelPainter.h"
#include "render/RecordField.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <cmath>

namespace drenvik {

namespace {

// The face of the human-readable text; the Korean font aliases map it to an installed sans-serif face.
const QString TextFace = QStringLiteral("굴림");

QString fieldValue(const QString& name, const RenderData& data, BarcodeValue& value) {
    const bool readRecord = (data.runActive && data.dataUsed) || data.showFieldData;
    if (!readRecord) {
        if (data.runActive) {
            value.fault = QStringLiteral("목록이 연결되어 있지 않아 '%1' 필드의 값이 없습니다.").arg(name);
            return {};
        }
        value.standIn = true;
        return name;
    }
    const std::optional<QVariant> field = currentFieldValue(data, name);
    if (!field) {
        value.fault = QStringLiteral("'%1' 필드를 읽을 수 없습니다.").arg(name);
        return {};
    }
    return fieldValueText(*field);
}

void drawText(QPainter& painter, const BarcodeText& text, QPointF origin, double scale) {
    const double pixels = text.fontSize * scale;
    if (pixels < 1) return;
    QFont font(TextFace);
    font.setStyleHint(QFont::SansSerif);
    const double dpi = painter.device() != nullptr ? painter.device()->logicalDpiY() : 96;
    font.setPointSizeF(pixels * 72 / dpi);
    double width = QFontMetricsF(font, painter.device()).horizontalAdvance(text.text);
    const double limit = text.width * scale;
    if (limit > 0 && width > limit) { // a wider face than the library assumed: shrink rather than overlap
        font.setPointSizeF(font.pointSizeF() * limit / width);
        width = limit;
    }
    double x = origin.x() + text.baseline.x() * scale;
    if (text.anchor & Qt::AlignHCenter) x -= width / 2;
    if (text.anchor & Qt::AlignRight) x -= width;
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(x, origin.y() + text.baseline.y() * scale), text.text);
}

void drawSymbol(QPainter& painter, const BarcodeSymbol& symbol, const ObjectBox& box) {
    const double boxWidth = box.x2 - box.x;
    const double boxHeight = box.y2 - box.y;
    if (boxWidth <= 0 || boxHeight <= 0 || symbol.size.isEmpty()) return;
    double scale = std::min(boxWidth / symbol.size.width(), boxHeight / symbol.size.height());
    // Whole device pixels per module keep every bar and gap true to its width on coarse devices.
    const double modulePixels = scale * symbol.module;
    if (modulePixels >= 1) scale = std::floor(modulePixels) / symbol.module;
    const QPointF origin(std::round(box.x + (boxWidth - symbol.size.width() * scale) / 2),
                         std::round(box.y + (boxHeight - symbol.size.height() * scale) / 2));
    if (symbol.widthsCoded) {
        QList<QRectF> bars;
        bars.reserve(symbol.bars.size());
        for (const QRectF& bar : symbol.bars)
            bars.append(QRectF(origin + bar.topLeft() * scale, bar.size() * scale));
        fillBars(painter, bars);
    } else {
        // A module a pixel wider does not change what a matrix code reads: all in one fill, in symbol units
        // under the painter's scale, keeps a PDF small.
        PainterScope scope(painter);
        painter.translate(origin);
        painter.scale(scale, scale);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawRects(symbol.bars.constData(), int(symbol.bars.size()));
    }
    for (const BarcodeText& text : symbol.texts)
        drawText(painter, text, origin, scale);
}

// A red box with both diagonals: the value of this label could not be drawn.
void drawFaultMark(QPainter& painter, const ObjectBox& box) {
    const int width = box.x2 - box.x;
    const int height = box.y2 - box.y;
    if (width <= 0 || height <= 0) return;
    PainterScope scope(painter);
    painter.setClipRect(QRect(box.x, box.y, width, height), Qt::IntersectClip); // the mark stays in the box
    strokeOnPixelCentres(painter);
    const int penWidth = std::max(1, std::min(width, height) / 30);
    painter.setPen(QPen(QColor::fromRgb(BarcodeFaultColor), penWidth));
    painter.setBrush(Qt::NoBrush);
    const int inset = penWidth / 2;
    const QRect frame(box.x + inset, box.y + inset, width - 1 - 2 * inset, height - 1 - 2 * inset);
    painter.drawRect(frame);
    painter.drawLine(frame.topLeft(), frame.bottomRight());
    painter.drawLine(frame.topRight(), frame.bottomLeft());
}

} // namespace

BarcodeValue barcodeValue(const QString& content, const RenderData& data) {
    BarcodeValue value;
    const qsizetype length = content.size();
    qsizetype i = 0;
    while (i < length && value.fault.isEmpty()) {
        const QChar code = i + 1 < length ? content.at(i + 1) : QChar();
        const bool isCode = content.at(i) == u'{' && (code == u'#' || code == u'$');
        const qsizetype close = isCode ? content.indexOf(QLatin1Char('}'), i + 2) : -1;
        if (close < 0) { // ordinary text, including a code that is never closed
            value.text += content.at(i++);
            continue;
        }
        const QString body = content.mid(i + 2, close - i - 2);
        if (code == u'$')
            value.text += wlSerialText(body.split(QLatin1Char(',')), data.runActive ? data.serialCounter : 0);
        else
            value.text += fieldValue(body, data, value);
        i = close + 1;
    }
    if (!value.fault.isEmpty()) value.text.clear();
    return value;
}

void drawBarcodeObject(const RenderTarget& target, const DesignObject& object, const RenderData& data,
                       const ObjectBox& box) {
    const BarcodeSettings settings = barcodeSettings(object);
    const SymbologyInfo* symbology = symbologyInfo(settings.symbology);
    if (symbology == nullptr || target.painter == nullptr) return;
    const int width = box.x2 - box.x;
    const double aspect = width > 0 ? double(box.y2 - box.y) / width : 0;

    const BarcodeValue value = barcodeValue(settings.content, data);
    BarcodeSymbol symbol;
    symbol.fault = value.fault;
    if (value.fault.isEmpty())
        symbol = encodeBarcode(*symbology, settings.checkDigit, settings.showText, value.text, aspect);
    // A field's name only stands in for a record's value: the design shows a sample of the symbology instead.
    if (!symbol.isValid() && value.standIn)
        symbol = encodeBarcode(*symbology, settings.checkDigit, settings.showText,
                               barcodeSample(*symbology, settings.checkDigit), aspect);

    QPainter& painter = *target.painter;
    PainterScope scope(painter);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    if (symbol.isValid()) {
        drawSymbol(painter, symbol, box);
        return;
    }
    drawFaultMark(painter, box);
    if (data.barcodeFaults != nullptr) data.barcodeFaults->append({value.text, symbol.fault});
}

} // namespace drenvik
