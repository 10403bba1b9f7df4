#include "editor/EditorIcons.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOption>
#include <functional>

namespace drenvik {

namespace {

// Colours of the set: ink for outlines and text, one accent, and a few fills.
const QColor Ink(0x33, 0x3b, 0x47);
const QColor Accent(0x2b, 0x6c, 0xc4);
const QColor Paper(0xff, 0xff, 0xff);
const QColor Folder(0xe9, 0xb9, 0x4c);
const QColor ListGreen(0x3a, 0x96, 0x5c);
const QColor Warm(0xd9, 0x53, 0x3b);

using Painter = std::function<void(QPainter&)>; // draws in a 16 x 16 box

QPen inkPen(double width = 1.1, const QColor& color = Ink) {
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void sheet(QPainter& p, const QRectF& r = {3.5, 1.5, 9, 13}) {
    QPainterPath path;
    const double fold = 3;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(inkPen());
    p.setBrush(Paper);
    p.drawPath(path);
    p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
    p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
}

void glyph(QPainter& p, const QString& text, const QRectF& box, int weight = QFont::Bold, bool italic = false,
           const QColor& color = Ink) {
    QFont font(QStringLiteral("Sans"));
    font.setPixelSize(int(box.height()));
    font.setWeight(QFont::Weight(weight));
    font.setItalic(italic);
    p.setFont(font);
    p.setPen(color);
    p.drawText(box, Qt::AlignCenter, text);
}

void plusBadge(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(ListGreen);
    p.drawEllipse(QRectF(9.5, 9.5, 6, 6));
    p.setPen(inkPen(1.2, Paper));
    p.drawLine(QPointF(12.5, 10.8), QPointF(12.5, 14.2));
    p.drawLine(QPointF(10.8, 12.5), QPointF(14.2, 12.5));
}

void folder(QPainter& p) {
    QPainterPath back;
    back.moveTo(1.5, 4);
    back.lineTo(6, 4);
    back.lineTo(7.5, 5.5);
    back.lineTo(13.5, 5.5);
    back.lineTo(13.5, 13.5);
    back.lineTo(1.5, 13.5);
    back.closeSubpath();
    p.setPen(inkPen());
    p.setBrush(Folder.darker(115));
    p.drawPath(back);
    QPainterPath front;
    front.moveTo(1.5, 13.5);
    front.lineTo(3.5, 7.5);
    front.lineTo(15, 7.5);
    front.lineTo(13.5, 13.5);
    front.closeSubpath();
    p.setBrush(Folder);
    p.drawPath(front);
}

void table(QPainter& p, const QRectF& r = {1.5, 2.5, 11, 10}) {
    p.setPen(inkPen());
    p.setBrush(Paper);
    p.drawRect(r);
    p.setPen(Qt::NoPen);
    p.setBrush(ListGreen);
    p.drawRect(QRectF(r.left() + 0.5, r.top() + 0.5, r.width() - 1, 2.5));
    p.setPen(inkPen(0.8, QColor(0x8a, 0x93, 0x9e)));
    for (double y = r.top() + 5.5; y < r.bottom(); y += 2.5)
        p.drawLine(QPointF(r.left() + 1, y), QPointF(r.right() - 1, y));
    p.drawLine(QPointF(r.left() + 4, r.top() + 3), QPointF(r.left() + 4, r.bottom() - 0.5));
}

void arrowHead(QPainter& p, QPointF tip, QPointF from, const QColor& color = Accent) {
    const QLineF axis(tip, from);
    QLineF a = axis;
    a.setLength(3.5);
    QLineF left = a, right = a;
    left.setAngle(a.angle() + 35);
    right.setAngle(a.angle() - 35);
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(left.p2());
    head.lineTo(right.p2());
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(head);
}

void stackedSquares(QPainter& p, bool frontOnTop) {
    const QRectF back(1.5, 1.5, 8, 8), front(6.5, 6.5, 8, 8);
    const QColor backFill(0xc8, 0xd3, 0xe2);
    p.setPen(inkPen());
    if (frontOnTop) {
        p.setBrush(backFill);
        p.drawRect(back);
        p.setBrush(Accent);
        p.drawRect(front);
    } else {
        p.setBrush(Accent);
        p.drawRect(front);
        p.setBrush(backFill);
        p.drawRect(back);
    }
}

void alignLines(QPainter& p, Qt::Alignment align) {
    p.setPen(inkPen(1.4));
    const double widths[] = {12, 8, 12, 8};
    for (int i = 0; i < 4; ++i) {
        const double w = widths[i];
        const double left = align == Qt::AlignLeft ? 2 : align == Qt::AlignRight ? 14 - w : 8 - w / 2;
        const double y = 3.5 + i * 3;
        p.drawLine(QPointF(left, y), QPointF(left + w, y));
    }
}

void verticalAlign(QPainter& p, int where) {
    p.setPen(inkPen(0.9, QColor(0x8a, 0x93, 0x9e)));
    p.setBrush(Paper);
    p.drawRect(QRectF(2.5, 1.5, 11, 13));
    p.setPen(inkPen(1.4));
    if (where == 3) {
        for (double y : {4.0, 8.0, 12.0})
            p.drawLine(QPointF(4.5, y), QPointF(11.5, y));
        return;
    }
    const double top = where == 0 ? 4 : where == 1 ? 6.5 : 9;
    for (int i = 0; i < 2; ++i)
        p.drawLine(QPointF(4.5, top + i * 2.8), QPointF(11.5, top + i * 2.8));
}

void envelope(QPainter& p) {
    p.setPen(inkPen());
    p.setBrush(Paper);
    p.drawRect(QRectF(1.5, 3.5, 13, 9));
    p.drawLine(QPointF(1.5, 3.5), QPointF(8, 8.5));
    p.drawLine(QPointF(14.5, 3.5), QPointF(8, 8.5));
}

void postalBars(QPainter& p, const QRectF& r) {
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    const double heights[] = {1, 0.55, 1, 0.55, 0.55, 1, 0.55, 1};
    const double step = r.width() / 8;
    for (int i = 0; i < 8; ++i) {
        const double h = r.height() * heights[i];
        p.drawRect(QRectF(r.left() + i * step, r.bottom() - h, step * 0.55, h));
    }
}

const QHash<QString, Painter>& painters() {
    static const QHash<QString, Painter> byKey{
        // tbGeneric: file, edit and list commands
        {QStringLiteral("keyNew"),
         [](QPainter& p) {
             sheet(p);
             plusBadge(p);
         }},
        {QStringLiteral("keyOpen"), [](QPainter& p) { folder(p); }},
        {QStringLiteral("keySave"),
         [](QPainter& p) {
             p.setPen(inkPen());
             p.setBrush(Accent);
             p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1.5, 1.5);
             p.setBrush(Paper);
             p.drawRect(QRectF(4, 1.5, 8, 5));
             p.setBrush(QColor(0xdd, 0xe4, 0xee));
             p.drawRect(QRectF(3.5, 9, 9, 5.5));
         }},
        {QStringLiteral("keyPrint"),
         [](QPainter& p) {
             p.setPen(inkPen());
             p.setBrush(Paper);
             p.drawRect(QRectF(4.5, 1.5, 7, 5));
             p.setBrush(QColor(0x9a, 0xa4, 0xb1));
             p.drawRoundedRect(QRectF(1.5, 6, 13, 6), 1.2, 1.2);
             p.setBrush(Paper);
             p.drawRect(QRectF(4.5, 10, 7, 4.5));
             p.setPen(Qt::NoPen);
             p.setBrush(ListGreen);
             p.drawEllipse(QRectF(11.3, 7.3, 1.6, 1.6));
         }},
        {QStringLiteral("keyPreView"),
         [](QPainter& p) {
             sheet(p, {1.5, 1.5, 9, 12});
             p.setPen(inkPen(1.4));
             p.setBrush(QColor(0xdd, 0xea, 0xfa));
             p.drawEllipse(QRectF(6.5, 6.5, 6, 6));
             p.drawLine(QPointF(11.6, 11.6), QPointF(14.5, 14.5));
         }},
        {QStringLiteral("keyCut"),
         [](QPainter& p) {
             p.setPen(inkPen(1.2));
             p.drawLine(QPointF(4.5, 1.5), QPointF(10.5, 10));
             p.drawLine(QPointF(11.5, 1.5), QPointF(5.5, 10));
             p.setBrush(Qt::NoBrush);
             p.setPen(inkPen(1.3, Warm));
             p.drawEllipse(QRectF(2, 10, 4.5, 4.5));
             p.drawEllipse(QRectF(9.5, 10, 4.5, 4.5));
         }},
        {QStringLiteral("keyCopy"),
         [](QPainter& p) {
             sheet(p, {1.5, 1.5, 8, 10});
             sheet(p, {6.5, 4.5, 8, 10});
         }},
        {QStringLiteral("keyPaste"),
         [](QPainter& p) {
             p.setPen(inkPen());
             p.setBrush(Folder);
             p.drawRoundedRect(QRectF(1.5, 2.5, 10, 12), 1, 1);
             p.setBrush(QColor(0x9a, 0xa4, 0xb1));
             p.drawRect(QRectF(4, 1.5, 5, 2.5));
             sheet(p, {6.5, 6.5, 8, 8});
         }},
        {QStringLiteral("keyUndo"),
         [](QPainter& p) {
             QPainterPath curve;
             curve.moveTo(4, 6.5);
             curve.cubicTo(8, 3, 14.5, 5, 13.5, 10);
             curve.cubicTo(13, 12.5, 11, 13.5, 9, 13.5);
             p.setPen(inkPen(1.6, Accent));
             p.setBrush(Qt::NoBrush);
             p.drawPath(curve);
             arrowHead(p, {2, 8.5}, {6, 5});
         }},
        {QStringLiteral("keyDBNew"),
         [](QPainter& p) {
             table(p);
             plusBadge(p);
         }},
        {QStringLiteral("keyDBOpen"),
         [](QPainter& p) {
             table(p, {4.5, 1.5, 10, 8});
             folder(p);
         }},
        {QStringLiteral("keyManage"),
         [](QPainter& p) {
             table(p, {1.5, 1.5, 12, 12});
             p.setPen(inkPen(1.2, ListGreen));
             p.drawLine(QPointF(7, 9), QPointF(8.5, 10.7));
             p.drawLine(QPointF(8.5, 10.7), QPointF(12, 6.5));
         }},
        {QStringLiteral("keyLink"),
         [](QPainter& p) {
             p.setPen(inkPen(1.6, Accent));
             p.setBrush(Qt::NoBrush);
             p.drawRoundedRect(QRectF(1.5, 5.5, 7, 5), 2.5, 2.5);
             p.setPen(inkPen(1.6, ListGreen));
             p.drawRoundedRect(QRectF(7.5, 5.5, 7, 5), 2.5, 2.5);
         }},
        {QStringLiteral("keyWizard"),
         [](QPainter& p) {
             envelope(p);
             p.setPen(Qt::NoPen);
             p.setBrush(Folder.darker(105));
             QPainterPath star;
             const QPointF c(12, 4);
             for (int i = 0; i < 10; ++i) {
                 QLineF ray(c, c + QPointF(0, -(i % 2 ? 1.6 : 3.8)));
                 ray.setAngle(90 + i * 36);
                 if (i == 0)
                     star.moveTo(ray.p2());
                 else
                     star.lineTo(ray.p2());
             }
             star.closeSubpath();
             p.drawPath(star);
         }},

        // tbObject: the drawing tools and selection commands
        {QStringLiteral("keyPointer"),
         [](QPainter& p) {
             QPainterPath arrow;
             arrow.moveTo(4, 1.5);
             arrow.lineTo(4, 13);
             arrow.lineTo(6.8, 10.4);
             arrow.lineTo(8.8, 14.6);
             arrow.lineTo(10.6, 13.8);
             arrow.lineTo(8.7, 9.7);
             arrow.lineTo(12.3, 9.7);
             arrow.closeSubpath();
             p.setPen(inkPen(1));
             p.setBrush(Paper);
             p.drawPath(arrow);
         }},
        {QStringLiteral("keyText"),
         [](QPainter& p) {
             glyph(p, QStringLiteral("가"), {0, 0, 16, 15});
         }},
        {QStringLiteral("keyPicture"),
         [](QPainter& p) {
             p.setPen(inkPen());
             p.setBrush(QColor(0xdd, 0xea, 0xfa));
             p.drawRect(QRectF(1.5, 2.5, 13, 11));
             QPainterPath hills;
             hills.moveTo(2, 13);
             hills.lineTo(6, 7.5);
             hills.lineTo(9, 11);
             hills.lineTo(11, 9);
             hills.lineTo(14, 13);
             hills.closeSubpath();
             p.setPen(Qt::NoPen);
             p.setBrush(ListGreen);
             p.drawPath(hills);
             p.setBrush(Folder);
             p.drawEllipse(QRectF(10, 4, 2.6, 2.6));
         }},
        {QStringLiteral("keyBarCode"),
         [](QPainter& p) {
             p.setPen(Qt::NoPen);
             p.setBrush(Ink);
             const double widths[] = {1, 0.6, 1.6, 0.6, 0.6, 1.6, 1, 0.6, 1.6};
             double x = 1.5;
             for (double w : widths) {
                 p.drawRect(QRectF(x, 2.5, w, 11));
                 x += w + 0.9;
             }
         }},
        {QStringLiteral("keyRect"),
         [](QPainter& p) {
             p.setPen(inkPen(1.3));
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(2, 3.5, 12, 9));
         }},
        {QStringLiteral("keyRound"),
         [](QPainter& p) {
             p.setPen(inkPen(1.3));
             p.setBrush(Qt::NoBrush);
             p.drawRoundedRect(QRectF(2, 3.5, 12, 9), 3, 3);
         }},
        {QStringLiteral("keyOval"),
         [](QPainter& p) {
             p.setPen(inkPen(1.3));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QRectF(1.5, 3, 13, 10));
         }},
        {QStringLiteral("keyLine"),
         [](QPainter& p) {
             p.setPen(inkPen(1.5));
             p.drawLine(QPointF(2.5, 13.5), QPointF(13.5, 2.5));
         }},
        {QStringLiteral("keyPostCode"),
         [](QPainter& p) {
             envelope(p);
             postalBars(p, {4, 10, 8, 2.2});
         }},
        {QStringLiteral("keySelAll"),
         [](QPainter& p) {
             QPen dotted = inkPen(1, Accent);
             dotted.setStyle(Qt::DotLine);
             p.setPen(dotted);
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(1.5, 1.5, 13, 13));
             p.setPen(inkPen());
             p.setBrush(QColor(0xc8, 0xd3, 0xe2));
             p.drawRect(QRectF(4, 4, 4, 4));
             p.drawEllipse(QRectF(8, 8, 4.5, 4.5));
         }},
        {QStringLiteral("keySelNext"),
         [](QPainter& p) {
             p.setPen(inkPen());
             p.setBrush(QColor(0xc8, 0xd3, 0xe2));
             p.drawRect(QRectF(1.5, 4.5, 6, 7));
             p.setPen(inkPen(1.6, Accent));
             p.drawLine(QPointF(9, 8), QPointF(13, 8));
             arrowHead(p, {15, 8}, {9, 8});
         }},
        {QStringLiteral("keySelPrev"),
         [](QPainter& p) {
             p.setPen(inkPen());
             p.setBrush(QColor(0xc8, 0xd3, 0xe2));
             p.drawRect(QRectF(8.5, 4.5, 6, 7));
             p.setPen(inkPen(1.6, Accent));
             p.drawLine(QPointF(3, 8), QPointF(7, 8));
             arrowHead(p, {1, 8}, {7, 8});
         }},
        {QStringLiteral("keyZOrderF"), [](QPainter& p) { stackedSquares(p, true); }},
        {QStringLiteral("keyZOrderB"), [](QPainter& p) { stackedSquares(p, false); }},

