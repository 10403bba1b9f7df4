#pragma once

// The field window of a new list, "필드 만들기": the user's field names in order, collected one by one.

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace tamion {
class Prompter;
}

namespace drenvik {

class frmCreateData : public QDialog {
    Q_OBJECT
public:
    frmCreateData(const QString& path, tamion::Prompter& prompter, QWidget* parent = nullptr);
    QStringList fieldNames() const;

    QLineEdit* txtFieldName() const { return txtFieldName_; }
    QListWidget* lstFieldName() const { return lstFieldName_; }
    QPushButton* button(const QString& name) const;

private:
    void addField();
    void removeField();
    void moveField(int by);

    tamion::Prompter& prompter_;
    QLineEdit* txtFieldName_;
    QListWidget* lstFieldName_;
};

} // namespace drenvik
