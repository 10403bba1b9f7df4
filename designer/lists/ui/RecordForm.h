#pragma once

// The list manager's input form (picInputPan in picInputBg with its scroll bar): the default form, one row
// per field with a label and a box, or a saved input form laid out freely with captions, bound boxes,
// pictures and a background. What is typed stays in the boxes until the window saves it.

#include "lists/InputForms.h"

#include <QHash>
#include <QScrollArea>
#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace drenvik {

class FormSurface;

class RecordForm : public QScrollArea {
    Q_OBJECT
public:
    explicit RecordForm(QWidget* parent = nullptr);

    // The default input form: a row per field (indexes into the record's fields) with its caption.
    void build(const QList<int>& fields, const QStringList& captions);
    // A saved form, its boxes and pictures bound through `fieldIndex` (-1: the list has no such field). The
    // names of the fields it binds that the list does not have, whose elements show empty with a note.
    QStringList buildSaved(const InputForm& form, const std::function<int(const QString&)>& fieldIndex);

    // Shows a record's values (by field index); the boxes are then unchanged.
    void showValues(const QHash<int, QString>& values);
    // Shows a record's pictures (by field index).
    void showPictures(const QHash<int, QByteArray>& pictures);
    void setEditable(bool editable);
    // What was typed since the values were shown, by field index.
    QHash<int, QString> typedValues() const;

    // The first one-line box of a field, null when there is none.
    QLineEdit* box(int field) const;
    // The field of a one-line box, -1 for another widget.
    int fieldOf(const QWidget* widget) const;
    // The fields the boxes show, in form order.
    QList<int> fields() const { return order_; }
    // The fields the pictures show.
    QList<int> pictureFields() const;
    void focusFirst();
    FormSurface* panel() const { return panel_; }

signals:
    // A double-click on a picture bound to a field: the user wants to put a picture in.
    void pictureRequested(int field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clear();

    FormSurface* panel_;
    QList<int> order_;
    QList<std::pair<int, QLineEdit*>> lines_;
    QList<std::pair<int, QPlainTextEdit*>> memos_;
    QList<std::pair<int, QLabel*>> pictures_;
    QHash<int, QString> shown_;
};

} // namespace drenvik