        // tbFont: text format
        {QStringLiteral("keyBold"),
         [](QPainter& p) {
             glyph(p, QStringLiteral("B"), {0, 0, 16, 14}, QFont::Black);
         }},
        {QStringLiteral("keyItalic"),
         [](QPainter& p) {
             glyph(p, QStringLiteral("I"), {0, 0, 16, 14}, QFont::Normal, true);
         }},
        {QStringLiteral("keyUnderLine"),
         [](QPainter& p) {
             glyph(p, QStringLiteral("U"), {0, -1, 16, 13}, QFont::Normal);
             p.setPen(inkPen(1.2));
             p.drawLine(QPointF(4, 14), QPointF(12, 14));
         }},
        {QStringLiteral("keyStrikeThru"),
         [](QPainter& p) {
             glyph(p, QStringLiteral("S"), {0, 0, 16, 14}, QFont::Normal);
             p.setPen(inkPen(1.2, Warm));
             p.drawLine(QPointF(2.5, 8), QPointF(13.5, 8));
         }},
        {QStringLiteral("keyColor"),
         [](QPainter& p) {
             glyph(p, QStringLiteral("가"), {0, -1, 16, 12}, QFont::Bold);
             p.setPen(Qt::NoPen);
             p.setBrush(Warm);
             p.drawRect(QRectF(2, 12, 12, 3));
         }},
        {QStringLiteral("keyLeft"), [](QPainter& p) { alignLines(p, Qt::AlignLeft); }},
        {QStringLiteral("keyCenter"), [](QPainter& p) { alignLines(p, Qt::AlignHCenter); }},
        {QStringLiteral("keyRight"), [](QPainter& p) { alignLines(p, Qt::AlignRight); }},
        {QStringLiteral("keyVertTop"), [](QPainter& p) { verticalAlign(p, 0); }},
        {QStringLiteral("keyVertCenter"), [](QPainter& p) { verticalAlign(p, 1); }},
        {QStringLiteral("keyVertBottom"), [](QPainter& p) { verticalAlign(p, 2); }},
        {QStringLiteral("keyVertBoth"), [](QPainter& p) { verticalAlign(p, 3); }},
        {QStringLiteral("keyRotate"),
         [](QPainter& p) {
             p.setPen(inkPen(1.5, Accent));
             p.setBrush(Qt::NoBrush);
             p.drawArc(QRectF(2.5, 2.5, 11, 11), 60 * 16, 270 * 16);
             arrowHead(p, {11.6, 1.8}, {8, 2.6});
             glyph(p, QStringLiteral("A"), {4, 4, 8, 8}, QFont::Bold);
         }},
    };
    return byKey;
}

