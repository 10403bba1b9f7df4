#pragma once

// "우편바코드 입력": a postal barcode's value, either a postal code typed in the box or a field of the linked
// list ("{#" + the field name, without a closing brace, as postal barcodes keep it).

#include <QDialog>
#include <optional>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace tamion {
class Prompter;
}

namespace drenvik {

class frmPostCodeTool : public QDialog {
    Q_OBJECT
public:
    // `fieldNames` are the linked list's fields; with none the field option stays disabled.
    frmPostCodeTool(const QString& value, const QStringList& fieldNames, tamion::Prompter& prompter,
                    QWidget* parent = nullptr);

    // The value the controls say now.
    QString value() const;

    QRadioButton* optPostCode() const { return optPostCode_; }
    QRadioButton* optField() const { return optField_; }
    QLineEdit* txtPostCode() const { return txtPostCode_; }
    QComboBox* cboTextField() const { return cboTextField_; }
    void cmdOk_Click();

private:
    tamion::Prompter& prompter_;
    QRadioButton* optPostCode_;
    QRadioButton* optField_;
    QLineEdit* txtPostCode_;
    QComboBox* cboTextField_;
};

// GetPostCode: shows the dialog on `value`; the new value, or nullopt on 취소.
std::optional<QString> GetPostCode(const QString& value, const QStringList& fieldNames,
                                   tamion::Prompter& prompter, QWidget* parent = nullptr);

} // namespace drenvik
