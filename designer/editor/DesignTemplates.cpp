// The template commands of the design window: "주소 라벨 빨리 만들기..." and the companion programs' execute
// strings, each a template design opened as a new design and linked to its list.

#include "document/session/DesignCommands.h"
#include "document/session/ExecuteStrings.h"
#include "document/ui/Twips.h"
#include "editor/DeferredRequests.h"
#include "editor/frmDesign.h"
#include "stock/TemplateFiles.h"
#include "stock/ui/SelLabel.h"

#include <QFileInfo>

namespace drenvik {

namespace {

const QString TemplateMissingMessage = QStringLiteral("라벨 인쇄에 필요한 템플릿 파일을 찾을 수 없습니다.");
const QString TemplateNotChosenMessage = QStringLiteral("템플릿 파일을 선택하지 않았습니다.");

} // namespace

void frmDesign::mnuWizard_Click() {
    wlLinkTemplate({AddressTemplateKind, addressListPath(state_.AppFolder), dbListFile});
}

void frmDesign::wlLinkTemplate(const TemplateLink& request) {
    emit state_.session().editsCommitRequested();
    // The template replaces the open design: unsaved changes are settled first, as for opening a file.
    if (!wlSettleChanges(state_, prompter_)) return;
    SelLabelContext context{state_.AppFolder,           state_.doc.stock, state_.ShadowOffset,
                            float(ScreenTwipsPerPixel), prompter_,        this};
    const QString path = SelTemplate(request.templateKind, context);
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        prompter_.message(TemplateNotChosenMessage, tamion::MsgIcon::Error);
        return;
    }
    // The list is looked for before the design is replaced, so a missing one changes nothing.
    if (!QFileInfo(request.listPath).isFile() || !wlOpenTemplate(state_, prompter_, path)) {
        prompter_.message(TemplateMissingMessage, tamion::MsgIcon::Error);
        return;
    }
    openList(request.listPath, request.listKind);
}

void frmDesign::wlExecute(const QString& text) {
    requests_->post([this, text] {
        const ExecuteRequest request = parseExecuteString(text);
        if (!request.templateKind) {
            qCWarning(executeLog).noquote() << "execute string ignored:" << request.ignoredBecause;
            return;
        }
        raise();
        activateWindow();
        wlLinkTemplate({*request.templateKind, state_.AppFolder + u'/' + request.listFile, request.listKind});
    });
}

} // namespace drenvik
