/*
 * Keeps a form's elements and their on-screen labels in two parallel lists: the same index means
 * the same element, and a higher index lies further in front. Mouse events on the surface come in
 * through an event filter, are tested against the label geometry and become a selection or a drag.
 * Drag results are computed in twips, stored in the element and then applied to its label. Edits
 * to the chosen element go through changeSelected, which refreshes the label, the frame and the
 * changed flag together.
 */
#include "lists/ui/FormDesigner.h"

#include "document/ui/Twips.h"
#include "lists/ui/FormSurface.h"
#include "render/RgbColor.h"

#include <QLabel>
#include <QMouseEvent>

namespace drenvik {

namespace {

QPointF twipsOf(QPoint pixel) {
    return QPointF(pixel) * ScreenTwipsPerPixel;
}

} // namespace

FormDesigner::FormDesigner(QWidget* parent) : QScrollArea(parent), surface_(new FormSurface) {
    setObjectName(QStringLiteral("picDesignBg"));
    surface_->setObjectName(QStringLiteral("picDesignPan"));
    // Without tracking, Qt sends mouse moves only while a button is held, and the pointer shape
    // could not follow the hovered edges.
    surface_->setMouseTracking(true);
    surface_->installEventFilter(this);
    // The scroll area takes ownership of the surface here, which is why it was created without a
    // parent.
    setWidget(surface_);
    setWidgetResizable(false);
    setBackgroundRole(QPalette::Dark);
}

void FormDesigner::load(const InputForm& form) {
    // A drag refers to its element by index, so it has to end before the lists are replaced.
    drag_.reset();
    qDeleteAll(widgets_);
    widgets_.clear();
    elements_ = form.elements;
    setBackground(form.background);
    const QSize area = viewport()->size();
    // Width and height fall back to the visible area separately, so a form with just one of them
    // keeps that one.
    surface_->resize(form.PageWidth > 0 ? screenPixels(int(form.PageWidth)) : area.width(),
                     form.PageHeight > 0 ? screenPixels(int(form.PageHeight)) : area.height());
    for (int i = 0; i < elements_.size(); ++i) {
        auto* label = new QLabel(surface_);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setObjectName(QStringLiteral("lblDesign%1").arg(i));
        widgets_ << label;
        showElement(i);
        label->show();
    }
    selected_ = NoSelection;
    surface_->clearFrame();
    setChanged(false);
    emit selectionChanged();
}

InputForm FormDesigner::form(const QString& name) const {
    InputForm form;
    form.name = name;
    // The size is read back from the surface, which has whole pixels, so a loaded size between two
    // pixels does not come back exactly.
    const QSizeF size = panelTwips();
    form.PageWidth = float(size.width());
    form.PageHeight = float(size.height());
    form.elements = elements_;
    form.background = background_;
    return form;
}

QSizeF FormDesigner::panelTwips() const {
    return QSizeF(surface_->size()) * ScreenTwipsPerPixel;
}

// Measures the text in the caption's own font and adds 4 pixels of room before converting: a text
// 60 pixels wide gives 64 * ScreenTwipsPerPixel.
double FormDesigner::captionWidth(const InputElement& caption) const {
    const QFontMetrics metrics(elementFont(caption, font()));
    return (metrics.horizontalAdvance(caption.Cont) + 4) * ScreenTwipsPerPixel;
}

void FormDesigner::showElement(int element) {
    const InputElement& e = elements_[element];
    QLabel* label = widgets_[element];
    label->setGeometry(elementRect(e));
    // Only bound elements paint their white window colour; without the fill, the panel or its
    // background picture shows through a caption.
    label->setAutoFillBackground(e.boundToField());
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, colorFromRgb(e.FontColor));
    label->setPalette(palette);
    // Pictures take no font or text, and scaled contents stretch the picture to the element's box
    // whatever its natural size.
    if (e.Type == iePicture) {
        label->setScaledContents(true);
        label->setPixmap(picturePixmap(e.Pic.bytes));
        return;
    }
    label->setFont(elementFont(e, font()));
    label->setText(e.boundToField() ? u'{' + e.Cont + u'}' : e.Cont);
    label->setAlignment(e.Type == ieCaption || e.Type == ieTextField ? Qt::AlignLeft | Qt::AlignVCenter
                                                                     : Qt::AlignLeft | Qt::AlignTop);
}

void FormDesigner::select(int element) {
    if (element >= 0 && element < elements_.size() && element != elements_.size() - 1) {
        // The chosen element comes to the front.
        elements_.append(elements_.takeAt(element));
        // Both lists are rotated alike to stay parallel. Choosing 0 of three elements gives the
        // order 1, 2, 0 and the selection 2, so an index held from before the call may now mean
        // another element.
        widgets_.append(widgets_.takeAt(element));
        element = int(elements_.size()) - 1;
    }
    // PanelSelected is the one negative value that is kept; other values outside the list become
    // NoSelection.
    selected_ = element >= 0 && element < elements_.size() ? element
                : element == PanelSelected                 ? PanelSelected
                                                           : NoSelection;
    // The stacking of the labels has to match the list order, because elementAt takes the highest
    // index as the front one.
    if (selected_ >= 0) widgets_[selected_]->raise();
    frameSelection();
    emit selectionChanged();
}

