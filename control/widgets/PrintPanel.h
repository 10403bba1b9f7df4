#pragma once

// The print panel: printer, start position with its sheet map, print order, measured margins, copies per
// entry, the count line, the margin measurement page and the print button.

#include "core/PrintPlan.h"

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace kestal {

class SheetMapView;

inline const QString NoPrinterEntry = QStringLiteral("'설치된 프린터없음'");

class PrintPanel : public QGroupBox {
    Q_OBJECT

public:
    explicit PrintPanel(QWidget* parent = nullptr);

    // The installed printers with the default one chosen, or the disabled "no printer" entry.
    void fillPrinters(const QStringList& printers, const QString& defaultPrinter);
    bool hasPrinter() const;
    QString printerName() const;

    // A new stock: start position 1, its maximum the stock's labels per sheet, the map redrawn.
    void setStock(const TemplateStock& stock);
    int startPos() const;
    void setStartPos(int startPos);
    int copies() const;
    PrintOrder order() const;
    // Tenths of a millimetre; a text that is not a number counts as 0.
    int marginTop() const;
    int marginLeft() const;
    void showCount(qint64 labels, qint64 sheets);
    void showProgress(const QString& text);

    QComboBox* cboPrinter;
    QPushButton* cmdPrinterSetup; // cmdPrinter(0)
    QSpinBox* txtStarPos;
    QCheckBox* chkVerticalWay;
    QLabel* imgPrintWay;
    SheetMapView* picLabel;
    QPushButton* cmdMarginPage; // cmdPrinter(1)
    QLineEdit* txtMarginTop;    // txtMargin(0)
    QLineEdit* txtMarginLeft;   // txtMargin(1)
    QSpinBox* txtPrnNum;
    QLabel* lblPrintInfo;  // lblPrintInfo(4)
    QPushButton* cmdPrint; // cmdPrint(0)

signals:
    // The start position, the copies or the order changed.
    void settingsChanged();

private:
    void redrawMap();
    void showOrderPicture();

    TemplateStock stock_;
};

} // namespace kestal
