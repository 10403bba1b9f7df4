#pragma once

// The print dialog "인쇄": printer, number of labels, order, record range, start position and the printer's
// measured margins; it fills the shared PrintJob and the design's start position, then prints or previews.

#include "print/PrintJob.h"
#include "print/PrintRun.h"
#include "print/ui/PrinterChoice.h"
#include "prompt/Prompter.h"

#include <QDialog>
#include <QPrinter>
#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;

namespace drenvik {

class AppState;
class ListLink;
class SheetMapView;
class UpDown;

inline const QString NoStockToPrintMessage =
    QStringLiteral("라벨이나 인쇄할 객체를 설정하지 않았다면 인쇄할 수 없습니다.");
inline const QString MarginTestErrorTitle = QStringLiteral("영점 인쇄 오류");
inline const QString RangeReversedMessage =
    QStringLiteral("레코드 인쇄 범위의 시작이 끝보다 뒤에 있습니다.\n시작과 끝을 다시 입력하십시요");

// The printer margins stored in section "print", millimetres as text.
struct PrinterMargins {
    QString top, left, bottom, right;
    bool keepPrinterSettings = false;
    static PrinterMargins load();
    void store() const;
};

class frmPrint : public QDialog {
    Q_OBJECT
public:
    frmPrint(AppState& state, ListLink* list, tamion::Prompter& prompter, PrintJob& job,
             QWidget* parent = nullptr);
    ~frmPrint() override;

    QLineEdit* Text1(int index) const { return text1_[size_t(index)]; }
    QString summaryText() const;
    bool linked() const { return linked_; }

    // Copies the window's choices into the job and the design's start position and stores the margins; false
    // (after the message, with the focus on the box) when a box holds no valid value.
    bool wlGetPrintOptions();
    // Normalises the range boxes: each at least 1, from the smaller, to the larger but at most the records.
    void wlCheckRange();
    // Recomputes the summary line and the job's PageCount from the run's own plan.
    void wlUpdatePrintSummary();
    // Prints with the job on the chosen printer (or to a PDF file when there is none); true when printed.
    bool wlPrintPrinter();
    // The page that shows where the printer's printable area begins.
    void wlPrintMarginTest();
    void wlPrinterProperties();

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    QWidget* buildGeneralTab();
    QWidget* buildPageTab();
    QWidget* buildMarginTab();
    QLineEdit* numberBox(int index, const QString& text, QWidget* parent);
    UpDown* upDown(int index, int minimum, int maximum, QWidget* parent);
    void orderChanged();
    void downChanged();
    void startBoxChanged();
    void cmdPrint();
    void cmdPreview();
    // The job as the boxes stand, for the summary (loose: a box that holds no number counts as 0).
    PrintJob jobFromBoxes() const;
    // A box's whole number within [minimum, maximum], or the message with the focus on the box.
    std::optional<int> checkedNumber(int index, int minimum, int maximum);
    std::optional<double> checkedMillimetres(int index);
    int recordCount() const;
    int cellsPerSheet() const; // at least 1
    PrinterMargins marginsFromBoxes() const;

    AppState& state_;
    ListLink* list_;
    tamion::Prompter& prompter_;
    PrintJob& job_;
    bool linked_ = false;
    bool stocked_ = false;
    bool loading_ = true;

    std::array<QLineEdit*, 10> text1_{};
    std::array<UpDown*, 10> upDowns_{};
    QTabWidget* sstPrint_ = nullptr;
    PrinterChoice* printers_ = nullptr;
    QStackedWidget* frames_ = nullptr;
    QRadioButton* optTogether_ = nullptr;
    QRadioButton* optPasses_ = nullptr;
    QRadioButton* optRecordCount_ = nullptr;
    QRadioButton* optLabels_ = nullptr;
    QRadioButton* optPages_ = nullptr;
    QCheckBox* chkNewPage_ = nullptr;
    QCheckBox* chkRange_ = nullptr;
    QLabel* lblSummary_ = nullptr;
    SheetMapView* picLabel_ = nullptr;
    QCheckBox* chkDown_ = nullptr;
    QLabel* imgPrintWay_ = nullptr;
    QCheckBox* chkKeepPrinter_ = nullptr;
    QPushButton* cmdPrint_ = nullptr;
    QPushButton* cmdPreview_ = nullptr;
    QString summary_;
};

} // namespace drenvik
