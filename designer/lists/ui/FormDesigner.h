#pragma once

// The input form designer's panel: the form's elements as labels on a panel of chosen size, chosen with a
// click, moved or widened (or, for pictures, memo and picture placeholders and the panel, heightened) by
// dragging, each change marking the form changed. Captions show their text, bound elements "{field}" on
// white, pictures their picture.

#include "lists/InputFormLayout.h"
#include "lists/InputForms.h"

#include <QScrollArea>
#include <functional>
#include <optional>

class QLabel;

namespace drenvik {

class FormSurface;

class FormDesigner : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int NoSelection = -1;
    static constexpr int PanelSelected = -2;

    explicit FormDesigner(QWidget* parent = nullptr);

    // Shows `form` for designing, unchanged and with nothing chosen; a form without a size takes the size of
    // the visible area.
    void load(const InputForm& form);
    // The form as designed, under `name`.
    InputForm form(const QString& name) const;
    QSizeF panelTwips() const;

    const QList<InputElement>& elements() const { return elements_; }
    // An element's index, PanelSelected or NoSelection.
    int selected() const { return selected_; }
    // Chooses an element (which comes to the front; its index becomes the last), the panel or nothing.
    void select(int element);
    // Adds an element in front and marks the form changed; its index.
    int addElement(const InputElement& element);
    // "삭제": the chosen element, or the background when the panel is chosen; false with nothing chosen.
    bool removeSelected();
    void setBackground(const Picture& picture);
    bool hasBackground() const { return !background_.isNull(); }
    // Changes the chosen element (nothing without one) and marks the form changed.
    void changeSelected(const std::function<void(InputElement&)>& change);

    bool isChanged() const { return changed_; }
    void setChanged(bool changed);

    QLabel* elementWidget(int element) const { return widgets_.value(element); }
    FormSurface* surface() const { return surface_; }
    // A caption's width for its text and font, twips.
    double captionWidth(const InputElement& caption) const;

signals:
    void selectionChanged();
    void changedChanged(bool changed);
    void captionEditRequested(int element);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showElement(int element);
    int elementAt(QPoint pixel) const;
    QRectF boxOf(int target) const; // twips; the panel's for PanelSelected
    void setBox(int target, const QRectF& box);
    void frameSelection();
    Qt::CursorShape pointerAt(QPoint pixel) const;

    FormSurface* surface_;
    QList<InputElement> elements_;
    QList<QLabel*> widgets_;
    Picture background_;
    int selected_ = NoSelection;
    bool changed_ = false;

    struct Drag {
        int target;
        FormDrag kind;
        QPoint start;
        QRectF startBox;
    };
    std::optional<Drag> drag_;
};

} // namespace drenvik
