/*
 * Puts a printer and a PDF file behind one page device interface and chooses between them.
 * choosePrintOutput() returns the device with its name, setUp() applies the page, and discard()
 * abandons output already begun.
 */
#include "print/PageDevice.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

namespace tamion::print {

QPointF PageDevice::physicalOffsetMm() {
    return device().pageLayout().paintRect(QPageLayout::Millimeter).topLeft();
}

PrinterDevice::PrinterDevice(QPrinter& printer, const QString& documentName) : printer_(printer) {
    printer_.setDocName(documentName);
}

void PrinterDevice::setUp(const QPageLayout& page, bool keepPrinterSettings) {
    if (!keepPrinterSettings) printer_.setPageOrientation(page.orientation());
}

QPagedPaintDevice& PrinterDevice::device() {
    return printer_;
}

void PrinterDevice::discard(QPainter& painter) {
    // Aborted before the painter ends, because ending it would complete the job and let it print.
    printer_.abort();
    painter.end();
}

QString PrinterDevice::failureText() const {
    return QStringLiteral("'%1' 프린터로 인쇄를 시작할 수 없습니다.").arg(printer_.printerName());
}

PdfDevice::PdfDevice(const QString& path, const QString& documentName)
    : path_(path), writer_(std::make_unique<QPdfWriter>(path)) {
    writer_->setResolution(600);
    writer_->setCreator(documentName);
    writer_->setTitle(documentName);
}

PdfDevice::~PdfDevice() = default;

void PdfDevice::setUp(const QPageLayout& page, bool) {
    writer_->setPageLayout(page);
}

QPagedPaintDevice& PdfDevice::device() {
    return *writer_;
}

void PdfDevice::discard(QPainter& painter) {
    // The painter draws on the writer, so it has to end before the writer is destroyed.
    painter.end();
    writer_.reset(); // closes the file before it goes
    QFile::remove(path_);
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

// An empty name means the default printer, and without one the output goes to fallbackPdf. A name
// that no printer has sets error and returns nothing.
std::optional<PrintOutput> choosePrintOutput(const QString& printerName, const QString& fallbackPdf,
                                             QString& error) {
    const QString name = printerName.isEmpty() ? QPrinterInfo::defaultPrinterName() : printerName;
    if (name.isEmpty()) return pdfOutput(fallbackPdf);
    if (QPrinterInfo::printerInfo(name).isNull()) {
        error = QStringLiteral("'%1' 프린터를 찾을 수 없습니다.").arg(name);
        return std::nullopt;
    }
    PrintOutput output;
    output.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    output.printer->setPrinterName(name);
    // The device keeps a reference to the printer, so output carries both and the QPrinter must
    // outlive the device.
    output.device = std::make_unique<PrinterDevice>(*output.printer);
    output.name = name;
    return output;
}

// A landscape sheet 297 across and 210 down is given as 210 by 297 and turned back by the
// orientation. Sizes under 1 mm are raised to 1, so the page is never empty.
QPageLayout sheetPageLayout(const SheetGeometry& sheet) {
    const double across = std::max(sheet.pageWidth, 1.0), down = std::max(sheet.pageHeight, 1.0);
    // The size is given upright; the orientation turns it back so the page lies across by down.
    const QSizeF upright = sheet.landscape ? QSizeF(down, across) : QSizeF(across, down);
    const QPageSize size(upright, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(size, sheet.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace tamion::print
