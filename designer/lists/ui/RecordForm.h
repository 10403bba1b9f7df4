#pragma once

// The list manager's input form (picInputPan in picInputBg with its scroll bar): one row per field, a label
// with its name and a box with the current record's value. What is typed stays in the boxes until the
// window saves it.

#include <QHash>
#include <QScrollArea>

class QLineEdit;

namespace drenvik {

class RecordForm : public QScrollArea {
    Q_OBJECT
public:
    explicit RecordForm(QWidget* parent = nullptr);

    // The default input form: a row per field (indexes into the record's fields) with its caption.
    void build(const QList<int>& fields, const QStringList& captions);
    // Shows a record's values (by field index); the boxes are then unchanged.
    void showValues(const QHash<int, QString>& values);
    void setEditable(bool editable);
    // What was typed since the values were shown, by field index.
    QHash<int, QString> typedValues() const;

    QLineEdit* box(int field) const { return boxes_.value(field); }
    // The field of a box, -1 for another widget.
    int fieldOf(const QWidget* widget) const;
    QList<int> fields() const { return order_; }
    void focusFirst();

private:
    QWidget* panel_;
    QList<int> order_;
    QHash<int, QLineEdit*> boxes_;
    QHash<int, QString> shown_;
};

} // namespace drenvik
