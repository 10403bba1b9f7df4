#pragma once

// Pages of a PDF as images (pdftoppm of poppler-utils), and where their ink lies, to compare outputs.

#include "document/Model.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

namespace printfixtures {

// options go to pdftoppm as they are (for example "-aa no" for edges on whole pixels).
inline QList<QImage> pdfPages(const QString& pdf, int dpi, const QStringList& options = {}) {
    QTemporaryDir dir;
    QProcess process;
    process.start(QStringLiteral("pdftoppm"),
                  options + QStringList{QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                                        QStringLiteral("-png"), pdf, dir.filePath(QStringLiteral("page"))});
    QList<QImage> pages;
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return pages;
    const QStringList files =
        QDir(dir.path()).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        pages << QImage(dir.filePath(file));
    return pages;
}

// The bounding box of the dark pixels of a page.
inline QRect inkBox(const QImage& page) {
    QRect box;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
    return box;
}

// The cells (row, col) of a page picture that hold ink, looking inside each cell (a preview's outline
// excluded).
inline QSet<QPair<int, int>> inkedCells(const QImage& page, const drenvik::LabelStock& stock,
                                        double pixelsPerMm) {
    QSet<QPair<int, int>> cells;
    for (int row = 0; row < stock.Rows; ++row)
        for (int col = 0; col < stock.Cols; ++col) {
            const double left = stock.LeftMargin + col * (stock.Width + stock.HPitch);
            const double top = stock.TopMargin + row * (stock.Height + stock.VPitch);
            const QRect inside(int(left * pixelsPerMm) + 2, int(top * pixelsPerMm) + 2,
                               int(stock.Width * pixelsPerMm) - 4, int(stock.Height * pixelsPerMm) - 4);
            bool ink = false;
            for (int y = inside.top(); y <= inside.bottom() && !ink; ++y)
                for (int x = inside.left(); x <= inside.right() && !ink; ++x)
                    ink = page.pixelColor(x, y) != Qt::white;
            if (ink) cells.insert({row, col});
        }
    return cells;
}

} // namespace printfixtures
