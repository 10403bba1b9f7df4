#pragma once

// Where the control's pages go: a printer of the printing system, or a PDF file (the output when no printer
// is installed, and the command line's). Every page is A4 portrait. A run that cannot be finished discards
// what was begun.

#include "core/LabelRun.h"

#include <QString>
#include <memory>

class QPrinter;

namespace tamion::print {
class PageDevice;
}

namespace kestal {

inline const QString PrintDocumentName = QStringLiteral("케스탈 라벨");

class PrintOutput {
public:
    static std::unique_ptr<PrintOutput> toPrinter(QPrinter& printer);
    static std::unique_ptr<PrintOutput> toPdf(const QString& path);
    ~PrintOutput();

    // The labels of `plan`, sheet after sheet; the number printed, or -1 with `error` set when the device
    // could not be opened or a new sheet could not begin.
    qint64 printLabels(const TemplateStock& stock, const QList<TemplateItem>& items, const RunPlan& plan,
                       const RunSettings& settings, const std::function<void(qint64)>& progress,
                       QString& error);
    // The margin measurement page; false with `error` set when the device could not be opened.
    bool printMarginPage(QString& error);

    // Where the device's painter starts: the printer's printable origin, the paper's corner for a PDF.
    bool originIsPaperCorner() const { return paperCorner_; }

private:
    PrintOutput(std::unique_ptr<tamion::print::PageDevice> device, bool paperCorner);
    bool begin(QPainter& painter, QString& error);

    std::unique_ptr<tamion::print::PageDevice> device_;
    bool paperCorner_;
};

} // namespace kestal
