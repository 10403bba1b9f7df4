/*
 * Edits the design's object list in response to mouse gestures, arrow keys and commands, with
 * positions in twips on the label. press or pressHandle sets mode_, move or moveHandle then
 * changes only the temporary end_ or resizeBox_, and release or releaseHandle writes the result
 * into the objects. The current index, the multi-selection flag and the tool live in EditorState,
 * so code that shortens the list has to bring the index back into range. Edits call saveUndo
 * before they touch the list, except setContent, which takes no undo state.
 */
#include "editor/CanvasEditor.h"

#include "editor/ObjectBounds.h"

#include <QLineF>
#include <algorithm>
#include <cmath>

namespace drenvik {

namespace {

constexpr double LineHitPixels = 3; // how near a line's stroke a press selects it

// A line's stroke by its direction (Tag): as it is drawn.
QLineF lineStroke(const DesignObject& o) {
    const double right = o.Left + o.Width, bottom = o.Top + o.Height;
    // These Tag values are the ones createObject assigns: 1 rises from bottom left to top right, 2
    // is level, 3 is upright, and anything else falls from top left to bottom right.
    switch (o.Tag) {
    case 1:
        return QLineF(o.Left, bottom, right, o.Top);
    case 2:
        return QLineF(o.Left, o.Top, right, o.Top);
    case 3:
        return QLineF(o.Left, o.Top, o.Left, bottom);
    default:
        return QLineF(o.Left, o.Top, right, bottom);
    }
}

double distanceToSegment(QPointF p, const QLineF& segment) {
    const QPointF d = segment.p2() - segment.p1();
    const double lengthSquared = d.x() * d.x() + d.y() * d.y();
    // Share of the way along the segment to the point nearest p. The clamp measures a point beyond
    // an end to that end: for (0, 0) to (100, 0) and p (130, 40), 1.3 becomes 1 and the distance
    // is 50. A segment of no length keeps 0 and so avoids dividing by zero.
    double t = 0;
    if (lengthSquared > 0) t = std::clamp(QPointF::dotProduct(p - segment.p1(), d) / lengthSquared, 0.0, 1.0);
    return QLineF(p, segment.p1() + t * d).length();
}

// Unlike QRectF::contains, this also accepts a point on a box of zero width or height.
bool boxContains(const QRectF& box, QPointF p) { // edges included
    return box.left() <= p.x() && p.x() <= box.right() && box.top() <= p.y() && p.y() <= box.bottom();
}

QRectF roundedBox(const QRectF& box) {
    return QRectF(std::round(box.left()), std::round(box.top()), std::round(box.width()),
                  std::round(box.height()));
}

QRectF ownBox(const DesignObject& o) {
    return QRectF(o.Left, o.Top, o.Width, o.Height);
}

} // namespace

CanvasEditor::CanvasEditor(AppState& state, EditorState& editor) : state_(state), editor_(editor) {
    // These shapes need no further input, so their completer just agrees. Other kinds cannot be
    // drawn until setCompleter registers one, since canDraw looks only in this table.
    for (qint16 kind : {otRectangle, otRoundRect, otOval, otLine})
        completers_.insert(kind, [](DesignObject&) { return true; });
}

void CanvasEditor::setCompleter(qint16 kind, Completer completer) {
    completers_.insert(kind, std::move(completer));
}

bool CanvasEditor::canDraw(qint16 kind) const {
    return completers_.contains(kind);
}

void CanvasEditor::setObjectEditor(qint16 kind, Completer editor) {
    objectEditors_.insert(kind, std::move(editor));
}

bool CanvasEditor::canEditCurrent() const {
    // handlesShown comes first because it also proves that the current index lies inside the list.
    return handlesShown() && objectEditors_.contains(objects()[editor_.wlCurObj()].Type);
}

void CanvasEditor::editCurrent() {
    if (!canEditCurrent()) return;
    const Completer editor = objectEditors_.value(objects()[editor_.wlCurObj()].Type);
    // The editor works on a copy. If it returns false the object stays equal to the stored one,
    // and changeCurrent then records nothing.
    changeCurrent([&editor](DesignObject& object) {
        DesignObject edited = object;
        if (editor(edited)) object = edited;
    });
}

void CanvasEditor::changeCurrent(const std::function<void(DesignObject&)>& change) {
    const int current = editor_.wlCurObj();
    if (current < 0 || current >= objects().size()) return;
    DesignObject changed = objects()[current];
    change(changed);
    // A change without effect must not overwrite the single undo state or mark the design as
    // modified.
    if (changed == objects()[current]) return;
    saveUndo();
    objects()[current] = changed;
}

QRectF CanvasEditor::selectionBounds() const {
    QRectF bounds;
    for (const DesignObject& o : objects())
        if (o.Selected) bounds = bounds.isNull() ? wlObjectBounds(o) : bounds.united(wlObjectBounds(o));
    return bounds;
}

QRectF CanvasEditor::liveBox() const {
    switch (mode_) {
    case DragMode::Create:
        return dragRect();
    case DragMode::Resize:
        return resizeBox_;
    default:
        break;
    }
    if (!handlesShown()) return {};
    const DesignObject& o = objects()[editor_.wlCurObj()];
    // The offset is added only for a selected object, because movedObjects leaves an unselected
    // current one where it is.
    return ownBox(o).translated(o.Selected ? moveOffset() : QPointF());
}

double CanvasEditor::labelWidth() const {
    return state_.doc.stock.Width * state_.MmTwipsX;
}

double CanvasEditor::labelHeight() const {
    return state_.doc.stock.Height * state_.MmTwipsY;
}

// ---- selection ----

void CanvasEditor::clearSelection() {
    editor_.clearSelection(objects());
}

void CanvasEditor::selectOnly(int index) {
    editor_.selectOnly(objects(), index);
}

void CanvasEditor::addToSelection(int index) {
    editor_.addToSelection(objects(), index);
}

bool CanvasEditor::hasSelection() const {
    return std::any_of(objects().cbegin(), objects().cend(),
                       [](const DesignObject& o) { return o.Selected; });
}

int CanvasEditor::hitTest(QPointF point) const {
    const auto& list = objects();
    const auto hits = [&](int i) {
        const DesignObject& o = list[i];
        // A slanted line covers little of its box, so the distance to the stroke decides. At 15
        // twips per pixel the limit is 3 * 15 = 45 twips.
        if (o.Type == otLine)
            return distanceToSegment(point, lineStroke(o)) <= LineHitPixels * state_.PixelTwipsX;
        return boxContains(wlObjectBounds(o), point);
    };
    const int current = editor_.wlCurObj();
    // The current object wins over those lying above it, so a covered object that is already
    // current can still be dragged.
    if (current >= 0 && current < list.size() && hits(current)) return current;
    // Later entries lie in front, so the search runs from the end and finds the topmost object
    // first.
    for (int i = int(list.size()) - 1; i >= 0; --i)
        if (hits(i)) return i;
    return -1;
}

void CanvasEditor::selectInRect(QPointF a, QPointF b) {
    const double x0 = std::min(a.x(), b.x()), x1 = std::round(std::max(a.x(), b.x()));
    const double y0 = std::min(a.y(), b.y()), y1 = std::round(std::max(a.y(), b.y()));
    auto& list = objects();
    editor_.setCurrent(-1);
    int hitCount = 0;
    // Touching the rectangle is enough to be selected. Each hit replaces the current index on the
    // way down, so the lowest one remains: hits at 5 and 2 leave 2 current and switch
    // multi-selection on.
    for (int i = int(list.size()) - 1; i >= 0; --i) {
        const QRectF box = wlObjectBounds(list[i]);
        const bool hit = x0 <= box.right() && box.left() <= x1 && y0 <= box.bottom() && box.top() <= y1;
        list[i].Selected = hit;
        if (hit) {
            editor_.setCurrent(i);
            ++hitCount;
        }
    }
    editor_.setMultiSelect(hitCount > 1);
}

// ---- mouse gestures ----

int CanvasEditor::press(QPointF point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    start_ = end_ = point;
    button_ = button;
    // A chosen tool takes precedence over objects under the pointer, so a new object can be
    // started on top of another one.
    if (editor_.CurrentTool() != 0) {
        selectOnly(-1);
        mode_ = DragMode::Create;
        return -1;
    }
    const int hit = hitTest(point);
    if (hit < 0) {
        selectOnly(-1);
        mode_ = DragMode::Select;
    } else if (button == Qt::LeftButton) {
        mode_ = DragMode::Move;
        if (modifiers & Qt::ShiftModifier)
            addToSelection(hit);
        else if (!objects()[hit].Selected) // a member of a group drags the whole group
            selectOnly(hit);
    } else {
        // Another button only selects: neither moving nor release's rectangle selection follows
        // from it.
        selectOnly(hit);
        mode_ = DragMode::Select;
    }
    return hit;
}

QPointF CanvasEditor::clampToLabel(QPointF point) const {
    // std::clamp requires its lower limit not to exceed the upper, so the label's size must not be
    // negative.
    return QPointF(std::clamp(point.x(), 0.0, labelWidth()), std::clamp(point.y(), 0.0, labelHeight()));
}

QList<int> CanvasEditor::movedObjects() const {
    QList<int> moved;
    // In single selection the current object must also carry its Selected flag, since an index
    // alone can outlast a cleared selection.
    if (editor_.MultiSelect()) {
        for (int i = 0; i < objects().size(); ++i)
            if (objects()[i].Selected) moved << i;
    } else {
        const int current = editor_.wlCurObj();
        if (current >= 0 && current < objects().size() && objects()[current].Selected) moved << current;
    }
    return moved;
}

// The drag end limited so that no moved object's box leaves the label.
QPointF CanvasEditor::limitedEnd(QPointF end) const {
    // One offset serves all moved objects, so a group keeps its arrangement, and each object
    // narrows what the earlier ones left. A box with its left edge at 300 turns a pull of -500
    // into -300.
    QPointF d = end - start_;
    for (int i : movedObjects()) {
        const QRectF box = wlObjectBounds(objects()[i]);
        if (box.left() + d.x() < 0) d.setX(-box.left());
        if (box.right() + d.x() > labelWidth()) d.setX(labelWidth() - box.right());
        if (box.top() + d.y() < 0) d.setY(-box.top());
        if (box.bottom() + d.y() > labelHeight()) d.setY(labelHeight() - box.bottom());
    }
    return start_ + d;
}

QPointF CanvasEditor::moveOffset() const {
    return mode_ == DragMode::Move ? end_ - start_ : QPointF();
}

void CanvasEditor::move(QPointF point, Qt::MouseButtons buttons) {
    switch (mode_) {
    case DragMode::Create:
        end_ = clampToLabel(point);
        break;
    case DragMode::Move:
        // In a locked design end_ stays equal to start_, so moveOffset is zero and nothing appears
        // to move.
        if (!DesignLocked) end_ = limitedEnd(point);
        break;
    case DragMode::Select:
        // Moves with the left button up do not stretch the selection rectangle.
        if (buttons & Qt::LeftButton) end_ = point;
        break;
    case DragMode::Resize:
        break;
    }
}

QRectF CanvasEditor::dragRect() const {
    if (mode_ != DragMode::Create && mode_ != DragMode::Select) return {};
    // normalized swaps the corners of a drag that went up or left, giving a rectangle of positive
    // size.
    return QRectF(start_, end_).normalized();
}

Placement CanvasEditor::release(QPointF point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    Placement placed = Placement::None;
    const QPointF d = point - start_;
    // Less than two pixels of total travel counts as a click: at 15 twips per pixel, (10, 15) adds
    // up to 25 and is under 30, while (20, 10) reaches 30 and is a drag.
    const bool click = std::abs(d.x()) + std::abs(d.y()) < 2 * state_.PixelTwipsX;
    const int current = editor_.wlCurObj();
    const bool onText = current >= 0 && current < objects().size() && objects()[current].Type == otText;
    // InputObj still holds the text that was current after the previous release. The first click
    // on a text therefore only selects it, and the next one on the same text asks for editing.
    if (click && mode_ == DragMode::Move && button == Qt::LeftButton && onText && InputObj == current &&
        !editingText_)
        placed = Placement::EditText;
    if (!click) {
        switch (mode_) {
        case DragMode::Create:
            end_ = clampToLabel(point);
            placed = createObject(start_, end_);
            break;
        case DragMode::Move:
            if (!DesignLocked) {
                end_ = limitedEnd(point);
                const QPointF offset = end_ - start_;
                // A drag that the limits cancelled completely takes no undo state and leaves the
                // design unmodified.
                if (!offset.isNull()) {
                    saveUndo();
                    for (int i : movedObjects()) {
                        objects()[i].Left += float(offset.x());
                        objects()[i].Top += float(offset.y());
                    }
                }
            }
            break;
        case DragMode::Select:
            // Both the press and the release must be of the left button, otherwise the selection
            // made by the press stands.
            if (button == Qt::LeftButton && button_ == Qt::LeftButton) {
                clearSelection();
                selectInRect(start_, point);
            }
            break;
        case DragMode::Resize:
            break;
        }
    }
    const int after = editor_.wlCurObj();
    // Read again at this point because the gesture may have created an object or changed the
    // selection.
    InputObj = after >= 0 && after < objects().size() && objects()[after].Type == otText ? after : -1;
    if (!(modifiers & Qt::ControlModifier)) editor_.setTool(0); // Ctrl keeps the tool for the next object
    // Back to rest: with start_ and end_ equal, dragRect has no area and moveOffset is zero until
    // the next press.
    mode_ = DragMode::Select;
    start_ = end_ = point;
    return placed;
}

// ---- creating ----

Placement CanvasEditor::createObject(QPointF start, QPointF end) {
    const qint16 tool = editor_.CurrentTool();
    clearSelection();
    DesignObject object;
    object.Selected = true;
    object.Width = float(std::abs(end.x() - start.x()));
    object.Height = float(std::abs(end.y() - start.y()));
    // Everything but a line must measure at least 4 by 3 mm. At 56.7 twips per mm, a width of 200
    // is about 3.5 mm and is refused.
    if (tool != otLine && (object.Width / state_.MmTwipsX < 4 || object.Height / state_.MmTwipsY < 3))
        return Placement::TooSmall;
    if (!canDraw(tool) || objects().size() >= MaxObjects) return Placement::None;
    object.Type = tool;
    object.Left = float(std::min(start.x(), end.x()));
    object.Top = float(std::min(start.y(), end.y()));
    object.ColorF = 0;
    object.ColorB = 0xFFFFFF;
    switch (tool) {
    case otText:
        object.Tag2 = -1; // wrap on
        break;
    case otRoundRect:
        object.Cont = QStringLiteral("20"); // corner percent
        [[fallthrough]];
    case otRectangle:
    case otOval:
        object.Tag2 = 1; // line width
        break;
    case otLine: {
        object.Tag2 = 1;
        const bool down = end.y() > start.y(), right = end.x() > start.x();
        // A stroke more than four times as long one way as the other is made exactly upright or
        // level. From (100, 100) to (1000, 200), 900 exceeds 4 * 100 and gives Tag 2. From (100,
        // 500) to (600, 100) neither test holds, and up with right gives Tag 1.
        if (object.Height > 4 * object.Width)
            object.Tag = 3;
        else if (object.Width > 4 * object.Height)
            object.Tag = 2;
        else
            object.Tag = down == right ? 0 : 1;
        break;
    }
    default:
        break;
    }
    // The completer sees the defaults set above and may replace them. If it returns false, the
    // object is dropped before an undo state is taken.
    if (!completers_.value(tool)(object)) return Placement::None;
    // The size is set after the completer, so the drawn rectangle decides only the position of
    // this kind.
    if (tool == otPostalBarcode) {
        object.Width = 70 * state_.MmTwipsX;
        object.Height = 4 * state_.MmTwipsY;
    }
    saveUndo();
    objects().append(object);
    selectOnly(int(objects().size()) - 1);
    return Placement::Created;
}

Placement CanvasEditor::insert(qint16 kind) {
    const double width = labelWidth(), height = labelHeight();
    // The middle third of the label in both directions. createObject's minimum size applies here
    // too, so a label narrower than 12 mm or lower than 9 mm gives TooSmall.
    QPointF start(width / 3, height / 3), end(2 * width / 3, 2 * height / 3);
    if (kind == otPostalBarcode) {
        // An area of 70 by 4 mm that ends 5 mm from the right and bottom edges, the same size
        // createObject gives this kind.
        start = QPointF(width - 75 * state_.MmTwipsX, height - 9 * state_.MmTwipsY);
        end = QPointF(width - 5 * state_.MmTwipsX, height - 5 * state_.MmTwipsY);
    }
    // createObject takes the kind from the current tool, so the tool is set just for the call and
    // cleared after it.
    editor_.setTool(kind);
    const Placement placed = createObject(start, end);
    editor_.setTool(0);
    return placed;
}

// ---- handles ----

bool CanvasEditor::handlesShown() const {
    const int current = editor_.wlCurObj();
    // A true result also guarantees a valid current index, which currentHandles, pressHandle and
    // canEditCurrent rely on.
    return !editingText_ && !editor_.MultiSelect() && current >= 0 && current < objects().size();
}

std::array<QRectF, 8> CanvasEditor::handleRects(const QRectF& box) const {
    // Dividing by the zoom keeps the handles equally large on screen: at a ViewScale of 2 they
    // cover half as many twips.
    const double side = HandleTwips / state_.ViewScale;
    const double midX = box.left() + box.width() / 2, midY = box.top() + box.height() / 2;
    // Numbered from the top right corner leftwards and around: 0 to 2 along the top, 3 at the
    // left, 4 to 6 along the bottom, 7 at the right. applyHandle's ranges depend on this order.
    const std::array<QPointF, 8> centres{QPointF(box.right(), box.top()),    QPointF(midX, box.top()),
                                         QPointF(box.left(), box.top()),     QPointF(box.left(), midY),
                                         QPointF(box.left(), box.bottom()),  QPointF(midX, box.bottom()),
                                         QPointF(box.right(), box.bottom()), QPointF(box.right(), midY)};
    std::array<QRectF, 8> rects;
    for (int i = 0; i < 8; ++i)
        rects[i] = QRectF(centres[i] - QPointF(side / 2, side / 2), QSizeF(side, side));
    return rects;
}

// Call only while handlesShown is true, as the current index is used unchecked.
std::array<QRectF, 8> CanvasEditor::currentHandles() const {
    return handleRects(roundedBox(wlObjectBounds(objects()[editor_.wlCurObj()])));
}

int CanvasEditor::handleAt(QPointF point) const {
    if (!handlesShown()) return -1;
    const auto rects = currentHandles();
    // On a very small box the handles overlap, and the lowest number wins.
    for (int i = 0; i < 8; ++i)
        if (boxContains(rects[i], point)) return i;
    return -1;
}

bool CanvasEditor::pressHandle(int handle, QPointF point) {
    if (!handlesShown() || handle < 0 || handle > 7 || DesignLocked) return false;
    const DesignObject& object = objects()[editor_.wlCurObj()];
    // This kind has a fixed size from createObject, so it offers no resizing.
    if (object.Type == otPostalBarcode) return false;
    handle_ = handle;
    handlePress_ = point;
    // The press rarely hits the exact centre, so moveHandle shifts this centre by the pointer's
    // travel and the edge does not jump. With the centre at (1000, 500), a press at (1010, 505)
    // and a move to (1110, 505) give (1100, 500).
    handleCentre_ = currentHandles()[handle].center();
    resizeBox_ = ownBox(object); // a turned text is resized on its unturned box
    mode_ = DragMode::Resize;
    return true;
}

void CanvasEditor::applyHandle(QPointF centre) {
    double left = resizeBox_.left(), top = resizeBox_.top();
    double width = resizeBox_.width(), height = resizeBox_.height();
    const double cx = centre.x(), cy = centre.y();
    // The size is adjusted from the old edge before that edge moves, which keeps the opposite edge
    // in place. With top 200 and height 300, a centre at 150 gives height 350 and top 150, so the
    // bottom stays at 500. The left edge works the same way.
    if (handle_ <= 2) { // the top edge
        height += top - cy;
        top = cy;
    }
    if (handle_ >= 4 && handle_ <= 6) height = cy - top; // the bottom edge
    if (handle_ >= 2 && handle_ <= 4) {                  // the left edge
        width += left - cx;
        left = cx;
    }
    if (handle_ == 0 || handle_ == 6 || handle_ == 7) width = cx - left; // the right edge
    // A handle pulled past the opposite edge gives a negative size, which is raised to zero: left
    // 100 and width 200 with the left handle at 350 come to -50 and end as 0.
    width = std::max(width, 0.0);
    height = std::max(height, 0.0);
    left = std::max(left, 0.0);
    top = std::max(top, 0.0);
    width = std::min(width, labelWidth() - left);
    height = std::min(height, labelHeight() - top);
    resizeBox_ = QRectF(left, top, width, height);
}

void CanvasEditor::moveHandle(QPointF point) {
    if (mode_ != DragMode::Resize) return;
    applyHandle(handleCentre_ + (point - handlePress_));
}

QRectF CanvasEditor::resizeBox() const {
    return mode_ == DragMode::Resize ? resizeBox_ : QRectF();
}

bool CanvasEditor::releaseHandle() {
    if (mode_ != DragMode::Resize) return false;
    mode_ = DragMode::Select;
    const QRectF box = roundedBox(resizeBox_);
    DesignObject& object = objects()[editor_.wlCurObj()];
    // A handle pressed and released without a change must not replace the undo state.
    if (box == ownBox(object)) return false;
    saveUndo();
    // Fetched anew because saveUndo's copy shares the list's storage until the next writable
    // access. Writing through the earlier reference would alter the undo copy as well.
    DesignObject& changed = objects()[editor_.wlCurObj()];
    changed.Left = float(box.left());
    changed.Top = float(box.top());
    changed.Width = float(box.width());
    changed.Height = float(box.height());
    return true;
}

// ---- arrow keys ----

bool CanvasEditor::arrowKey(Qt::Key key, bool ctrl) {
    const bool horizontal = key == Qt::Key_Left || key == Qt::Key_Right;
    if (!horizontal && key != Qt::Key_Up && key != Qt::Key_Down) return false;
    if (!hasSelection()) return false;
    // Rounded to whole twips, so at 56.7 twips per mm one step is 57 and a Ctrl step is 285.
    const double mm = std::round(horizontal ? state_.MmTwipsX : state_.MmTwipsY);
    const double full = mm * (ctrl ? 5 : 1);
    const double labelSize = horizontal ? labelWidth() : labelHeight();
    const bool backwards = key == Qt::Key_Left || key == Qt::Key_Up;
    // The whole selection moves by one common step, cut down to the smallest room found among
    // objects near the edge.
    double step = full;
    for (const DesignObject& o : objects()) {
        if (!o.Selected) continue;
        const double position = horizontal ? o.Left : o.Top;
        const double size = horizontal ? o.Width : o.Height;
        const double wholeMm = std::floor(position / mm) * mm;
        // Nearness is judged in whole millimetres. Going left with mm and full both 57, an object
        // at 40 starts from 0, counts as near and cuts the step to 40; one at 60 starts from 57
        // and leaves the step whole.
        const bool near = backwards ? wholeMm + mm <= full : wholeMm + full > labelSize - size;
        const double room = std::max(0.0, backwards ? position : labelSize - position - size);
        if (near && room < step) step = room;
    }
    // One object already at the edge stops the whole selection, and the key is reported as unused.
    if (step <= 0) return false;
    saveUndo();
    const float signedStep = float(backwards ? -step : step);
    for (DesignObject& o : objects()) {
        if (!o.Selected) continue;
        (horizontal ? o.Left : o.Top) += signedStep;
    }
    return true;
}

// ---- undo, clipboard and the edit commands ----

void CanvasEditor::saveUndo() {
    // Only one earlier state is kept, and each call replaces it, so this must run before the
    // objects are changed.
    undoObjects_ = objects();
    ++changes_;
    state_.setModified(true);
}

void CanvasEditor::undo() {
    if (!undoObjects_) return; // nothing to undo: the design stays as it is
    // Swapping keeps the undone state, so a second undo brings it back.
    std::swap(objects(), *undoObjects_);
    clearSelection();
    // The restored list may be shorter than the one it replaces, which can leave the current index
    // beyond its end.
    if (editor_.wlCurObj() >= objects().size()) editor_.setCurrent(-1);
    ++changes_;
    state_.setModified(true);
}

// No undo state is taken here, so undo returns to whatever the last saveUndo recorded.
void CanvasEditor::setContent(int index, const QString& markup) {
    if (index < 0 || index >= objects().size() || objects()[index].Cont == markup) return;
    objects()[index].Cont = markup;
    ++changes_;
    state_.setModified(true);
}

void CanvasEditor::copySelected() {
    QList<DesignObject> copies;
    for (const DesignObject& o : objects())
        if (o.Selected) copies << o;
    if (copies.isEmpty()) return; // the clipboard keeps what it holds
    // Cleared in the copies so that pasted objects arrive unselected.
    for (DesignObject& o : copies)
        o.Selected = false;
    clipObjects_ = copies;
}

void CanvasEditor::cut() {
    copySelected();
    deleteSelected();
}

void CanvasEditor::paste() {
    // All copies go in or none do: a paste that would exceed MaxObjects is refused as a whole.
    if (clipObjects_.isEmpty() || objects().size() + clipObjects_.size() > MaxObjects) return;
    saveUndo();
    // The smallest left and top over all copies form the group's corner, which is moved to the
    // label's origin. Objects at 300 and 500 land at 0 and 200, so their spacing survives.
    double a = clipObjects_.first().Left, b = clipObjects_.first().Top;
    for (const DesignObject& o : clipObjects_) {
        a = std::min<double>(a, o.Left);
        b = std::min<double>(b, o.Top);
    }
    a = std::round(a);
    b = std::round(b);
    for (DesignObject& o : clipObjects_) { // kept shifted: every later paste lands in the same place
        o.Left -= float(a);
        o.Top -= float(b);
    }
    clearSelection();
    objects().append(clipObjects_);
}

void CanvasEditor::deleteSelected() {
    if (!canDelete()) return;
    saveUndo();
    auto& list = objects();
    list.removeIf([](const DesignObject& o) { return o.Selected; });
    int current = editor_.wlCurObj();
    // The index is kept where possible and then names an object that moved up into the gap. After
    // the last of four goes, 3 becomes 2; an emptied list gives -1.
    if (current > int(list.size()) - 1) current = int(list.size()) - 1;
    editor_.setCurrent(current);
    if (list.isEmpty())
        editor_.forgetSelection();
    else
        selectOnly(current);
}

bool CanvasEditor::canBringToFront() const {
    const int current = editor_.wlCurObj();
    return current >= 0 && current < objects().size() - 1;
}

bool CanvasEditor::canSendToBack() const {
    const int current = editor_.wlCurObj();
    return current > 0 && current < objects().size();
}

void CanvasEditor::zOrder(bool toBack) {
    if (toBack ? !canSendToBack() : !canBringToFront()) return;
    saveUndo();
    auto& list = objects();
    const int current = editor_.wlCurObj();
    const int target = toBack ? 0 : int(list.size()) - 1;
    // QList::move shifts the objects in between by one place, so their order among themselves
    // stays the same.
    list.move(current, target);
    selectOnly(target);
}

void CanvasEditor::selectAll() {
    if (objects().isEmpty()) return;
    selectOnly(1);
    for (int i = 0; i < objects().size(); ++i)
        addToSelection(i);
}

void CanvasEditor::setStyle(qint16 tag) {
    const int current = editor_.wlCurObj();
    if (current < 0 || current >= objects().size()) return;
    saveUndo();
    // For a line this is the direction lineStroke reads, so its stroke turns within the same box.
    objects()[current].Tag = tag;
}

void CanvasEditor::selectNeighbour(bool forward) {
    const int count = int(objects().size());
    if (count < 2) return;
    const int current = editor_.wlCurObj();
    int next;
    // Both directions wrap around. With no current object (-1), forward starts at the first and
    // backward at the last.
    if (forward)
        next = current + 1 >= count ? 0 : current + 1;
    else
        next = current <= 0 ? count - 1 : current - 1;
    selectOnly(next);
}

} // namespace drenvik
