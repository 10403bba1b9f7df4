#pragma once

// Pages of a PDF as images (pdftoppm of poppler-utils), and where their ink lies, to compare outputs.

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace printfixtures {

inline QList<QImage> pdfPages(const QString& pdf, int dpi) {
    QTemporaryDir dir;
    QProcess process;
    process.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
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

} // namespace printfixtures
