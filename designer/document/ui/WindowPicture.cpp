/*
 * Renders an SVG resource into a pixmap with enough pixels for the given screen scale.
 */
#include "document/ui/WindowPicture.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace drenvik {

QPixmap windowPicture(const QString& name, qreal devicePixelRatio) {
    QSvgRenderer svg(QStringLiteral(":/pictures/%1.svg").arg(name));
    const QSize size = svg.defaultSize();
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    // Set before painting, so the painter works in unscaled units: a 100 by 100 picture at ratio 2
    // fills 200 by 200 pixels.
    image.setDevicePixelRatio(devicePixelRatio);
    // A new QImage holds undefined pixels.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter, QRectF(QPointF(0, 0), size));
    painter.end();
    return QPixmap::fromImage(image);
}

} // namespace drenvik
