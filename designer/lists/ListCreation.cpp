/*
 * Makes a new list file and links it to the open design. wlNewList has pending edits committed and
 * then runs CreateDB, which asks for a path and the fields, builds the file through
 * wlCreateListFile and passes the path to ListLink::openCreatedList. Nothing on disk is touched
 * until both questions are answered. The builder closes the file again before returning, so the
 * link opens it afresh by path.
 */
#include "lists/ListCreation.h"

#include "db/Recordset.h"
#include "document/session/StatusText.h"
#include "lists/ListFile.h"
#include "lists/ListLink.h"
#include "lists/ListPicker.h"
#include "lists/SourceKinds.h"
#include "settings/Settings.h"

#include <QFile>
#include <QFileInfo>

namespace drenvik {

using namespace tamion;
using namespace tamion::db;

// An existing file goes first, and if it cannot be removed the error is thrown before anything is
// created.
void wlCreateListFile(const QString& path, const QStringList& fields) {
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw DbError(jet::CannotOpenFile, QStringLiteral("지정된 파일을 지울 수 없습니다: ") + path);
    try {
        auto database = createListFile(path, fields);
        auto records = database->openTable(ListTableName);
        // No field is set between addNew and update, so the record consists of the table's own
        // defaults, such as the print selection being on.
        records->addNew();
        records->update();
    } catch (const DbError&) {
        // The recordset and database were locals of the try block, so both are already destroyed,
        // and the file released, when this runs.
        QFile::remove(path); // no half-made list is left to be taken for a good one
        throw;
    }
}

namespace {

// The new-list file dialog; a file that exists is replaced only when the user says so.
QString askNewListPath(Prompter& prompter, const QString& appFolder) {
    FileRequest request;
    request.title = QStringLiteral("새 목록 파일 만들기");
    request.folder = listDataFolder(appFolder);
    request.filter = QStringLiteral("타미온 데이타 파일(*.adb)|*.ADB|");
    request.defaultSuffix = QStringLiteral("adb");
    for (;;) {
        const std::optional<FileAnswer> answer = prompter.saveFile(request);
        if (!answer || answer->path.isEmpty()) return {};
        if (!QFileInfo::exists(answer->path)) return answer->path;
        switch (prompter.message(QStringLiteral("기존의 파일을 덮어 씁니다."), MsgIcon::Error,
                                 QStringLiteral("새 데이타 파일 만들기 확인"), MsgButtons::YesNoCancel)) {
        case MsgResult::Yes:
            return answer->path;
        case MsgResult::No:
            // Applies to the surrounding for loop, not the switch: No shows the file dialog again,
            // while Cancel gives up with an empty path.
            continue;
        default:
            return {};
        }
    }
}

} // namespace

bool CreateDB(ListLink& list, ListPicker& picker, const QString& appFolder) {
    Prompter& prompter = list.prompter();
    const QString path = askNewListPath(prompter, appFolder);
    if (path.isEmpty()) return false;
    const std::optional<QStringList> fields = picker.askNewFields(path);
    if (!fields) return false;
    try {
        wlCreateListFile(path, *fields);
    } catch (const DbError& error) {
        // InvalidField gets a wording of its own; other engine errors show their own description.
        prompter.message(error.number() == jet::InvalidField
                             ? QStringLiteral("테이블 이름이 지정되어 있지 않거나 잘못되었습니다.")
                             : error.description(),
                         MsgIcon::Error);
        return false;
    }
    return list.openCreatedList(path);
}

bool wlNewList(AppState& state, ListLink& list, ListPicker& picker) {
    emit state.session().editsCommitRequested();
    // The list manager opens on a new list in its input-form view.
    setSettingText(QStringLiteral("DataForm"), QStringLiteral("Mode"), QStringLiteral("0"));
    if (!CreateDB(list, picker, state.AppFolder)) {
        wlStatusText(state, 0, 302);
        return false;
    }
    return true;
}

} // namespace drenvik
