#pragma once

#include "prompt/Prompter.h"

#include <QList>
#include <deque>

namespace tamion {

// A Prompter for tests: records every message and hands out queued answers.
// An unanswered message gets its box's default (Ok, or Cancel/No when there is no Ok);
// an unanswered file dialog is cancelled.
class ScriptedPrompter : public Prompter {
public:
    struct Shown {
        QString text;
        MsgIcon icon;
        QString title;
        MsgButtons buttons;
    };

    void queueAnswer(MsgResult answer) { answers_.push_back(answer); }
    void queueFile(std::optional<QString> path, int filterIndex = 1);
    void queueFolder(std::optional<QString> path) { folders_.push_back(std::move(path)); }

    const QList<Shown>& shown() const { return shown_; }
    QStringList shownTexts() const;
    const QList<FileRequest>& fileRequests() const { return fileRequests_; }
    void clear();

    std::optional<FileAnswer> openFile(const FileRequest& request) override;
    std::optional<FileAnswer> saveFile(const FileRequest& request) override;
    std::optional<QString> chooseFolder(const QString& title, const QString& start) override;

protected:
    MsgResult showMessage(const QString& text, MsgIcon icon, const QString& title, MsgButtons buttons) override;

private:
    std::optional<FileAnswer> nextFile(const FileRequest& request);

    std::deque<MsgResult> answers_;
    std::deque<std::optional<FileAnswer>> files_;
    std::deque<std::optional<QString>> folders_;
    QList<Shown> shown_;
    QList<FileRequest> fileRequests_;
};

} // namespace tamion
