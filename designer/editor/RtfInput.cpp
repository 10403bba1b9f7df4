/*
 * A frameless text box that screens keys and mouse selections before QTextEdit acts on them, so
 * that codes in the text are not split. A key press first passes event() as a shortcut override,
 * then keyPressEvent, which hands clipboard keys on, asks keepsCodesWhole and lets QTextEdit have
 * what is left. The helpers that find codes work on plainText(), whose indexes equal caret
 * positions, so their results go straight into a QTextCursor. Loss of focus and menu requests
 * leave as signals.
 */
#include "editor/RtfInput.h"

#include "editor/CodeKeeping.h"
#include "prompt/Prompter.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QTextCursor>

namespace drenvik {

namespace {

// Both event() and keyPressEvent ask this, so they agree on which keys belong to the window.
// matches() follows the platform's bindings, which may include more than the Ctrl combinations.
bool isClipboardKey(const QKeyEvent* key) {
    return key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut) ||
           key->matches(QKeySequence::Paste);
}

} // namespace

RtfInput::RtfInput(tamion::Prompter& prompter, QWidget* parent) : QTextEdit(parent), prompter_(prompter) {
    setObjectName(QStringLiteral("rtfInput"));
    setFrameStyle(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab goes into the text instead of moving the focus.
    setTabChangesFocus(false);
    document()->setDocumentMargin(0);
    hide();
}

QString RtfInput::plainText() const {
    // Paragraphs count one character each, as the caret positions do.
    return document()->toPlainText();
}

void RtfInput::cutText() {
    // The copy comes first and happens even when the removal is refused. Without a selection
    // neither step does anything.
    copy();
    QTextCursor caret = textCursor();
    if (!deleteRefused(plainText(), caret.selectionStart(), caret.selectionEnd(), true))
        caret.removeSelectedText();
}

bool RtfInput::event(QEvent* event) {
    // The window's Cut, Copy and Paste act on the box while it edits: leave their keys to them.
    if (event->type() == QEvent::ShortcutOverride && isClipboardKey(static_cast<QKeyEvent*>(event))) {
        // QTextEdit would accept the override and so claim the key; left ignored, it can trigger
        // the window's shortcut.
        event->ignore();
        return false;
    }
    return QTextEdit::event(event);
}

// True means the key has been dealt with and must not reach QTextEdit; false leaves it to the
// normal handling.
bool RtfInput::keepsCodesWhole(QKeyEvent* event) {
    QTextCursor caret = textCursor();
    const QString text = plainText();
    const int start = caret.selectionStart(), end = caret.selectionEnd();
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool plainArrow =
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return deleteRefused(text, start, end, event->key() == Qt::Key_Backspace);
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // Arrows with Ctrl, Alt or Meta keep their usual meaning, and an unshifted arrow on a
        // selection is left to QTextEdit, which collapses it.
        if (!plainArrow || (!shift && caret.hasSelection())) return false;
        const int target = arrowTarget(text, caret.position(), event->key() == Qt::Key_Right);
        // With Shift the anchor stays, so the selection grows or shrinks to the target.
        caret.setPosition(target, shift ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
        setTextCursor(caret);
        return true;
    }
    default:
        break;
    }
    // The typed text is tested, not the key code, so a brace is caught on any keyboard layout.
    if (event->text().contains(u'{') || event->text().contains(u'}')) {
        prompter_.message(QStringLiteral("위 키는 특수키입니다. 사용자가 입력할 수 없는 키값입니다."),
                          tamion::MsgIcon::Warning, QStringLiteral("입력 오류"));
        return true;
    }
    return false;
}

void RtfInput::keyPressEvent(QKeyEvent* event) {
    if (isClipboardKey(event)) {
        event->ignore();
        return;
    }
    if (keepsCodesWhole(event)) {
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void RtfInput::mouseReleaseEvent(QMouseEvent* event) {
    QTextEdit::mouseReleaseEvent(event);
    QTextCursor caret = textCursor();
    const bool backwards = caret.position() < caret.anchor();
    const auto [start, end] = widenToCodes(plainText(), caret.selectionStart(), caret.selectionEnd());
    if (start == caret.selectionStart() && end == caret.selectionEnd()) return;
    // The direction of the drag is kept. With the anchor at 12 and the caret at 5, widened to 3
    // and 14, the anchor goes to 14 and the caret to 3, so Shift with an arrow goes on from the
    // same end.
    caret.setPosition(backwards ? end : start);
    caret.setPosition(backwards ? start : end, QTextCursor::KeepAnchor);
    setTextCursor(caret);
}

void RtfInput::focusOutEvent(QFocusEvent* event) {
    QTextEdit::focusOutEvent(event);
    // A menu, or another program's window, takes the focus only for a while.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason) return;
    // The receiver may get null, when no widget of the program holds the focus.
    emit focusLost(QApplication::focusWidget());
}

void RtfInput::contextMenuEvent(QContextMenuEvent* event) {
    emit menuRequested(event->globalPos());
}

} // namespace drenvik
