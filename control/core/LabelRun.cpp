/*
 * Lays out the ticked entries as numbered labels and paints them. RunPlan turns a label number
 * into its entry and its place by arithmetic; printRun() and drawPreviewPage() walk those numbers,
 * find the cell's corner and leave the painting to drawLabel(). Printing covers the whole run and
 * applies the device margins, while the preview covers one sheet at a given zoom without them.
 * Label and sheet numbers count from 0, but preview pages and start positions count from 1.
 */
#include "core/LabelRun.h"

#include "print/Units.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace kestal {

namespace {

// A font whose size is in output units, so it scales with the painter like everything else.
QFont outputFont(const QString& face, double points, double zoom) {
    // A point is 20 twips, so 9 points give a pixel size of 180 at zoom 1 and 90 at zoom 0.5. The
    // minimum of 1 is there because Qt requires a pixel size above zero.
    QFont font(face);
    font.setPixelSize(std::max(1, tamion::print::roundHalfEven(points * 20 * zoom)));
    return font;
}

// Red is in the lowest byte, the reverse of Qt's own QRgb order: 0x0000FF is pure red.
QColor colourOf(quint32 colour) {
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// QPainter places text by its baseline, so the ascent is added to make `topLeft` the top of the
// line. The metrics use the painter's device so that they match what is drawn.
void drawText(QPainter& painter, const QFont& font, QPointF topLeft, const QString& text) {
    painter.setFont(font);
    painter.drawText(topLeft + QPointF(0, QFontMetricsF(font, painter.device()).ascent()), text);
}

} // namespace

// Copies and start position below 1 are raised to 1. The ticked entries are copied in list order,
// so later changes to the list do not affect the plan.
RunPlan::RunPlan(const TemplateStock& stock, const QList<DataLine>& entries, const RunSettings& settings)
    : stock_(stock), copies_(std::max(settings.copies, 1)), startPos_(std::max(settings.startPos, 1)) {
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(ticked_),
                 [](const DataLine& line) { return line.ticked; });
}

qint64 RunPlan::sheetCount() const {
    return kestal::sheetCount(labelCount(), startPos_, stock_);
}

// Copies of an entry follow one another: with 3 copies, labels 0 to 2 are the first entry and
// label 3 is the second. `label` must lie below labelCount(), since at() does not accept an index
// out of range.
const DataLine& RunPlan::entryOf(qint64 label) const {
    return ticked_.at(label / copies_);
}

LabelSlot RunPlan::slotOf(qint64 label) const {
    return labelSlot(label, startPos_, stock_);
}

// The positions skipped on the first sheet are subtracted. With 10 labels per sheet and start
// position 4, sheet 0 starts at label 0 (-3 raised to 0) and sheet 1 at label 7.
qint64 RunPlan::firstOnSheet(qint64 sheet) const {
    const qint64 first = std::max<qint64>(0, sheet * std::max(stock_.labelsPerSheet(), 1) - (startPos_ - 1));
    return std::min(first, labelCount());
}

void drawLabel(QPainter& painter, const QList<TemplateItem>& items, const DataLine& entry, QPointF corner,
               double zoom) {
    for (const TemplateItem& item : items) {
        if (item.kind != ItemKind::Picture || item.picture.isNull()) continue;
        painter.drawImage(QRectF(corner.x() + item.left * zoom, corner.y() + item.top * zoom,
                                 item.width * zoom, item.height * zoom),
                          item.picture);
    }
    QList<const TemplateItem*> texts;
    for (const TemplateItem& item : items)
        if (item.kind != ItemKind::Picture) texts.append(&item);
    // Items at the same top and left keep their layout order, so the later one is drawn over the
    // earlier.
    std::stable_sort(texts.begin(), texts.end(), [](const TemplateItem* a, const TemplateItem* b) {
        return a->top != b->top ? a->top < b->top : a->left < b->left;
    });
    for (const TemplateItem* item : texts) {
        QFont font = outputFont(item->fontName, item->fontSize, zoom);
        font.setBold(item->bold);
        font.setItalic(item->italic);
        font.setStrikeOut(item->strikethrough);
        font.setUnderline(item->underline);
        painter.setPen(colourOf(item->colour));
        // A field item's text is the name of a data field. An unknown name gives number 0 and so
        // draws nothing.
        const QString text =
            item->kind == ItemKind::Field ? entry.value(dataFieldNumber(item->text)) : item->text;
        drawText(painter, font, QPointF(corner.x() + item->left * zoom, corner.y() + item->top * zoom), text);
    }
}

qint64 printRun(QPainter& painter, const TemplateStock& stock, const QList<TemplateItem>& items,
                const RunPlan& plan, const RunSettings& settings, const std::function<bool()>& newPage,
                const std::function<void(qint64)>& progress) {
    const CellGrid grid = cellGrid(stock, 1.0, settings.marginTop, settings.marginLeft);
    qint64 sheet = 0;
    for (qint64 label = 0; label < plan.labelCount(); ++label) {
        const LabelSlot slot = plan.slotOf(label);
        // `sheet` starts at 0, so the first sheet needs no newPage(). If newPage() fails, the
        // current label's number equals the count already printed, as numbering starts at 0.
        if (slot.sheet != sheet) {
            if (!newPage()) return label;
            sheet = slot.sheet;
        }
        drawLabel(painter, items, plan.entryOf(label), cellCorner(grid, stock, slot.slot, settings.order),
                  1.0);
        if (progress) progress(label + 1);
    }
    return plan.labelCount();
}

void drawPreviewPage(QPainter& painter, const TemplateStock& stock, const QList<TemplateItem>& items,
                     const RunPlan& plan, const RunSettings& settings, double zoom, qint64 page) {
    const CellGrid grid = cellGrid(stock, zoom);
    const qint64 sheet = page - 1;
    // Starts at the sheet's first label and stops at the first one that belongs to another, so the
    // cost does not grow with the length of the run.
    for (qint64 label = plan.firstOnSheet(sheet); label < plan.labelCount(); ++label) {
        const LabelSlot slot = plan.slotOf(label);
        if (slot.sheet != sheet) break;
        const QPoint corner = cellCorner(grid, stock, slot.slot, settings.order);
        // Set again for each cell because drawLabel() changes the pen. Width 0 gives a line one
        // pixel wide at any scale.
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(corner, QSize(grid.width, grid.height)));
        drawLabel(painter, items, plan.entryOf(label), corner, zoom);
    }
}

void drawMarginPage(QPainter& painter) {
    const QFont font = outputFont(QStringLiteral("굴림체"), 9, 1.0);
    const double lineHeight = QFontMetricsF(font, painter.device()).height();
    painter.setPen(Qt::black);
    // A millimetre is about 56.7 twips, so the text begins 2 mm from the left and 3 mm from the
    // top of the origin.
    drawText(painter, font, QPointF(113.4, 170.1),
             QStringLiteral("위의 선은 사용하시는 프린터의 인쇄 가능 시작부분을 나타냅니다."));
    drawText(
        painter, font, QPointF(113.4, 170.1 + lineHeight),
        QStringLiteral("종이의 끝에서 선까지의 길이(mm)를 자로 재신 후, 윗마진과 왼쪽마진에 설정하세요."));
    painter.setPen(QPen(Qt::black, 15));
    painter.drawLine(QPointF(0, 0), QPointF(1701, 0));
    painter.drawLine(QPointF(0, 0), QPointF(0, 1701));
}

} // namespace kestal
