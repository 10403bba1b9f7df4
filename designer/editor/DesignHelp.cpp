// The help commands of the design window: the help pages, the manual program and the maker's home page.

#include "document/session/ProgramFolders.h"
#include "document/session/ProgramSettings.h"
#include "document/session/Startup.h"
#include "document/ui/frmHelp.h"
#include "editor/frmDesign.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace drenvik {

// The contents page is looked for at every call, even with the window open. An existing window is
// reused and brought to the front.
void frmDesign::mnuHelp_Click() {
    const QString folder = helpFolder();
    if (!QFileInfo(QDir(folder).filePath(HelpContentsPage)).isFile()) {
        prompter_.message(QStringLiteral("도움말 파일을 찾을 수 없습니다."), tamion::MsgIcon::Error);
        return;
    }
    if (!help_) {
        help_ = new frmHelp(folder, this);
        help_->setWindowFlag(Qt::Window);
        // Closing destroys the window, so the null test above relies on `help_` becoming null with
        // it.
        help_->setAttribute(Qt::WA_DeleteOnClose);
    }
    help_->showContents();
    help_->show();
    help_->raise();
    help_->activateWindow();
}

// One message covers each failure. The start comes last in the condition, so it is tried only on
// an executable file, and the program then runs on its own with the application folder as working
// directory.
void frmDesign::mnuManual_Click() {
    const QString manual = findEntryIgnoringCase(state_.AppFolder, ManualProgram);
    const QFileInfo file(manual);
    if (manual.isEmpty() || !file.isFile() || !file.isExecutable() ||
        !QProcess::startDetached(manual, {}, state_.AppFolder))
        prompter_.message(QStringLiteral("전자메뉴얼 파일을 찾을 수 없습니다."), tamion::MsgIcon::Error);
}

// Needs no test for an empty address here: the menu command is disabled while productUrl() is
// empty.
void frmDesign::mnuHomePage_Click() {
    wlOpenUrl(productUrl());
}

} // namespace drenvik
