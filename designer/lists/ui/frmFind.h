#pragma once

// Find "찾기": moves the list manager to the next record that matches one comparison.

#include "lists/RecordFilter.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tamion {
class Prompter;
}

namespace drenvik {

class frmFind : public QDialog {
    Q_OBJECT
public:
    // Finds a criterion in the list manager's records: from the first record when `fromStart`, else after
    // the current one; true when a record was found (it is then current).
    using Finder = std::function<bool(const QString& criterion, bool fromStart)>;

    frmFind(const QList<FilterField>& fields, Finder find, tamion::Prompter& prompter,
            QWidget* parent = nullptr);

    QComboBox* cboField() const { return cboField_; }
    QLineEdit* txtValue() const { return txtValue_; }
    QRadioButton* option(const QString& name) const;
    QPushButton* findButton() const { return cmdFind_; }

private:
    void fieldChosen();
    void findNext();

    QList<FilterField> fields_;
    Finder find_;
    tamion::Prompter& prompter_;
    QComboBox* cboField_;
    QLineEdit* txtValue_;
    QPushButton* cmdFind_;
    bool newSearch_ = true;
};

} // namespace drenvik
