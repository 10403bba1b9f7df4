#pragma once

#include "editor/Overlay.h"

#include <QImage>
#include <QPointF>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace drenvik {

class CanvasEditor;

// picWork: one label cell at the view ratio. The label is rendered once into `labelImage`; the overlay is
// painted over it on every paint, so it never changes the label's pixels. Mouse and key events go to the
// canvas editor in label twips; the canvas paints the rubber band, the moving outlines and the handles.
class DesignCanvas : public QWidget {
    Q_OBJECT
public:
    explicit DesignCanvas(QWidget* parent = nullptr);

    QImage& labelImage() { return labelImage_; }
    const QImage& labelImage() const { return labelImage_; }
    OverlayLayer& overlay() { return overlay_; }
    void setPixelsPerTwip(double pixelsPerTwip) { pixelsPerTwip_ = pixelsPerTwip; }
    void setEditor(CanvasEditor* edit) { edit_ = edit; }
    // Asked first at every press; true takes the press (and its drag and release) from the canvas editor.
    void setPressFilter(std::function<bool()> filter) { pressFilter_ = std::move(filter); }
    // The cursor shown away from the handles (the drawing tool's).
    void setToolCursor(const QCursor& cursor);

    // A canvas pixel position in label twips, and back.
    QPointF toLabel(QPointF pixels) const { return pixels / pixelsPerTwip_; }
    QPointF toPixels(QPointF twips) const { return twips * pixelsPerTwip_; }

signals:
    // A gesture or key ended: `designChanged` when the objects changed, else only the selection.
    void edited(bool designChanged);
    // A drawn box was under the minimum size.
    void placementTooSmall();
    // The right button pressed an object.
    void objectMenuRequested(QPoint globalPosition);
    // A double click on the current object (not a group): the object edit command.
    void objectEditRequested();
    // A drag changed the box being drawn, moved or resized (the band shows it as it goes).
    void liveBoxChanged();
    // A second click on the current text, or a new text object: its text is to be edited.
    void textInputRequested();
    // The arrow keys moved the selection.
    void movedByKey();
    // A drag left the visible part: scroll by this many screen pixels (negative: towards the origin).
    void scrollRequested(int dx, int dy);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void dragTo(QPointF pixels, Qt::MouseButtons buttons);
    void autoScroll();
    // How far outside the visible part of the canvas a point lies, per axis: -1, 0 or 1.
    QPoint outsideVisible(QPointF pixels) const;
    void paintEditing(QPainter& painter) const;

    QImage labelImage_;
    OverlayLayer overlay_;
    double pixelsPerTwip_ = 1.0 / 15;
    CanvasEditor* edit_ = nullptr;
    QCursor toolCursor_;
    QTimer scrollTimer_;
    Qt::MouseButtons dragButtons_;
    QPointF lastPointer_; // global, for the scroll timer
    std::function<bool()> pressFilter_;
    bool pressTaken_ = false; // the filter took the press: its drag and release are ignored
};

} // namespace drenvik
