#pragma once

// Designs, stocks and PDF checks the print tests share.

#include "document/Model.h"
#include "render/Markup.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>

namespace printfixtures {

// A4 with 3 x 8 cells of 70 x 37 mm, no gaps: the common address sheet.
inline drenvik::LabelStock addressStock() {
    drenvik::LabelStock stock;
    stock.Name = QStringLiteral("주소 라벨 24칸");
    stock.PageWidth = 210;
    stock.PageHeight = 297;
    stock.LeftMargin = 0;
    stock.TopMargin = 0.5f;
    stock.Cols = 3;
    stock.Rows = 8;
    stock.Width = 70;
    stock.Height = 37;
    return stock;
}

// A text object reading the given content (after its alignment digit and font code).
inline drenvik::DesignObject textObject(const QString& content, float top = 100) {
    drenvik::DesignObject text;
    text.Type = drenvik::otText;
    text.Left = 100;
    text.Top = top;
    text.Width = 3600;
    text.Height = 400;
    text.Cont = QStringLiteral("0") +
                drenvik::fontCodeText(
                    drenvik::TextRun{QString(), QStringLiteral("굴림"), 11, false, false, false, false, 0}) +
                content;
    return text;
}

inline drenvik::DesignObject rectangleObject() {
    drenvik::DesignObject box;
    box.Type = drenvik::otRectangle;
    box.Left = 60;
    box.Top = 60;
    box.Width = 3800;
    box.Height = 1900;
    box.Tag2 = 1;
    return box;
}

struct PdfInfo {
    int pages = -1;
    QSizeF pageSizePoints;
};

// What pdfinfo (poppler-utils) reports of a PDF: its page count and first page size.
inline PdfInfo pdfInfo(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {path});
    PdfInfo info;
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return info;
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    const auto pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(text);
    if (pages.hasMatch()) info.pages = pages.captured(1).toInt();
    const auto size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(text);
    if (size.hasMatch())
        info.pageSizePoints = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    return info;
}

// The text of one page of a PDF (pdftotext), words separated by white space.
inline QStringList pdfWords(const QString& path, int page) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                   path, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput())
        .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

} // namespace printfixtures
