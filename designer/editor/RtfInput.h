#pragma once

// rtfInput: the rich-text box laid over a text object while it is edited. Field and serial codes stay whole
// (see CodeKeeping.h); braces cannot be typed; Ctrl+C, Ctrl+X and Ctrl+V are left to the window's commands.

#include <QTextEdit>

namespace tamion {
class Prompter;
}

namespace drenvik {

class RtfInput : public QTextEdit {
    Q_OBJECT
public:
    RtfInput(tamion::Prompter& prompter, QWidget* parent = nullptr);

    // The box's text with one character per paragraph end, as caret positions count.
    QString plainText() const;

    // The window's Cut: copies the selection, and removes it unless that would split a code.
    void cutText();

signals:
    // The box lost the keyboard focus to another widget of the program.
    void focusLost(QWidget* to);
    // The right button pressed on the box.
    void menuRequested(QPoint globalPosition);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool keepsCodesWhole(QKeyEvent* event);

    tamion::Prompter& prompter_;
};

} // namespace drenvik
