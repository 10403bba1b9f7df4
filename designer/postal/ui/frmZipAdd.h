#pragma once

#include <QDialog>
#include <array>

class QComboBox;
class QLineEdit;

namespace drenvik {

// "우편번호 추가": collects a new directory entry for the manager.
class frmZipAdd : public QDialog {
    Q_OBJECT

public:
    // Shows the dialog modally; returns province, district, town, building or other, lot number and code
    // joined by commas, or empty text when cancelled. Values are taken as typed.
    static QString NewZip(QWidget* parent = nullptr);

    explicit frmZipAdd(QWidget* parent = nullptr);
    QString joined() const;

private:
    QComboBox* cboZipAdd_;
    std::array<QLineEdit*, 5> txtZipAdd_;
};

} // namespace drenvik
