/*
 * Answers prompts from queues filled beforehand and records messages and file requests for later
 * inspection. Messages, files and folders have separate queues, each used from the front, while
 * open and save dialogs share one. An empty queue gives a fixed answer instead of waiting.
 */
#include "prompt/ScriptedPrompter.h"

namespace tamion {

// An empty path is queued as its own entry, so a cancelled dialog keeps its place among the
// answers.
void ScriptedPrompter::queueFile(std::optional<QString> path, int filterIndex) {
    if (path)
        files_.push_back(FileAnswer{*path, filterIndex});
    else
        files_.push_back(std::nullopt);
}

QStringList ScriptedPrompter::shownTexts() const {
    QStringList texts;
    for (const Shown& s : shown_)
        texts << s.text;
    return texts;
}

// Drops unused answers as well as the records, so nothing carries over into the next use.
void ScriptedPrompter::clear() {
    answers_.clear();
    files_.clear();
    folders_.clear();
    shown_.clear();
    fileRequests_.clear();
}

MsgResult ScriptedPrompter::showMessage(const QString& text, MsgIcon icon, const QString& title,
                                    MsgButtons buttons) {
    // Recorded before the answer is chosen, so messages answered by default are listed too.
    shown_.push_back({text, icon, title, buttons});
    if (!answers_.empty()) {
        // A queued answer is returned as it is, without checking that the buttons offer it.
        const MsgResult answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    switch (buttons) {
    case MsgButtons::Ok:
    case MsgButtons::OkCancel:
        return MsgResult::Ok;
    case MsgButtons::YesNo:
        return MsgResult::No;
    case MsgButtons::AbortRetryIgnore:
        return MsgResult::Abort;
    // Covers YesNoCancel and RetryCancel, which both offer Cancel.
    default:
        return MsgResult::Cancel;
    }
}

std::optional<FileAnswer> ScriptedPrompter::nextFile(const FileRequest& request) {
    fileRequests_.push_back(request);
    if (files_.empty())
        return std::nullopt;
    auto answer = files_.front();
    files_.pop_front();
    return answer;
}

std::optional<FileAnswer> ScriptedPrompter::openFile(const FileRequest& request) { return nextFile(request); }
std::optional<FileAnswer> ScriptedPrompter::saveFile(const FileRequest& request) { return nextFile(request); }

std::optional<QString> ScriptedPrompter::chooseFolder(const QString&, const QString&) {
    if (folders_.empty())
        return std::nullopt;
    auto answer = folders_.front();
    folders_.pop_front();
    return answer;
}

} // namespace tamion
