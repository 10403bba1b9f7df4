#pragma once

// "바코드 입력": a barcode object's symbology, where its value comes from (typed text, a serial number or a
// field of the list), the check digit and text options, with a live preview. Values that cannot be drawn
// are refused before the dialog closes.

#include "render/BarcodeSymbology.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace tamion {
class Prompter;
}

namespace drenvik {

class BarcodePreview;

class frmBarcode : public QDialog {
    Q_OBJECT
public:
    frmBarcode(const BarcodeSettings& initial, const QStringList& fieldNames, tamion::Prompter& prompter,
               QWidget* parent = nullptr);

    // What the controls say now.
    BarcodeSettings settings() const;
    // Why the value cannot be drawn as the controls say; empty when it can.
    QString fault() const;

    // The controls, for tests.
    QComboBox* cboSymbology() const { return cboSymbology_; }
    QRadioButton* optTyped() const { return optTyped_; }
    QRadioButton* optSerial() const { return optSerial_; }
    QRadioButton* optField() const { return optField_; }
    QLineEdit* txtValue() const { return txtValue_; }
    QLineEdit* txtPrefix() const { return txtPrefix_; }
    QLineEdit* txtStart() const { return txtStart_; }
    QLineEdit* txtSuffix() const { return txtSuffix_; }
    QSpinBox* udStep() const { return udStep_; }
    QSpinBox* udWidth() const { return udWidth_; }
    QCheckBox* chkZeroFill() const { return chkZeroFill_; }
    QComboBox* cboField() const { return cboField_; }
    QCheckBox* chkCheckDigit() const { return chkCheckDigit_; }
    QCheckBox* chkShowText() const { return chkShowText_; }
    QLabel* lblFault() const { return lblFault_; }
    BarcodePreview* picPreview() const { return picPreview_; }
    void cmdOk_Click();

private:
    QString content() const;
    QString sourceFault() const;
    void setContent(const QString& content);
    void refresh();

    tamion::Prompter& prompter_;
    QComboBox* cboSymbology_;
    QRadioButton* optTyped_;
    QRadioButton* optSerial_;
    QRadioButton* optField_;
    QLineEdit* txtValue_;
    QLineEdit* txtPrefix_;
    QLineEdit* txtStart_;
    QLineEdit* txtSuffix_;
    QSpinBox* udStep_;
    QSpinBox* udWidth_;
    QCheckBox* chkZeroFill_;
    QComboBox* cboField_;
    QCheckBox* chkCheckDigit_;
    QCheckBox* chkShowText_;
    QLabel* lblFault_;
    BarcodePreview* picPreview_;
};

// Shows the dialog filled from `initial`; the settings chosen, or nullopt on 취소. fieldNames are the linked
// list's fields offered as the value's source (none: a field name can be typed).
std::optional<BarcodeSettings> wlGetBarcode(const BarcodeSettings& initial, const QStringList& fieldNames,
                                            tamion::Prompter& prompter, QWidget* parent = nullptr);

} // namespace drenvik
