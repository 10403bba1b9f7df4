/*
 * Translates mouse and arrow-key events into CanvasEditor calls in label twips and paints the
 * editor's state above the label and overlay. A gesture runs from press through dragTo to release,
 * and the editor's drag mode decides whether the handle calls or the ordinary ones receive it.
 * When a drag leaves the visible part, a timer requests scrolling and repeats the drag at the last
 * pointer position. Signals tell the window about edits, and without an editor the canvas only
 * paints.
 */
#include "editor/DesignCanvas.h"

#include "editor/CanvasEditor.h"
#include "editor/ObjectBounds.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <utility>

namespace drenvik {

namespace {

constexpr int ScrollIntervalMs = 100; // automatic scrolling's pace
constexpr int ScrollPixels = 30;      // screen pixels per automatic scroll step
const QColor HandleColour(0, 0, 192);
const QColor GroupMarkColour(255, 255, 0);

// The size cursor of each handle, 0 top-right then counter-clockwise.
Qt::CursorShape handleCursor(int handle) {
    // The order must match the handle numbers of CanvasEditor; opposite handles share a cursor,
    // such as 0 (top-right) and 4 (bottom-left). Callers rule out -1 before indexing.
    static const Qt::CursorShape shapes[] = {Qt::SizeBDiagCursor, Qt::SizeVerCursor,   Qt::SizeFDiagCursor,
                                             Qt::SizeHorCursor,   Qt::SizeBDiagCursor, Qt::SizeVerCursor,
                                             Qt::SizeFDiagCursor, Qt::SizeHorCursor};
    return shapes[handle];
}

} // namespace

DesignCanvas::DesignCanvas(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true); // the handles' size cursors
    scrollTimer_.setInterval(ScrollIntervalMs);
    connect(&scrollTimer_, &QTimer::timeout, this, &DesignCanvas::autoScroll);
}

void DesignCanvas::setToolCursor(const QCursor& cursor) {
    // Kept because hovering over a handle replaces the cursor, and mouseMoveEvent puts this one
    // back afterwards.
    toolCursor_ = cursor;
    setCursor(cursor);
}

void DesignCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (labelImage_.isNull())
        painter.fillRect(rect(), Qt::white);
    else // the image holds device pixels
        painter.drawImage(QRectF(QPointF(0, 0), QSizeF(labelImage_.size()) / devicePixelRatioF()),
                          labelImage_);
    overlay_.paint(painter, pixelsPerTwip_);
    if (edit_) paintEditing(painter);
}

void DesignCanvas::paintEditing(QPainter& painter) const {
    const auto& objects = edit_->objectList();
    const auto pixelRect = [this](const QRectF& twips) {
        return QRectF(toPixels(twips.topLeft()), toPixels(twips.bottomRight()));
    };
    // A pen of width 0 is cosmetic: it stays one pixel wide under any painter scale.
    QPen dotted(Qt::black, 0, Qt::DotLine);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(dotted);
    if (const QRectF band = edit_->dragRect(); !band.isEmpty()) painter.drawRect(pixelRect(band));
    const QPointF offset = edit_->moveOffset();
    // Only dotted outlines follow the pointer during a move; the objects in the label image stay
    // where they were rendered.
    if (!offset.isNull())
        for (int i : edit_->movedObjects())
            painter.drawRect(pixelRect(wlObjectBounds(objects[i]).translated(offset)));
    const QRectF resizing = edit_->resizeBox();
    if (edit_->dragMode() == DragMode::Resize) painter.drawRect(pixelRect(resizing));

    // Blue handles around the current object; for a group, black-edged yellow marks around every member.
    const auto drawHandles = [&](const std::array<QRectF, 8>& handles, const QColor& fill,
                                 const QColor& edge) {
        painter.setPen(QPen(edge, 0));
        painter.setBrush(fill);
        for (const QRectF& handle : handles)
            painter.drawRect(pixelRect(handle));
    };
    // During a resize the handles follow the live box instead of the one stored in the object, so
    // this case is tested before handlesShown().
    if (edit_->dragMode() == DragMode::Resize) {
        drawHandles(edit_->handleRects(resizing), HandleColour, HandleColour);
    } else if (edit_->handlesShown()) {
        drawHandles(edit_->currentHandles(), HandleColour, HandleColour);
    } else if (edit_->groupSelected()) {
        for (const DesignObject& object : objects)
            if (object.Selected)
                drawHandles(edit_->handleRects(wlObjectBounds(object)), GroupMarkColour, Qt::black);
    }
}

void DesignCanvas::mousePressEvent(QMouseEvent* event) {
    if (!edit_) return;
    // A press taken by the filter silences its whole gesture: the flag also holds back the drag
    // moves and the release that follow.
    pressTaken_ = pressFilter_ && pressFilter_();
    if (pressTaken_) return;
    setFocus(Qt::MouseFocusReason);
    const QPointF point = toLabel(event->position());
    dragButtons_ = event->buttons();
    // Handles are tried before objects, so pressing one resizes instead of selecting or moving. If
    // pressHandle declines, the press goes on as an ordinary one.
    const int handle = event->button() == Qt::LeftButton ? edit_->handleAt(point) : -1;
    if (handle >= 0 && edit_->pressHandle(handle, point)) {
        update();
        return;
    }
    const int hit = edit_->press(point, event->button(), event->modifiers());
    update();
    emit edited(false);
    if (event->button() == Qt::RightButton && hit >= 0)
        emit objectMenuRequested(event->globalPosition().toPoint());
}

void DesignCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (!edit_ || (pressTaken_ && event->buttons() != Qt::NoButton)) return;
    if (event->buttons() == Qt::NoButton) {
        const int handle = edit_->handleAt(toLabel(event->position()));
        if (handle >= 0)
            setCursor(handleCursor(handle));
        else
            setCursor(toolCursor_);
        return;
    }
    dragButtons_ = event->buttons();
    // Kept in global coordinates, since scrolling shifts the canvas under a resting pointer and a
    // local position would go stale.
    lastPointer_ = event->globalPosition();
    dragTo(event->position(), event->buttons());
    // Outside the visible part, a timer keeps scrolling while the mouse rests (the UI never sleeps).
    const bool scrolls = edit_->dragMode() != DragMode::Select && !outsideVisible(event->position()).isNull();
    // The first step comes at once and the rest at the timer's pace; further moves outside do not
    // add steps while it is active.
    if (scrolls && !scrollTimer_.isActive()) {
        autoScroll();
        scrollTimer_.start();
    } else if (!scrolls) {
        scrollTimer_.stop();
    }
}

void DesignCanvas::dragTo(QPointF pixels, Qt::MouseButtons buttons) {
    const QPointF point = toLabel(pixels);
    if (edit_->dragMode() == DragMode::Resize)
        edit_->moveHandle(point);
    else
        edit_->move(point, buttons);
    update();
    if (edit_->dragMode() != DragMode::Select) emit liveBoxChanged();
}

QPoint DesignCanvas::outsideVisible(QPointF pixels) const {
    const QWidget* border = parentWidget();
    if (!border) return {};
    // The border's inner area in canvas coordinates. With that area starting at (2, 2) and the
    // canvas scrolled to (-50, 2), it starts at (52, 0), so a pointer at x = 40 counts as left of
    // it and gives dx = -1.
    const QRect visible(mapFrom(border, border->contentsRect().topLeft()), border->contentsRect().size());
    const int dx = pixels.x() <= visible.left() ? -1 : pixels.x() >= visible.right() ? 1 : 0;
    const int dy = pixels.y() <= visible.top() ? -1 : pixels.y() >= visible.bottom() ? 1 : 0;
    return QPoint(dx, dy);
}

void DesignCanvas::autoScroll() {
    const QPoint direction = outsideVisible(mapFromGlobal(lastPointer_));
    // Ends the scrolling once the pointer is back inside or the buttons are up.
    if (direction.isNull() || dragButtons_ == Qt::NoButton) {
        scrollTimer_.stop();
        return;
    }
    // A pointer left of and below the visible part asks for (-30, 30).
    emit scrollRequested(direction.x() * ScrollPixels, direction.y() * ScrollPixels);
    dragTo(mapFromGlobal(lastPointer_), dragButtons_); // the canvas moved under the pointer
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent* event) {
    // Clears the flag while testing it, so just the release belonging to a taken press is dropped.
    if (!edit_ || std::exchange(pressTaken_, false)) return;
    scrollTimer_.stop();
    dragButtons_ = Qt::NoButton;
    const QPointF point = toLabel(event->position());
    if (edit_->dragMode() == DragMode::Resize) {
        // Letting go of another button does not end the resize; the next move restores
        // dragButtons_ and, if needed, the scrolling.
        if (event->button() != Qt::LeftButton) return;
        const bool changed = edit_->releaseHandle();
        update();
        emit edited(changed);
        return;
    }
    // Placement says nothing about moved objects, so a change is recognised by the editor's
    // counter differing after the release.
    const auto before = edit_->changeCount();
    const Placement placed = edit_->release(point, event->button(), event->modifiers());
    update();
    if (placed == Placement::TooSmall) emit placementTooSmall();
    emit edited(edit_->changeCount() != before);
    const int current = edit_->currentObject();
    // The index is used only after Created is confirmed, as there may be no current object (-1)
    // otherwise.
    const bool newText = placed == Placement::Created && edit_->objectList()[current].Type == otText;
    if (placed == Placement::EditText || newText) emit textInputRequested();
}

void DesignCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!edit_) return;
    const int current = edit_->currentObject();
    // hitTest tries the current object first, so a double click reaches it even where another
    // object covers it. With the handles hidden, as for a group or during text editing, the event
    // is treated as a press.
    const bool onCurrent = event->button() == Qt::LeftButton && edit_->handlesShown() &&
                           edit_->hitTest(toLabel(event->position())) == current;
    if (onCurrent)
        emit objectEditRequested();
    else
        mousePressEvent(event); // a double click elsewhere is one more press
}

void DesignCanvas::keyPressEvent(QKeyEvent* event) {
    const auto key = Qt::Key(event->key());
    // Other keys go to QWidget, which ignores them so that the parent can handle them.
    if (!edit_ || (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // When the editor refuses the step nothing has changed, so neither signal is sent.
    if (!edit_->arrowKey(key, event->modifiers() & Qt::ControlModifier)) return;
    emit edited(true);
    emit movedByKey();
}

} // namespace drenvik
