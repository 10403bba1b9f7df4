/*
 * Puts a printer and a PDF file behind one set of calls, so a run can draw without knowing which
 * it has. choosePrintOutput picks the output and builds its device; setUp then fixes the page
 * before painting begins, and discard drops a job that is given up. Failures come back as text for
 * the caller to show.
 */
#include "print/PageDevice.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace drenvik {

QPointF PageDevice::physicalOffsetMm() {
    return device().pageLayout().paintRect(QPageLayout::Millimeter).topLeft();
}

void PrinterDevice::setUp(const LabelStock& stock, bool keepPrinterSettings) {
    printer_.setDocName(PrintDocumentName);
    if (!keepPrinterSettings)
        printer_.setPageOrientation(stock.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

QPagedPaintDevice& PrinterDevice::device() {
    return printer_;
}

void PrinterDevice::discard(QPainter& painter) {
    // The abort comes first, because ending the painter on a live job would finish it and let it
    // print.
    printer_.abort();
    painter.end();
}

QString PrinterDevice::failureText() const {
    return QStringLiteral("'%1' 프린터로 인쇄를 시작할 수 없습니다.").arg(printer_.printerName());
}

PdfDevice::PdfDevice(const QString& path, int resolution)
    : path_(path), writer_(std::make_unique<QPdfWriter>(path)) {
    writer_->setResolution(resolution);
    writer_->setCreator(PrintDocumentName);
}

PdfDevice::~PdfDevice() = default;

void PdfDevice::setUp(const LabelStock& stock, bool) {
    writer_->setTitle(PrintDocumentName);
    writer_->setPageLayout(stockPageLayout(stock));
}

QPagedPaintDevice& PdfDevice::device() {
    return *writer_;
}

void PdfDevice::discard(QPainter& painter) {
    painter.end();
    writer_.reset(); // closes the file before it goes
    QFile::remove(path_);
    // A fresh writer on the same path keeps device() from dereferencing null after a discard.
    writer_ = std::make_unique<QPdfWriter>(path_);
}

QString PdfDevice::failureText() const {
    return QStringLiteral("'%1' 파일을 쓸 수 없습니다.").arg(path_);
}

PrintOutput pdfOutput(const QString& path) {
    PrintOutput output;
    output.device = std::make_unique<PdfDevice>(path);
    output.name = path;
    return output;
}

std::optional<PrintOutput> choosePrintOutput(const QString& printerName, const QString& fallbackPdf,
                                             QString& error) {
    // An empty name means the default printer, and the PDF stands in only when there is none; a
    // name that matches no printer is an error.
    const QString name = printerName.isEmpty() ? QPrinterInfo::defaultPrinterName() : printerName;
    if (name.isEmpty()) return pdfOutput(fallbackPdf);
    if (QPrinterInfo::printerInfo(name).isNull()) {
        error = QStringLiteral("'%1' 프린터를 찾을 수 없습니다.").arg(name);
        return std::nullopt;
    }
    PrintOutput output;
    output.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    output.printer->setPrinterName(name);
    // The device refers to the printer that output owns, so the printer must outlive it.
    output.device = std::make_unique<PrinterDevice>(*output.printer);
    output.name = name;
    return output;
}

QPageLayout stockPageLayout(const LabelStock& stock) {
    // A side below 1 mm counts as 1. The size is given upright and the orientation turns it: 100
    // by 60 becomes 60 by 100 in landscape. A square is portrait.
    const double across = std::max(stock.PageWidth, 1.0f), down = std::max(stock.PageHeight, 1.0f);
    const auto orientation = across > down ? QPageLayout::Landscape : QPageLayout::Portrait;
    const QPageSize size(QSizeF(std::min(across, down), std::max(across, down)), QPageSize::Millimeter,
                         QString(), QPageSize::FuzzyOrientationMatch);
    return QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace drenvik
