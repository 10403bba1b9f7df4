#pragma once

// The panel an input form is drawn on: its background picture at natural size from the top-left corner,
// and, while designing, a thin frame around the chosen element or around the panel itself. Also the few
// things the form view and the designer both need of an element: its box on the screen and its font.

#include "lists/InputForms.h"

#include <QPixmap>
#include <QWidget>

namespace drenvik {

class FormSurface : public QWidget {
    Q_OBJECT
public:
    explicit FormSurface(QWidget* parent = nullptr);

    void setBackground(const Picture& picture);
    bool hasBackground() const { return !background_.isNull(); }
    // The frame drawn around a box of the panel (pixels), around the panel itself, or none.
    void frameBox(const QRect& box);
    void framePanel();
    void clearFrame();
    bool panelFramed() const { return panelFramed_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap background_;
    QRect frame_;
    bool panelFramed_ = false;
};

// An element's box in screen pixels.
QRect elementRect(const InputElement& element);
// An element's font: its face and size over `base` (no face or size keeps base's).
QFont elementFont(const InputElement& element, const QFont& base);
// A picture's bytes as a pixmap; null when they do not read.
QPixmap picturePixmap(const QByteArray& bytes);

} // namespace drenvik
