#pragma once

// In-place text editing: the rich-text box over the current text object, loaded from its markup when editing
// begins and written back as markup when it ends.

#include "document/session/AppState.h"
#include "render/TextRun.h"

#include <QObject>

namespace tamion {
class Prompter;
}

namespace drenvik {

class CanvasEditor;
class DesignCanvas;
class RtfInput;

class TextInput : public QObject {
    Q_OBJECT
public:
    TextInput(AppState& state, CanvasEditor& edit, DesignCanvas& canvas, tamion::Prompter& prompter);

    RtfInput* rtfInput() const { return rtf_; }
    // A text object is being edited.
    bool active() const;
    // The object edited; -1 when none.
    int editedObject() const;

    // Cleared by commands that take the focus while editing goes on (a dialog, the font boxes): the next
    // focus loss is ignored once.
    bool EndOnFocusLoss = true;

    // The focus may go into `area` (the text toolbar's boxes) while editing goes on.
    void keepEditingWhileFocusIn(QWidget* area) { keepArea_ = area; }

    // wlBeginTextInput: starts editing the current text object.
    void wlBeginTextInput();
    // EndRtfInput: stores the box's markup in the object and hides the box; does nothing when not editing.
    void EndRtfInput();
    // Lays the box over the edited object's box again (after its box changed).
    void placeOverObject();

    // The editor's base font: the default text font at the view ratio.
    void applyBaseFont();

    // The default text font, as the first run of an empty text has it.
    TextRun defaultFont() const;

signals:
    void started();
    // Editing ended: the object's content may have changed.
    void ended();

private:
    AppState& state_;
    CanvasEditor& edit_;
    DesignCanvas& canvas_;
    RtfInput* rtf_;
    bool loading_ = false;
    QWidget* keepArea_ = nullptr;
};

} // namespace drenvik
