/*
 * Supplies the Korean names of shape kinds, outline styles and picture fits, and turns a list
 * position plus the fill box into a Tag. The functions keep no state: a kind without names gives
 * an empty result, and the percent checks return text for the caller to use.
 */
#include "editor/ShapeStyles.h"

#include <cmath>

namespace drenvik {

namespace {

const QStringList LineStyles{QStringLiteral("사선 (↘)"), QStringLiteral("사선 (↗)"), QStringLiteral("수평선"),
                             QStringLiteral("수직선")};

// The two outline names of a closed shape.
QStringList outlineNames(qint16 kind) {
    switch (kind) {
    case otRectangle:
        return {QStringLiteral("직사각형"), QStringLiteral("정사각형")};
    case otRoundRect:
        return {QStringLiteral("둥근 직사각형"), QStringLiteral("둥근 정사각형")};
    case otOval:
        return {QStringLiteral("타원"), QStringLiteral("동그라미")};
    default:
        return {};
    }
}

} // namespace

QString shapeCaption(qint16 kind) {
    switch (kind) {
    case otRectangle:
        return QStringLiteral("사각형");
    case otRoundRect:
        return QStringLiteral("둥근사각형");
    case otOval:
        return QStringLiteral("원");
    case otLine:
        return QStringLiteral("선");
    default:
        return {};
    }
}

bool isClosedShape(qint16 kind) {
    return kind == otRectangle || kind == otRoundRect || kind == otOval;
}

QStringList pictureFitNames() {
    return {QStringLiteral("테두리 영역에 맞춥니다."), QStringLiteral("원래 크기대로 보여줍니다."),
            QStringLiteral("원래 모양대로 테두리에 맞춥니다.")};
}

QStringList shapeBandStyles(qint16 kind) {
    return kind == otLine ? LineStyles : outlineNames(kind);
}

QStringList shapeDialogStyles(qint16 kind) {
    if (kind == otLine) return LineStyles;
    QStringList styles = outlineNames(kind);
    // The filled variants follow both outlines, so position 3 is the second outline filled, the
    // same value shapeTagFromBand gives for position 1 with the box ticked.
    for (const QString& name : outlineNames(kind))
        styles << name + QStringLiteral("(채우기)");
    return styles;
}

qint16 shapeTagFromBand(qint16 kind, int position, bool filled) {
    // A line ignores `filled` because its positions 2 and 3 are styles of their own: position 1
    // with `filled` gives 3 for an oval but 1 for a line.
    return qint16(position + (isClosedShape(kind) && filled ? 2 : 0));
}

QString cornerPercentWhileTyping(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 1 || value > 50) return {};
    // Formatting the parsed value drops padding and trailing zeros: " 20.50 " becomes "20.5".
    return QString::number(value);
}

QString cornerPercentFault(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    const QString range = QStringLiteral("\r\n입력 가능 범위는 1%에서 50%까지 입니다.");
    QString fault;
    if (!ok || !std::isfinite(value))
        fault = QStringLiteral("올바른 숫자가 아닙니다.");
    else if (value < 1)
        fault = QStringLiteral("숫자가 너무 작습니다.") + range;
    else if (value > 50)
        fault = QStringLiteral("숫자가 너무 큽니다.") + range;
    else
        return {};
    return fault + QStringLiteral("\r\n다시 입력하십시요");
}

} // namespace drenvik
