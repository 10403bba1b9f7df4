#pragma once

#include "prompt/Prompter.h"

#include <cstdio>

namespace drenvik {

// Answers a batch run's questions without a person: every message goes to stderr, and a question is answered
// yes (or OK) only when the command line said so. File dialogs are cancelled.
class BatchPrompter : public tamion::Prompter {
public:
    explicit BatchPrompter(bool answerYes) : answerYes_(answerYes) {}
    std::optional<tamion::FileAnswer> openFile(const tamion::FileRequest&) override { return std::nullopt; }
    std::optional<tamion::FileAnswer> saveFile(const tamion::FileRequest&) override { return std::nullopt; }
    std::optional<QString> chooseFolder(const QString&, const QString&) override { return std::nullopt; }

protected:
    tamion::MsgResult showMessage(const QString& text, tamion::MsgIcon, const QString&,
                                  tamion::MsgButtons buttons) override {
        using tamion::MsgButtons;
        using tamion::MsgResult;
        std::fprintf(stderr, "drenvik: %s\n", qUtf8Printable(text));
        switch (buttons) {
        case MsgButtons::Ok:
            return MsgResult::Ok;
        case MsgButtons::OkCancel:
            return answerYes_ ? MsgResult::Ok : MsgResult::Cancel;
        case MsgButtons::YesNo:
        case MsgButtons::YesNoCancel:
            return answerYes_ ? MsgResult::Yes : MsgResult::No;
        case MsgButtons::RetryCancel:
            return MsgResult::Cancel;
        case MsgButtons::AbortRetryIgnore:
            return MsgResult::Abort;
        }
        return MsgResult::Cancel;
    }

private:
    bool answerYes_;
};

} // namespace drenvik
