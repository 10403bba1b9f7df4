/*
 * Carries a run from an output device to finished pages. The two factories set the device up as
 * A4, begin opens a painter on it and scales it to twips, and the print methods draw through that
 * painter. A label run asks the device for new sheets as it goes and is discarded if it falls
 * short.
 */
#include "core/PrintOutput.h"

#include "print/PageDevice.h"

#include <QPainter>
#include <QPrinter>

namespace kestal {

namespace {

QPageLayout a4Page() {
    return tamion::print::sheetPageLayout(sheetGeometry(TemplateStock()));
}

} // namespace

PrintOutput::PrintOutput(std::unique_ptr<tamion::print::PageDevice> device, bool paperCorner)
    : device_(std::move(device)), paperCorner_(paperCorner) {}

// Defined here because the header only declares PageDevice, and the unique_ptr needs the complete
// type to delete it.
PrintOutput::~PrintOutput() = default;

std::unique_ptr<PrintOutput> PrintOutput::toPrinter(QPrinter& printer) {
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setFullPage(false);
    auto device = std::make_unique<tamion::print::PrinterDevice>(printer, PrintDocumentName);
    device->setUp(a4Page(), false);
    // The constructor is private, which std::make_unique cannot reach.
    return std::unique_ptr<PrintOutput>(new PrintOutput(std::move(device), false));
}

std::unique_ptr<PrintOutput> PrintOutput::toPdf(const QString& path) {
    auto device = std::make_unique<tamion::print::PdfDevice>(path, PrintDocumentName);
    device->setUp(a4Page(), false);
    return std::unique_ptr<PrintOutput>(new PrintOutput(std::move(device), true));
}

bool PrintOutput::begin(QPainter& painter, QString& error) {
    QPagedPaintDevice& device = device_->device();
    if (!painter.begin(&device)) {
        error = device_->failureText();
        return false;
    }
    // One unit is one twip of the paper.
    painter.scale(device.logicalDpiX() / 1440.0, device.logicalDpiY() / 1440.0);
    painter.setRenderHint(QPainter::Antialiasing);
    return true;
}

qint64 PrintOutput::printLabels(const TemplateStock& stock, const QList<TemplateItem>& items,
                                const RunPlan& plan, const RunSettings& settings,
                                const std::function<void(qint64)>& progress, QString& error) {
    QPainter painter;
    if (!begin(painter, error)) return -1;
    const qint64 printed = printRun(
        painter, stock, items, plan, settings, [this] { return device_->device().newPage(); }, progress);
    // A count below the plan means the run stopped early. The painter is still open here and goes
    // to discard with the device.
    if (printed < plan.labelCount()) {
        device_->discard(painter);
        error = device_->failureText();
        return -1;
    }
    painter.end();
    return printed;
}

bool PrintOutput::printMarginPage(QString& error) {
    QPainter painter;
    if (!begin(painter, error)) return false;
    drawMarginPage(painter);
    return painter.end();
}

} // namespace kestal