void FormDesigner::frameSelection() {
    if (selected_ >= 0)
        surface_->frameBox(widgets_[selected_]->geometry());
    else if (selected_ == PanelSelected)
        surface_->framePanel();
    else
        surface_->clearFrame();
}

// The new label is the surface's youngest child and so is stacked on top, matching its place at
// the end of the list. The selection does not move to it.
int FormDesigner::addElement(const InputElement& element) {
    elements_ << element;
    auto* label = new QLabel(surface_);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setObjectName(QStringLiteral("lblDesign%1").arg(elements_.size() - 1));
    widgets_ << label;
    showElement(int(elements_.size()) - 1);
    label->show();
    setChanged(true);
    return int(elements_.size()) - 1;
}

bool FormDesigner::removeSelected() {
    if (selected_ == PanelSelected) {
        // An empty picture clears the background; the panel itself stays chosen.
        setBackground({});
    } else if (selected_ >= 0) {
        elements_.removeAt(selected_);
        delete widgets_.takeAt(selected_);
        // After the removal the old index means another element or none, so it is dropped before
        // the frame is redrawn and listeners read the selection.
        selected_ = NoSelection;
        frameSelection();
        emit selectionChanged();
    } else {
        return false;
    }
    setChanged(true);
    return true;
}

void FormDesigner::setBackground(const Picture& picture) {
    background_ = picture;
    surface_->setBackground(picture);
}

void FormDesigner::changeSelected(const std::function<void(InputElement&)>& change) {
    if (selected_ < 0) return;
    // The copy lets a change that alters nothing pass without touching the label or marking the
    // form changed.
    const InputElement before = elements_[selected_];
    change(elements_[selected_]);
    if (elements_[selected_] == before) return;
    showElement(selected_);
    frameSelection();
    setChanged(true);
}

// Listeners hear of a change of the flag only; setting the value it already has is silent.
void FormDesigner::setChanged(bool changed) {
    if (changed == changed_) return;
    changed_ = changed;
    emit changedChanged(changed);
}

int FormDesigner::elementAt(QPoint pixel) const {
    // Searches from the front to the back, so that where labels overlap the visible one is hit.
    for (int i = int(widgets_.size()) - 1; i >= 0; --i)
        if (widgets_[i]->geometry().contains(pixel)) return i;
    return NoSelection;
}

// The target has to be PanelSelected or a valid index; NoSelection has no box.
QRectF FormDesigner::boxOf(int target) const {
    if (target == PanelSelected) return {QPointF(0, 0), panelTwips()};
    const InputElement& e = elements_[target];
    return {e.Left, e.Top, e.Width, e.Height};
}

// Stores the box in twips and derives the label's pixels from it. It does not mark the form
// changed; the drag that calls it does.
void FormDesigner::setBox(int target, const QRectF& box) {
    if (target == PanelSelected) {
        surface_->resize(screenPixels(int(box.width())), screenPixels(int(box.height())));
    } else {
        InputElement& e = elements_[target];
        e.Left = float(box.left());
        e.Top = float(box.top());
        e.Width = float(box.width());
        e.Height = float(box.height());
        widgets_[target]->setGeometry(elementRect(e));
    }
    frameSelection();
}

// Asks dragAt the same question as a mouse press does, so the pointer announces the drag that a
// press there would start.
Qt::CursorShape FormDesigner::pointerAt(QPoint pixel) const {
    const int element = elementAt(pixel);
    const int target = element >= 0 ? element : PanelSelected;
    const bool height = target == PanelSelected || resizesHeight(elements_[target].Type);
    switch (dragAt(boxOf(target), twipsOf(pixel), height)) {
    case FormDrag::Width:
        return Qt::SizeHorCursor;
    case FormDrag::Height:
        return Qt::SizeVerCursor;
    case FormDrag::Move:
        break;
    }
    return target == PanelSelected ? Qt::ArrowCursor : Qt::SizeAllCursor;
}

bool FormDesigner::eventFilter(QObject* watched, QEvent* event) {
    if (watched != surface_) return QScrollArea::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) break;
        const QPoint at = mouse->position().toPoint();
        const int element = elementAt(at);
        // select may move the element to the end of the list, so from here on selected_ is used
        // and not the index found.
        select(element >= 0 ? element : PanelSelected);
        const bool height = selected_ == PanelSelected || resizesHeight(elements_[selected_].Type);
        const FormDrag kind = dragAt(boxOf(selected_), twipsOf(at), height);
        // The free panel moves nowhere: only its edges resize it.
        if (selected_ >= 0 || kind != FormDrag::Move) drag_ = Drag{selected_, kind, at, boxOf(selected_)};
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        if (!drag_) {
            surface_->setCursor(pointerAt(at));
            return true;
        }
        // Each step starts from the box and pointer position of the press, not from the previous
        // move, so rounding does not add up during a long drag.
        const QRectF box = dragResult(drag_->startBox, drag_->kind, twipsOf(at - drag_->start));
        if (box != boxOf(drag_->target)) {
            setBox(drag_->target, box);
            setChanged(true);
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
        drag_.reset();
        return true;
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const int element = elementAt(mouse->position().toPoint());
        if (element >= 0 && elements_[element].Type == ieCaption) {
            select(element);
            // Choosing the caption may have changed its index, so the signal carries selected_.
            emit captionEditRequested(selected_);
        }
        return true;
    }
    default:
        break;
    }
    return QScrollArea::eventFilter(watched, event);
}

} // namespace drenvik
