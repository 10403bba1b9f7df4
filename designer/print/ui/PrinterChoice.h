#pragma once

// The printer row the print windows share: the installed printers by name with the application's current
// printer chosen (choosing one makes it current), and "설정" for the chosen printer's page settings, which
// stay with the printer the window prints on. Without any printer the box says so and the pages go to a PDF
// file the user names.

#include "prompt/Prompter.h"

#include <QObject>
#include <QPrinter>
#include <memory>
#include <optional>

class QComboBox;
class QPushButton;
class QWidget;

namespace drenvik {

inline const QString NoPrinterEntry = QStringLiteral("(설치된 프린터가 없습니다)");
inline const QString PrinterMissingMessage =
    QStringLiteral("프린터를 찾을 수 없습니다.\n\n프린터를 설치해 주시기 바랍니다.");
inline const QString PrinterSettingsErrorTitle = QStringLiteral("프린터 설정 오류");

class PrinterChoice : public QObject {
    Q_OBJECT
public:
    // `currentPrinter` is the application's current printer (empty: the system's default).
    PrinterChoice(QString& currentPrinter, tamion::Prompter& prompter, QWidget* parent);
    ~PrinterChoice() override;

    QComboBox* box() const { return box_; }
    QPushButton* settingsButton() const { return settings_; }
    // The system has a printer to choose.
    bool available() const;
    // The chosen printer with what "설정" set on it; null when the system has no such printer (any more).
    QPrinter* chosen();
    // "설정": the chosen printer's page settings, or the message when there is no printer.
    void showSettings();
    // Where the pages go without a printer: a PDF file the user names (nothing when cancelled).
    std::optional<QString> askPdfFile(const QString& fileName);

signals:
    // The chosen printer changed (its page may differ).
    void changed();

private:
    QString& current_;
    tamion::Prompter& prompter_;
    QComboBox* box_ = nullptr;
    QPushButton* settings_ = nullptr;
    std::unique_ptr<QPrinter> printer_;
};

} // namespace drenvik
