#pragma once

// Record selection "레코드 선택": builds a record condition from simple clauses.

#include "lists/RecordFilter.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace tamion {
class Prompter;
}

namespace drenvik {

class frmFilter : public QDialog {
    Q_OBJECT
public:
    // Opens on the clauses of `filter`, offering `fields`.
    frmFilter(const QString& filter, const QList<FilterField>& fields, tamion::Prompter& prompter,
              QWidget* parent = nullptr);
    // All clauses joined: the new condition (empty for every record).
    QString filter() const;

    QComboBox* cboField() const { return cboField_; }
    QLineEdit* txtValue() const { return txtValue_; }
    QListWidget* lstClauses() const { return lstClauses_; }
    QRadioButton* option(const QString& name) const;
    QPushButton* button(const QString& name) const;

private:
    void addClause();
    void removeClause();
    void updateControls();

    QList<FilterField> fields_;
    tamion::Prompter& prompter_;
    QComboBox* cboField_;
    QLineEdit* txtValue_;
    QListWidget* lstClauses_;
};

} // namespace drenvik
