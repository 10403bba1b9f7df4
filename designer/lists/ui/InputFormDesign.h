#pragma once

// The input form designer of the list manager: the frame "입력폼 만들기" (the form's name, choosing and
// saving designs, the fields to insert, text, picture and background insertion, font, size and colour,
// deleting) and the panel it designs on. Forms are read from and saved to the linked list file.

#include "db/Schema.h"
#include "lists/InputForms.h"

#include <QObject>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QWidget;

namespace tamion {
class Prompter;
}

namespace drenvik {

class ColorSwatch;
class FormDesigner;
class ListLink;
class ListPicker;

// "그림 파일 열기": a picture file's bytes; nullopt when cancelled or (after a message) not a picture.
std::optional<Picture> askPictureFile(tamion::Prompter& prompter, const QString& folder);

class InputFormDesign : public QObject {
    Q_OBJECT
public:
    // `window` is the list manager; the frame and the panel are made as its children.
    InputFormDesign(ListLink& list, ListPicker& picker, QWidget* window);

    QGroupBox* frame() const { return frame_; }
    FormDesigner* designer() const { return designer_; }

    // Entering the designer: the form tables made when the list has none, the form `name` loaded (empty: a
    // new design), the list's `fields` offered. False (after the engine's message) when the tables cannot be
    // made.
    bool enter(const QString& name, const QList<tamion::db::FieldDef>& fields);
    // Before leaving or choosing another design: asks about unsaved changes and saves under a name on 예.
    // False when the user cancels.
    bool confirmUnsaved();
    // The name of the design shown; empty for a new one.
    QString formName() const { return name_; }

    // The frame's commands.
    void insertField();
    void insertText();
    void insertPicture();
    void insertBackground();
    void deleteSelected();
    void selectDesign();
    // "다른 이름으로 저장": false when nothing was saved.
    bool saveAs();
    void editCaption(int element);
    void chooseColor();

signals:
    // A form was saved (its name) or the list of forms changed.
    void formsChanged();
    // The frame's "종료(&X)".
    void exitRequested();

private:
    void buildFrame(QWidget* window);
    bool save(const QString& name);
    void load(const QString& name);
    void showName();
    void showSelection();
    void applySize();

    ListLink& list_;
    ListPicker& picker_;
    QString name_;
    QGroupBox* frame_ = nullptr;
    FormDesigner* designer_ = nullptr;
    QLabel* lblFormName_ = nullptr;
    QListWidget* lstFields_ = nullptr;
    QComboBox* cboFontName_ = nullptr;
    QComboBox* cboFontSize_ = nullptr;
    ColorSwatch* lblColor_ = nullptr;
};

} // namespace drenvik
