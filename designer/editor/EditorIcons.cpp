#include "editor/EditorIcons.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>

namespace drenvik {

QIcon editorIcon(const QString& key) {
    const QString path = QStringLiteral(":/icons/%1.svg").arg(key);
    return QFile::exists(path) ? QIcon(path) : QIcon();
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
        // The tool's image on a light card below and right of the hot spot.
        p.setRenderHint(QPainter::Antialiasing);
        const QRect card(13, 13, 14, 14);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 220));
        p.drawRoundedRect(card, 1.75, 1.75);
        editorIcon(QString::fromLatin1(keys[tool])).paint(&p, card);
    }
    return QCursor(pm, 7, 7);
}

} // namespace drenvik
