#pragma once

// Reads barcodes back from images with real decoders: zbarimg (zbar-tools) for the codes it knows, and
// zxing-cpp (python3-zxing-cpp) for Data Matrix and PDF417, which zbar does not read.

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace barcodereader {

// The values zbarimg finds in an image, one per symbol, sorted.
inline QStringList zbarValues(const QImage& image) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("symbol.png"));
    if (!image.save(file)) return {};
    QProcess process;
    process.start(QStringLiteral("zbarimg"),
                  {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Supca.enable=1"), file});
    if (!process.waitForFinished(60000)) return {};
    QStringList values = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    values.sort();
    return values;
}

// The values zxing-cpp finds in an image, one per symbol, sorted.
inline QStringList zxingValues(const QImage& image) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("symbol.pgm"));
    if (!image.convertToFormat(QImage::Format_Grayscale8).save(file, "PGM")) return {};
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"),
                  {QStringLiteral(TAMION_SOURCE_DIR "/tests/designer/render/read_matrix_codes.py"), file});
    if (!process.waitForFinished(60000)) return {};
    QStringList values = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    values.sort();
    return values;
}

} // namespace barcodereader
