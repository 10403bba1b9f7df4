#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace tamion {

enum class MsgIcon { None, Error, Warning, Information, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MsgResult { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

// A file dialog as the old common dialog described it. `filter` keeps the
// "caption|pattern|caption|pattern" form; Prompter implementations convert it.
struct FileRequest {
    QString title;
    QString folder;
    QString filter;
    QString defaultSuffix; // "ald" (no dot, no star)
    QString fileName;
    bool overwritePrompt = false;
    int filterIndex = 1; // 1-based, as chosen on return
};

struct FileAnswer {
    QString path;
    int filterIndex = 1; // 1-based position of the filter the user chose
};

// Everything that asks the user goes through here, so tests can answer it.
class Prompter {
public:
    virtual ~Prompter() = default;
    MsgResult message(const QString& text, MsgIcon icon, const QString& title = {},
                      MsgButtons buttons = MsgButtons::Ok) {
        return showMessage(text, icon, title, buttons);
    }
    virtual std::optional<FileAnswer> openFile(const FileRequest& request) = 0;
    virtual std::optional<FileAnswer> saveFile(const FileRequest& request) = 0;
    virtual std::optional<QString> chooseFolder(const QString& title, const QString& start) = 0;

protected:
    virtual MsgResult showMessage(const QString& text, MsgIcon icon, const QString& title,
                                  MsgButtons buttons) = 0;
};

// "Text files(*.txt)|*.txt|All(*.*)|*.*" -> Qt name filters ("Text files (*.txt)", "All (*.*)"): the
// patterns a caption shows give way to the ones filtered by, so each filter shows its patterns once.
QStringList qtNameFilters(const QString& windowsFilter);

} // namespace tamion
