#pragma once

// The design canvas's editing, free of widgets: selection and hit tests, drawing new objects, moving the
// selection, the eight resize handles, arrow-key steps, the one-level undo snapshot and the object
// clipboard. The canvas widget turns mouse and key events into these calls (label twips) and paints.

#include "document/session/AppState.h"
#include "editor/EditorState.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <array>
#include <functional>
#include <optional>

namespace drenvik {

enum class DragMode { Create = 1, Move = 2, Select = 3, Resize = 4 }; // dmCreate ... dmResize

// What a finished gesture asks of the window.
enum class Placement { None, Created, TooSmall, EditText }; // EditText: a second click on the current text

inline constexpr double HandleTwips = 90; // a handle's side, canvas twips

class CanvasEditor {
public:
    CanvasEditor(AppState& state, EditorState& editor);

    // Completes a new object of a kind that needs the user (text markup, a picture, a postal code); false
    // creates nothing. A kind without a completer cannot be drawn.
    using Completer = std::function<bool(DesignObject&)>;
    void setCompleter(qint16 kind, Completer completer);
    bool canDraw(qint16 kind) const;
    // The object edit command's dialog for a kind: it changes the object given and returns true, or false
    // when cancelled.
    void setObjectEditor(qint16 kind, Completer editor);
    // A single current object whose kind has an editor.
    bool canEditCurrent() const;
    // Runs the current object's editor; a confirmed change takes the undo snapshot first.
    void editCurrent();
    // Applies a change to the current object; one that changes it takes the undo snapshot first.
    void changeCurrent(const std::function<void(DesignObject&)>& change);
    // The box of the selected objects together (label twips); empty without a selection.
    QRectF selectionBounds() const;
    // While a gesture changes a box (drawing, moving the current object, resizing): that box as it is now;
    // otherwise the current object's own box; empty with no current object or a group.
    QRectF liveBox() const;

    // The label in twips.
    double labelWidth() const;
    double labelHeight() const;

    const QList<DesignObject>& objectList() const { return state_.doc.Objects; }
    int currentObject() const { return editor_.wlCurObj(); }
    bool groupSelected() const { return editor_.MultiSelect(); }
    // Counts the changes to the objects (each snapshot and undo).
    quint64 changeCount() const { return changes_; }

    // ---- selection ----
    void clearSelection();
    void selectOnly(int index);
    void addToSelection(int index);
    bool hasSelection() const;
    // The topmost object under the point: the current object first, then from the last to the first. A
    // line is hit within three screen pixels of its stroke.
    int hitTest(QPointF point) const;
    // Selects the objects touching the rectangle; the current one is the lowest-numbered hit.
    void selectInRect(QPointF a, QPointF b);

    bool DesignLocked = false;
    // The text object a second click edits (the current text after the last release); while editing, the
    // object edited. -1 for none.
    int InputObj = -1;
    // While a text is edited the handles are hidden.
    void setEditingText(bool editing) { editingText_ = editing; }
    bool editingText() const { return editingText_; }
    // Stores an edited text's markup (typing takes no undo snapshot).
    void setContent(int index, const QString& markup);

    // ---- mouse gestures on the canvas ----
    // Returns the object hit (for the object menu on the right button), -1 for none.
    int press(QPointF point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void move(QPointF point, Qt::MouseButtons buttons);
    Placement release(QPointF point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    DragMode dragMode() const { return mode_; }
    // While drawing: the rubber band; while selecting: the selection rectangle (label twips).
    QRectF dragRect() const;
    // While moving: the objects moved and the offset they are drawn at.
    QList<int> movedObjects() const;
    QPointF moveOffset() const;

    // ---- resize handles ----
    bool handlesShown() const;
    // Handle i (0 top-right, then counter-clockwise) around a box, label twips.
    std::array<QRectF, 8> handleRects(const QRectF& box) const;
    // The handles around the current object's box, rounded to whole twips (while handlesShown()).
    std::array<QRectF, 8> currentHandles() const;
    // The handle under the point for the current object, -1 for none.
    int handleAt(QPointF point) const;
    bool pressHandle(int handle, QPointF point);
    void moveHandle(QPointF point);
    bool releaseHandle();
    // The box being resized (label twips); empty outside a resize.
    QRectF resizeBox() const;

    // ---- keys and commands ----
    bool arrowKey(Qt::Key key, bool ctrl);
    bool canUndo() const { return undoObjects_.has_value(); }
    void saveUndo();
    void undo();
    void forgetUndo() { undoObjects_.reset(); }
    void copySelected();
    void cut();
    bool canPaste() const { return !clipObjects_.isEmpty(); }
    void paste();
    bool canDelete() const { return hasSelection() && !DesignLocked; }
    void deleteSelected();
    bool canBringToFront() const;
    bool canSendToBack() const;
    void zOrder(bool toBack);
    void selectAll();
    // The object menu's kind item: the current object's style (Tag).
    void setStyle(qint16 tag);
    void selectNeighbour(bool forward);
    // Places a new object of `kind` without a drag (the Insert menu).
    Placement insert(qint16 kind);
    // Creates an object of the current tool from the drag box.
    Placement createObject(QPointF start, QPointF end);

private:
    QList<DesignObject>& objects() const { return state_.doc.Objects; }
    QPointF clampToLabel(QPointF point) const;
    QPointF limitedEnd(QPointF end) const;
    void applyHandle(QPointF centre);

    AppState& state_;
    EditorState& editor_;
    QHash<qint16, Completer> completers_;
    QHash<qint16, Completer> objectEditors_;
    DragMode mode_ = DragMode::Select;
    Qt::MouseButton button_ = Qt::NoButton;
    QPointF start_, end_;
    std::optional<QList<DesignObject>> undoObjects_;
    QList<DesignObject> clipObjects_;
    int handle_ = -1;
    QPointF handlePress_, handleCentre_;
    QRectF resizeBox_;
    quint64 changes_ = 0;
    bool editingText_ = false;
};

} // namespace drenvik