// Paints one key's picture at any size; disabled buttons get the style's greyed form.
class PaintedIconEngine : public QIconEngine {
public:
    explicit PaintedIconEngine(Painter painter) : painter_(std::move(painter)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const QPixmap pm = scaledPixmap(rect.size(), mode, state, ratio);
        painter->drawPixmap(rect, pm);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override {
        QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            p.scale(image.width() / 16.0, image.height() / 16.0);
            painter_(p);
        }
        QPixmap pm = QPixmap::fromImage(image);
        if (mode == QIcon::Disabled && qApp) {
            QStyleOption option;
            option.palette = QApplication::palette();
            pm = QApplication::style()->generatedIconPixmap(QIcon::Disabled, pm, &option);
        }
        pm.setDevicePixelRatio(scale);
        return pm;
    }

    QIconEngine* clone() const override { return new PaintedIconEngine(painter_); }

private:
    Painter painter_;
};

} // namespace

QIcon editorIcon(const QString& key) {
    const auto found = painters().find(key);
    if (found == painters().end()) return {};
    return QIcon(new PaintedIconEngine(*found)); // QIcon owns its engine
}

QCursor toolCursor(int tool) {
    static const char* const keys[] = {"keyPointer", "keyText", "keyPicture", "keyBarCode", "keyRect",
                                       "keyRound",   "keyOval", "keyLine",    "keyPostCode"};
    if (tool < 1 || tool > 8) return QCursor(Qt::ArrowCursor);
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pm(QSize(32, 32) * ratio);
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::transparent);
    {
        QPainter p(&pm);
        // The cross hair: white under black so it shows on any colour.
        for (const auto& [color, width] :
             {std::pair{QColor(Qt::white), 3.0}, std::pair{QColor(Qt::black), 1.0}}) {
            p.setPen(QPen(color, width));
            p.drawLine(QPointF(7.5, 0), QPointF(7.5, 15));
            p.drawLine(QPointF(0, 7.5), QPointF(15, 7.5));
        }
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(13, 13);
        p.scale(14 / 16.0, 14 / 16.0);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 220));
        p.drawRoundedRect(QRectF(0, 0, 16, 16), 2, 2);
        painters().value(QString::fromLatin1(keys[tool]))(p);
    }
    return QCursor(pm, 7, 7);
}

} // namespace drenvik
