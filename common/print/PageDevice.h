#pragma once

// Where the pages of a printer run go: a printer of the printing system, or a PDF file when there is none
// (and for batch output). The device is set up for the sheet's page before the first page; a run that cannot
// be finished discards what was begun, so nothing half-made reaches paper or disk.

#include "print/SheetGeometry.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPrinter>
#include <QString>
#include <memory>
#include <optional>

class QPainter;
class QPdfWriter;

namespace tamion::print {

// The sheet's page for an output device: a PDF page lies pageWidth across and pageHeight down, and a printer
// is asked for the sheet's orientation.
QPageLayout sheetPageLayout(const SheetGeometry& sheet);

// The name a run's document carries in the print queue and a PDF's information, unless a program names its
// own.
inline const QString PrintDocumentName = QStringLiteral("타미온");

class PageDevice {
public:
    virtual ~PageDevice() = default;
    // The page's orientation (unless the printer's settings are kept); the whole page where the device has no
    // paper of its own.
    virtual void setUp(const QPageLayout& page, bool keepPrinterSettings) = 0;
    virtual QPagedPaintDevice& device() = 0;
    // Called with the painter still active when the run ends in failure.
    virtual void discard(QPainter& painter) = 0;
    // What to tell the user when the device cannot be opened for painting.
    virtual QString failureText() const = 0;

    // The device's physical offsets: where its painter's origin lies on the paper, millimetres.
    QPointF physicalOffsetMm();
};

// A printer of the printing system (CUPS). Orientation goes through the printer unless its settings are kept.
class PrinterDevice : public PageDevice {
public:
    explicit PrinterDevice(QPrinter& printer, const QString& documentName = PrintDocumentName);
    void setUp(const QPageLayout& page, bool keepPrinterSettings) override;
    QPagedPaintDevice& device() override;
    void discard(QPainter& painter) override;
    QString failureText() const override;

private:
    QPrinter& printer_;
};

// A PDF file whose pages are the sheet's page. The file is written only once a page is drawn; a discarded
// run removes it.
class PdfDevice : public PageDevice {
public:
    explicit PdfDevice(const QString& path, const QString& documentName = PrintDocumentName);
    ~PdfDevice() override;
    void setUp(const QPageLayout& page, bool keepPrinterSettings) override;
    QPagedPaintDevice& device() override;
    void discard(QPainter& painter) override;
    QString failureText() const override;

private:
    QString path_;
    std::unique_ptr<QPdfWriter> writer_;
};

// Where a printer run's pages go: a printer with its device, or a PDF file.
struct PrintOutput {
    std::unique_ptr<QPrinter> printer; // null for a PDF file
    std::unique_ptr<PageDevice> device;
    QString name; // the printer's name or the file's path
};

PrintOutput pdfOutput(const QString& path);

// The named printer, else the system's default printer, else (when the system has no printer at all) the PDF
// file fallbackPdf. Nothing, with `error` set, when a named printer does not exist.
std::optional<PrintOutput> choosePrintOutput(const QString& printerName, const QString& fallbackPdf,
                                             QString& error);

} // namespace tamion::print
