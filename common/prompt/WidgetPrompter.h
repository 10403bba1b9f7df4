/*
 * Declares the prompter that blocks on a Qt dialog for each request and keeps nothing but the
 * widget those dialogs are shown over.
 */
#pragma once

#include "prompt/Prompter.h"

class QWidget;

namespace tamion {

// The real dialogs: QMessageBox and QFileDialog over the current main window.
class WidgetPrompter : public Prompter {
public:
    explicit WidgetPrompter(QWidget* parent = nullptr) : parent_(parent) {}
    // The widget is neither owned nor tracked here: replace or clear the pointer before destroying
    // it, since the next dialog uses it as it stands.
    void setParent(QWidget* parent) { parent_ = parent; }

    std::optional<FileAnswer> openFile(const FileRequest& request) override;
    std::optional<FileAnswer> saveFile(const FileRequest& request) override;
    std::optional<QString> chooseFolder(const QString& title, const QString& start) override;

protected:
    MsgResult showMessage(const QString& text, MsgIcon icon, const QString& title, MsgButtons buttons) override;

private:
    std::optional<FileAnswer> runFileDialog(const FileRequest& request, bool save);

    QWidget* parent_;
};

} // namespace tamion
