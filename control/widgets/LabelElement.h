#pragma once

// One element of the label editor's working surface: a field, a text or a picture item shown at its place,
// moved by dragging and sized by dragging its right or bottom edge.

#include "core/Template.h"

#include <QWidget>

namespace kestal {

// Element numbers: fields 1–6 (their place in the field list), texts from 200, pictures from 300; 0 is none.
inline constexpr int FirstTextElement = 200;
inline constexpr int FirstPictureElement = 300;
// Nearer than this to the right or bottom edge, a drag sizes the element.
inline constexpr double SizingBandTwips = 60;
inline constexpr double SmallestSideTwips = 300;

class LabelElement : public QWidget {
    Q_OBJECT

public:
    LabelElement(int number, const TemplateItem& item, double twipsPerPixel, QWidget* parent);

    int number() const { return number_; }
    bool isPicture() const { return number_ >= FirstPictureElement; }
    bool isText() const { return number_ >= FirstTextElement && number_ < FirstPictureElement; }
    const TemplateItem& item() const { return item_; }
    // Changes what the element shows; its place follows the item's twips.
    void setItem(const TemplateItem& item);
    void setSelected(bool selected);

signals:
    void pressed(LabelElement* element);
    void released(LabelElement* element);
    void doubleClicked(LabelElement* element);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    enum class Drag { None, Move, SizeWidth, SizeHeight };
    Drag dragAt(QPointF pixel) const;
    void place();

    int number_;
    TemplateItem item_;
    double twipsPerPixel_;
    bool selected_ = false;
    Drag drag_ = Drag::None;
    TemplateItem pressedItem_;
    QPointF pressedAt_; // the mouse on the surface, twips
};

// The screen font of a text or field item: its face, size and styles.
QFont itemFont(const TemplateItem& item);
QColor itemColour(const TemplateItem& item);

} // namespace kestal
