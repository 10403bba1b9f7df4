/*
 * Fills a combo box with the system's printers and writes the selection back to the caller's
 * current-printer string, which is held by reference and must outlive this object. The QPrinter is
 * created when chosen is first called and handed out again while the name stays the same, so page
 * settings made in the dialog carry over to the next print.
 */
#include "print/ui/PrinterChoice.h"

#include <QComboBox>
#include <QPageSetupDialog>
#include <QPrinterInfo>
#include <QPushButton>

namespace drenvik {

PrinterChoice::PrinterChoice(QString& currentPrinter, tamion::Prompter& prompter, QWidget* parent)
    : QObject(parent), current_(currentPrinter), prompter_(prompter) {
    box_ = new QComboBox(parent);
    box_->setObjectName(QStringLiteral("cboPrinter"));
    box_->setMinimumWidth(220);
    settings_ = new QPushButton(QStringLiteral("설정"), parent);
    settings_->setObjectName(QStringLiteral("cmdSettings"));
    settings_->setAutoDefault(false);

    const QStringList names = QPrinterInfo::availablePrinterNames();
    if (names.isEmpty()) {
        box_->addItem(NoPrinterEntry);
        box_->setEnabled(false);
        settings_->setEnabled(false);
    } else {
        box_->addItems(names);
        // A remembered name that is no longer installed gives way to the system's default printer.
        if (!names.contains(current_)) current_ = QPrinterInfo::defaultPrinterName();
        // With no default either, indexOf gives -1 and the first entry is taken.
        box_->setCurrentIndex(std::max(int(names.indexOf(current_)), 0));
        current_ = box_->currentText();
    }
    // Connected after the box is filled, so the initial selection does not emit changed.
    connect(box_, &QComboBox::currentTextChanged, this, [this](const QString& name) {
        if (!box_->isEnabled()) return;
        current_ = name;
        emit changed();
    });
    connect(settings_, &QPushButton::clicked, this, &PrinterChoice::showSettings);
}

PrinterChoice::~PrinterChoice() = default;

bool PrinterChoice::available() const {
    return box_->isEnabled();
}

QPrinter* PrinterChoice::chosen() {
    const QPrinterInfo info = QPrinterInfo::printerInfo(current_);
    if (!available() || info.isNull()) {
        printer_.reset();
        return nullptr;
    }
    // Selecting another printer replaces the object: settings made on the former one are gone, and
    // pointers returned earlier become invalid.
    if (!printer_ || printer_->printerName() != info.printerName())
        printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    return printer_.get();
}

void PrinterChoice::showSettings() {
    QPrinter* printer = chosen();
    if (!printer) {
        prompter_.message(PrinterMissingMessage, tamion::MsgIcon::Error, PrinterSettingsErrorTitle);
        return;
    }
    QPageSetupDialog dialog(printer, box_->window());
    if (dialog.exec() == QDialog::Accepted) emit changed();
}

std::optional<QString> PrinterChoice::askPdfFile(const QString& fileName) {
    tamion::FileRequest request;
    request.title = QStringLiteral("PDF 파일로 인쇄");
    request.filter = QStringLiteral("PDF 파일(*.pdf)|*.pdf");
    request.defaultSuffix = QStringLiteral("pdf");
    request.fileName = fileName;
    request.overwritePrompt = true;
    const std::optional<tamion::FileAnswer> answer = prompter_.saveFile(request);
    if (!answer || answer->path.isEmpty()) return std::nullopt;
    return answer->path;
}

} // namespace drenvik
