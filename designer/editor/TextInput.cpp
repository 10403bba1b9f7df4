/*
 * Runs one editing session at a time in a single rich-text box that is reused for each text
 * object. wlBeginTextInput loads the object's markup, places the box and shows it; EndRtfInput
 * hides it and stores the markup. The box's visibility is the editing state, and InputObj in the
 * canvas editor names the object being edited. loading_ separates the class's own changes to the
 * box from typing, and a focus loss ends the session unless one of the exceptions applies.
 */
#include "editor/TextInput.h"

#include "editor/CanvasEditor.h"
#include "editor/DesignCanvas.h"
#include "editor/RtfInput.h"
#include "render/RichTextMarkup.h"

#include <QTextCursor>

namespace drenvik {

TextInput::TextInput(AppState& state, CanvasEditor& edit, DesignCanvas& canvas, tamion::Prompter& prompter)
    : QObject(&canvas), state_(state), edit_(edit), canvas_(canvas), rtf_(new RtfInput(prompter, &canvas)) {
    connect(rtf_, &QTextEdit::textChanged, this, [this] {
        // Loading and clearing the box also emit textChanged; without loading_, merely opening a
        // text would mark the design as modified.
        if (!loading_) state_.setModified(true); // typing takes no undo snapshot
    });
    connect(rtf_, &RtfInput::focusLost, this, [this](QWidget* to) {
        if (to == &canvas_) return; // a press on the canvas ends editing itself
        if (to && keepArea_ && keepArea_->isAncestorOf(to)) return;
        // Reads the flag and sets it back to true in one step, so a cleared flag spares a single
        // focus loss.
        if (std::exchange(EndOnFocusLoss, true)) EndRtfInput();
    });
}

bool TextInput::active() const {
    return rtf_->isVisible();
}

int TextInput::editedObject() const {
    return active() ? edit_.InputObj : -1;
}

TextRun TextInput::defaultFont() const {
    TextRun font;
    font.fontName = state_.wlDefaultFontName;
    font.size = state_.wlDefaultFontSize;
    font.bold = state_.wlDefaultFontStyle & 2;
    font.italic = state_.wlDefaultFontStyle & 4;
    font.underline = state_.wlDefaultFontStyle & 8;
    font.strikeOut = state_.wlDefaultFontStyle & 16;
    font.color = state_.wlDefaultFontColor;
    return font;
}

void TextInput::applyBaseFont() {
    // The font is scaled by the ViewScale of this moment, so a later change of scale needs another
    // call.
    rtf_->document()->setDefaultFont(rtfCharFormat(defaultFont(), state_.ViewScale).font());
}

void TextInput::wlBeginTextInput() {
    const int current = edit_.currentObject();
    if (current < 0 || current >= edit_.objectList().size() || edit_.objectList()[current].Type != otText)
        return;
    // Stores the text of a running session before the box is cleared for the new one. The return
    // above comes first, so a call without a text object leaves that session open.
    EndRtfInput();
    const DesignObject& object = edit_.objectList()[current];
    loading_ = true;
    rtf_->clear();
    const TextRun defaults = defaultFont();
    applyBaseFont();
    rtf_->setLineWrapMode(object.Tag2 != 0 ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    QTextCursor caret(rtf_->document());
    wlMarkupToRtf(caret, object.Cont, state_.ViewScale, defaults);
    rtf_->setTextCursor(caret);
    // Otherwise undo in the box could take back the loading itself and leave the text empty.
    rtf_->document()->clearUndoRedoStacks();
    loading_ = false;
    // Must be set before placeOverObject, which finds the object through it.
    edit_.InputObj = current;
    edit_.setEditingText(true);
    placeOverObject();
    rtf_->show();
    rtf_->setFocus(Qt::OtherFocusReason);
    canvas_.update(); // the handles go
    emit started();
}

void TextInput::placeOverObject() {
    const int index = edit_.InputObj;
    if (index < 0 || index >= edit_.objectList().size()) return;
    const DesignObject& o = edit_.objectList()[index];
    const QPointF topLeft = canvas_.toPixels(QPointF(o.Left, o.Top));
    const QPointF bottomRight = canvas_.toPixels(QPointF(o.Left + o.Width, o.Top + o.Height));
    // Inset by one pixel, so the object's region stays visible around the box.
    rtf_->setGeometry(QRectF(topLeft, bottomRight).toRect().adjusted(1, 1, 0, 0));
}

void TextInput::EndRtfInput() {
    if (!active()) return;
    // Hiding comes first: a focus loss caused by it calls this method again, and that call returns
    // at once because active() is already false.
    rtf_->hide();
    const int index = edit_.InputObj;
    if (index >= 0 && index < edit_.objectList().size()) {
        // The markup has to be taken before the box is cleared below.
        const QString markup = wlRtfToMarkup(rtf_->textCursor(), state_.ViewScale);
        edit_.setContent(index, markup);
    }
    loading_ = true;
    rtf_->clear();
    loading_ = false;
    edit_.setEditingText(false);
    edit_.InputObj = -1;
    canvas_.setFocus(Qt::OtherFocusReason);
    emit ended();
}

} // namespace drenvik
