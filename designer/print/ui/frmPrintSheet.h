#pragma once

// The window "리스트 인쇄": prints the list manager's grid as a ruled table, on a printer (or a PDF file when
// the system has none), all records, a range of pages or the records ticked for printing, with margins and
// orientation. It reads the grid afresh for each print, so what prints is what the manager shows then.

#include "print/ListSheetPrint.h"
#include "prompt/Prompter.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace drenvik {

class PrinterChoice;

inline const QString ListPrintTitle = QStringLiteral("리스트 인쇄");
inline const QString BadMarginsMessage =
    QStringLiteral("여백 지정이 바르게 되지 않았습니다.\n인쇄할 수 없습니다.");
inline const QString TableTooWideQuestion =
    QStringLiteral("인쇄할 쉘의 크기가 오른쪽 영역을 넘었습니다.\n일부 데이타가 출력되지 않을 수 있습니다.\n"
                   "인쇄를 중단하고 쉘 크기를 다시 설정하시겠습니까?");

class frmPrintSheet : public QDialog {
    Q_OBJECT
public:
    // `currentPrinter` is the application's current printer; `sheet` reads the list manager's grid.
    frmPrintSheet(QString& currentPrinter, tamion::Prompter& prompter, std::function<ListSheet()> sheet,
                  QWidget* parent = nullptr);
    ~frmPrintSheet() override;

    // Recomputes the table's place from the boxes and the chosen printer and puts the page count into
    // "까지"; nothing (after the message when `tell`) when the margins do not leave a row to print.
    std::optional<SheetLayout> wlSheetLayout(bool tell);
    // "인쇄(&P)": true when pages went out.
    bool wlPrintSheet();

private:
    void buildWindow();
    void orientationChanged();
    std::optional<SheetMargins> margins() const;
    bool portrait() const;
    // The chosen printer's page in the chosen orientation, or a PDF file's A4 page.
    QPageLayout pageLayout();
    SheetRangeKind rangeKind() const;
    // The table's place on the chosen page; nothing (after the message when `tell`) when no row fits.
    std::optional<SheetLayout> placeTable(const ListSheet& sheet, bool tell);

    QString& currentPrinter_;
    tamion::Prompter& prompter_;
    std::function<ListSheet()> sheet_;
    PrinterChoice* printers_ = nullptr;
    QRadioButton* optAll_ = nullptr;
    QRadioButton* optPages_ = nullptr;
    QRadioButton* optSelected_ = nullptr;
    QLineEdit* txtFrom_ = nullptr;
    QLineEdit* txtTo_ = nullptr;
    QLineEdit* txtTop_ = nullptr;
    QLineEdit* txtBottom_ = nullptr;
    QLineEdit* txtLeft_ = nullptr;
    QLineEdit* txtRight_ = nullptr;
    QRadioButton* optPortrait_ = nullptr;
    QRadioButton* optLandscape_ = nullptr;
    QLabel* picOrientation_ = nullptr;
};

} // namespace drenvik
