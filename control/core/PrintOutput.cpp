#include "core/PrintOutput.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace kestal {

std::unique_ptr<PrintOutput> PrintOutput::toPrinter(QPrinter& printer) {
    std::unique_ptr<PrintOutput> output(new PrintOutput);
    printer.setDocName(PrintDocumentName);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(false);
    output->printer_ = &printer;
    return output;
}

std::unique_ptr<PrintOutput> PrintOutput::toPdf(const QString& path) {
    std::unique_ptr<PrintOutput> output(new PrintOutput);
    output->path_ = path;
    output->pdf_ = std::make_unique<QPdfWriter>(path);
    output->pdf_->setTitle(PrintDocumentName);
    output->pdf_->setResolution(600);
    output->pdf_->setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    return output;
}

PrintOutput::~PrintOutput() = default;

QPagedPaintDevice* PrintOutput::device() const {
    if (printer_) return printer_;
    return pdf_.get();
}

bool PrintOutput::begin(QPainter& painter, QString& error) {
    if (!painter.begin(device())) {
        error = printer_ ? QStringLiteral("프린터 \"%1\"에 인쇄할 수 없습니다.").arg(printer_->printerName())
                         : QStringLiteral("PDF 파일 \"%1\"을(를) 만들 수 없습니다.").arg(path_);
        return false;
    }
    // One unit is one twip of the paper.
    painter.scale(device()->logicalDpiX() / 1440.0, device()->logicalDpiY() / 1440.0);
    painter.setRenderHint(QPainter::Antialiasing);
    return true;
}

qint64 PrintOutput::printLabels(const TemplateStock& stock, const QList<TemplateItem>& items,
                                const RunPlan& plan, const RunSettings& settings,
                                const std::function<void(qint64)>& progress, QString& error) {
    QPainter painter;
    if (!begin(painter, error)) return -1;
    const qint64 printed = printRun(
        painter, stock, items, plan, settings, [this] { return device()->newPage(); }, progress);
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
