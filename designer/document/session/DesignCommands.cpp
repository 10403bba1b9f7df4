/*
 * Carries out the file commands on the one design held in AppState and announces the results
 * through the signals of its Session. DesignPath, DesignTitle and Modified are the state these
 * commands share. The title also steers saving: while it equals UntitledDesignTitle, a save asks
 * for a name even when a path is passed. wlLoadDesign and wlOpenTemplate replace the design
 * without asking about unsaved changes, so a caller that wants the question runs wlSettleChanges
 * first.
 */
#include "document/session/DesignCommands.h"

#include "db/DbError.h"
#include "document/DesignFile.h"
#include "document/Geometry.h"
#include "document/session/BusyCursor.h"
#include "document/session/ProgramSettings.h"
#include "document/session/RecentFiles.h"
#include "render/PictureImage.h"

#include <QDir>
#include <QFileInfo>

namespace drenvik {

using tamion::MsgButtons;
using tamion::MsgIcon;
using tamion::MsgResult;
using tamion::Prompter;

namespace {

const QString SaveQuestionTitle = QStringLiteral("파일 저장 확인");
const QString DesignFilter = ProgramName + QStringLiteral("파일(*.ald)|*.ald");
const QString DesignSuffix = QStringLiteral("ald");

void makeDataFolder(const AppState& state) {
    QDir().mkpath(state.dataFolder());
}

// The dialogs' title: the chosen file's title less its last four characters (the extension).
QString titleOf(const QString& path) {
    // Cuts four characters whatever they are: "Label.ald" has nine, so five remain and give
    // "Label". The lower bound of 0 matters because left() with a negative count returns the whole
    // string.
    const QString name = QFileInfo(path).fileName();
    return name.left(qMax<qsizetype>(0, name.size() - 4));
}

// Asks whether to save unsaved changes; false when the command must stop (cancelled, or the save failed).
bool settleUnsavedChanges(AppState& state, Prompter& prompter, const QString& question) {
    if (!state.Modified) return true;
    switch (prompter.message(question, MsgIcon::Question, SaveQuestionTitle, MsgButtons::YesNoCancel)) {
    case MsgResult::Yes:
        // Passing the path lets a named design save without a dialog. An untitled one still gets
        // the dialog, and cancelling it returns false here, which stops the calling command.
        return wlSaveDesign(state, prompter, state.DesignPath);
    case MsgResult::No:
        return true;
    default:
        return false;
    }
}

// Changes only the identity of the open design, not its contents. Because the title becomes
// UntitledDesignTitle, the next save asks for a name instead of writing straight to the path set
// here.
void becomeUntitled(AppState& state) {
    makeDataFolder(state);
    state.DesignPath = state.untitledDesignPath();
    state.DesignTitle = UntitledDesignTitle;
    emit state.session().captionChanged(openedCaption(state.DesignTitle));
}

// A save that did not happen is said so; the file is as it was.
void reportSaveFailure(Prompter& prompter, const QString& reason) {
    prompter.message(QStringLiteral("디자인 파일을 저장하지 못했습니다.\n") + reason, MsgIcon::Error,
                     ProgramName);
}

QString openStartFolder(const AppState& state) {
    // The table's default for this key is empty, so an unset value fails the size test and the
    // data folder is used. The same happens to a one-character value and to a folder that no
    // longer exists.
    const QString stored = programSetting(settings::RecentOpenFile, QStringLiteral("0"));
    if (stored.size() > 1 && QFileInfo(stored).isDir()) return stored;
    return state.dataFolder();
}

} // namespace

bool wlAskSaveName(AppState& state, Prompter& prompter) {
    // The dialog starts in this folder, so it is created first.
    makeDataFolder(state);
    tamion::FileRequest request;
    request.title = ProgramName + QStringLiteral("파일 저장");
    request.folder = state.dataFolder();
    request.filter = DesignFilter;
    request.defaultSuffix = DesignSuffix;
    request.fileName = state.DesignTitle;
    request.overwritePrompt = true;
    const auto answer = prompter.saveFile(request);
    if (!answer || answer->path.isEmpty()) return false;
    state.DesignPath = answer->path;
    // Dropping the extension also ends the untitled state: even a file saved as "이름없음.ald" gets
    // the title "이름없음", which differs from UntitledDesignTitle, so the next save goes straight to
    // DesignPath.
    state.DesignTitle = titleOf(answer->path);
    return true;
}

bool wlAskOpenName(AppState& state, Prompter& prompter) {
    // This must come before DesignPath changes. Saving writes to DesignPath, so asking after the
    // dialog would write the old design over the file just chosen.
    if (!wlSettleChanges(state, prompter)) return false;
    tamion::FileRequest request;
    request.title = ProgramName + QStringLiteral("파일 만들기/열기");
    request.folder = openStartFolder(state);
    request.filter = DesignFilter;
    request.defaultSuffix = DesignSuffix;
    const auto answer = prompter.openFile(request);
    if (!answer || answer->path.isEmpty()) return false;
    state.DesignPath = answer->path;
    state.DesignTitle = titleOf(answer->path);
    return true;
}

bool wlOpenDesign(AppState& state, Prompter& prompter) {
    if (!wlAskOpenName(state, prompter)) return false;
    if (QFileInfo(state.DesignPath).isFile()) wlLoadDesign(state, prompter, state.DesignPath, false);
    return true;
}

bool wlSaveDesign(AppState& state, Prompter& prompter, const std::optional<QString>& path) {
    BusyCursor busy;
    // Emitted before the document is read, so directly connected listeners can still put their
    // changes into what gets written.
    emit state.session().editsCommitRequested();
    // The dialog is skipped only when a path is passed and the design has a title of its own.
    // Otherwise wlAskSaveName sets DesignPath and DesignTitle itself.
    if (path && state.DesignTitle != UntitledDesignTitle) {
        state.DesignPath = *path;
    } else if (!wlAskSaveName(state, prompter)) {
        return false;
    }

    bool created = false;
    try {
        created = writeDesignFile(state.DesignPath, state.doc);
    } catch (const tamion::db::DbError& e) {
        reportSaveFailure(prompter, e.description());
        return false;
    } catch (const std::exception& e) {
        reportSaveFailure(prompter, QString::fromUtf8(e.what()));
        return false;
    }
    // Reached only when the write threw nothing. Both failure returns leave Modified untouched, so
    // unsaved changes are still asked about later.
    state.setModified(false);
    emit state.session().captionChanged(savedCaption(state.DesignTitle));
    if (created) wlAddRecent(state, state.DesignPath);
    return true;
}

namespace {

// Makes a design just read the open one: windows rebuild, the link reopens when it is on.
void adoptDesign(AppState& state, Prompter& prompter, DesignDocument read, const QString& linkBase) {
    // The document and the shadow offset derived from its stock are in place before the first
    // signal, so directly connected listeners see the new design. The caller must have set
    // DesignTitle already, since the caption is built from it.
    state.doc = std::move(read);
    state.ShadowOffset = shadowOffset(state.doc.stock, state.PixelTwipsX);
    if (state.doc.link.DataUsed) emit state.session().reopenLinkRequested(linkBase);
    if (const int unreadablePictures = unreadablePictureCount(state.doc); unreadablePictures > 0)
        prompter.message(
            QStringLiteral("이 디자인의 그림 %1개를 읽을 수 없어 그리지 않습니다. 그림은 파일에 그대로 "
                           "남아 있습니다.")
                .arg(unreadablePictures),
            MsgIcon::Warning, ProgramName);
    Session& session = state.session();
    emit session.captionChanged(openedCaption(state.DesignTitle));
    emit session.designReplaced();
    emit session.fieldListChanged();
    emit session.dataStateChanged();
}

// Unlinked, a design keeps the link members the open one had, with DataUsed off.
DesignDocument unlinked(DesignDocument read, const DataLink& current) {
    read.link = current;
    read.link.DataUsed = false;
    return read;
}

} // namespace

bool wlLoadDesign(AppState& state, Prompter& prompter, const QString& path, bool skipLink) {
    BusyCursor busy;
    state.DesignPath = path;
    DesignDocument read;
    try {
        read = readDesignFile(path, skipLink);
    } catch (const tamion::db::DbError& e) {
        prompter.message(designReadFailureText(e), MsgIcon::Error);
        return false;
    }
    // Must run before adoptDesign, which overwrites the state.doc whose link members are copied
    // here.
    if (skipLink) read = unlinked(std::move(read), state.doc.link);
    state.DesignTitle = QFileInfo(path).fileName();
    adoptDesign(state, prompter, std::move(read), path);
    // Clears the flag after the signals of adoptDesign, so a listener that marks the design
    // modified while it rebuilds does not leave it marked.
    state.setModified(false);
    wlAddRecent(state, path);
    return true;
}

bool wlOpenTemplate(AppState& state, Prompter& prompter, const QString& path) {
    BusyCursor busy;
    // The template is read into a local document, and state is touched only once that has
    // succeeded.
    DesignDocument read;
    try {
        read = readDesignFile(path, true);
    } catch (const tamion::db::DbError&) {
        return false;
    }
    makeDataFolder(state);
    state.DesignPath = state.untitledDesignPath();
    state.DesignTitle = UntitledDesignTitle;
    // unlinked() returns its own copy of the current link before adoptDesign starts replacing
    // state.doc, so the link members survive the exchange.
    adoptDesign(state, prompter, unlinked(std::move(read), state.doc.link), path);
    state.setModified(false);
    return true;
}

bool wlSettleChanges(AppState& state, Prompter& prompter) {
    return settleUnsavedChanges(state, prompter, QStringLiteral("디자인 파일을 저장하시겠습니까?"));
}

bool wlOpenDesignFile(AppState& state, Prompter& prompter, const QString& path) {
    if (!wlSettleChanges(state, prompter)) return false;
    // Checked after the save question, so the user may have saved the old design even when the new
    // file turns out to be missing.
    if (!QFileInfo(path).isFile()) {
        prompter.message(QStringLiteral("지정된 파일을 찾을 수 없습니다."), MsgIcon::Error);
        return false;
    }
    return wlLoadDesign(state, prompter, path, false);
}

bool wlNewDesign(AppState& state, Prompter& prompter, const StockChoice& chooseStock) {
    if (!wlSettleChanges(state, prompter)) return false;
    Session& session = state.session();
    emit session.closeListRequested();
    // An empty std::function throws when called, hence the first test. Cancelling the choice
    // leaves the objects, path and title of the open design in place.
    if (!chooseStock || !chooseStock(0)) return false;
    // Only the objects go. The stock was just set by chooseStock, and the other document members,
    // the link among them, carry over into the new design.
    state.doc.Objects.clear();
    emit session.designCleared();
    emit session.designReplaced();
    state.setModified(false);
    becomeUntitled(state);
    return true;
}

void wlChangeStock(AppState& state, Prompter& prompter, const StockChoice& chooseStock) {
    bool saved = false;
    if (state.Modified) {
        switch (prompter.message(QStringLiteral("현재 디자인 파일을 저장하시겠습니까?"), MsgIcon::Question,
                                 SaveQuestionTitle, MsgButtons::YesNoCancel)) {
        case MsgResult::Yes:
            // A cancelled or failed save ends the command before the stock is touched.
            if (!wlSaveDesign(state, prompter, state.DesignPath)) return;
            saved = true;
            break;
        case MsgResult::No:
            break;
        default:
            return;
        }
    }
    // This has to be a copy: chooseStock replaces state.doc.stock, and the scaling below needs
    // both the old and the new stock.
    const LabelStock oldStock = state.doc.stock;
    if (!chooseStock || !chooseStock(-1)) return;
    scaleObjectsToStock(state.doc.Objects, oldStock, state.doc.stock);
    emit state.session().designReplaced();
    // After a save the file holds the old layout, so the re-laid design becomes untitled and a
    // later save cannot silently overwrite that file. After No, the design keeps its path and
    // title.
    if (saved) becomeUntitled(state);
    state.setModified(true); // the re-laid design is unsaved, also when the old one was saved first
}

} // namespace drenvik
