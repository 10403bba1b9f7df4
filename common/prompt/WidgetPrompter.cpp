/*
 * Turns prompt requests into modal Qt dialogs and the user's choice back into the prompter's own
 * types. Messages pass through three small mappings: icon and buttons on the way in, the pressed
 * button on the way out. Opening and saving share one routine that differs only in accept mode and
 * file mode. Dialogs are built anew for each call, so the parent widget is the only state that
 * carries over.
 */
#include "prompt/WidgetPrompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace tamion {

namespace {

QMessageBox::Icon boxIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Error:
        return QMessageBox::Critical;
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons boxButtons(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::Ok:
        return QMessageBox::Ok;
    case MsgButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    case MsgButtons::AbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    // A value that matches no case still gets one button to close the box with.
    return QMessageBox::Ok;
}

// Takes the int that exec() returns. Whatever has no case of its own, Cancel included, comes back
// as Cancel, so an unexpected value never reads as consent.
MsgResult toResult(int button) {
    switch (button) {
    case QMessageBox::Yes:
        return MsgResult::Yes;
    case QMessageBox::No:
        return MsgResult::No;
    case QMessageBox::Retry:
        return MsgResult::Retry;
    case QMessageBox::Abort:
        return MsgResult::Abort;
    case QMessageBox::Ignore:
        return MsgResult::Ignore;
    case QMessageBox::Ok:
        return MsgResult::Ok;
    default:
        return MsgResult::Cancel;
    }
}

} // namespace

MsgResult WidgetPrompter::showMessage(const QString& text, MsgIcon icon, const QString& title, MsgButtons buttons) {
    QMessageBox box(boxIcon(icon), title.isEmpty() ? QApplication::applicationDisplayName() : title, text,
                    boxButtons(buttons), parent_);
    return toResult(box.exec());
}

std::optional<FileAnswer> WidgetPrompter::runFileDialog(const FileRequest& request, bool save) {
    QFileDialog dialog(parent_, request.title, request.folder);
    const QStringList filters = qtNameFilters(request.filter);
    dialog.setNameFilters(filters);
    // filterIndex counts from 1: 2 selects filters[1]. With 0 or a number past the list, the
    // dialog keeps its own initial filter.
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving must accept a name that does not exist yet; opening must not.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.overwritePrompt)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // indexOf counts from 0 and gives -1 for a filter not in the list, so adding 1 restores the
    // request's numbering, with 0 for no match.
    return FileAnswer{dialog.selectedFiles().constFirst(),
                      static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1};
}

std::optional<FileAnswer> WidgetPrompter::openFile(const FileRequest& request) {
    return runFileDialog(request, false);
}

std::optional<FileAnswer> WidgetPrompter::saveFile(const FileRequest& request) {
    return runFileDialog(request, true);
}

std::optional<QString> WidgetPrompter::chooseFolder(const QString& title, const QString& start) {
    const QString folder = QFileDialog::getExistingDirectory(parent_, title, start);
    // Qt reports a cancelled folder dialog as an empty string.
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

} // namespace tamion
