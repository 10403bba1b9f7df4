/*
 * Displays a local guide page in a modeless dialog, where the constructor loads the page through
 * showGuide() and the guide button calls the same method again to return to it.
 */
#include "postal/ui/frmPost.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace drenvik {

frmPost::frmPost(const QString& guidePath, QWidget* parent)
    : QDialog(parent), guidePath_(guidePath), web_(new QTextBrowser(this)) {
    setWindowTitle(u"우체국 이용 안내"_qs);
    setModal(false);
    web_->setObjectName(u"Web"_qs);
    // Links that are neither local files nor resources open in the desktop's browser, so the guide
    // stays in view.
    web_->setOpenExternalLinks(true);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* guide = buttons->addButton(u"우체국 이용 안내"_qs, QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(u"닫기"_qs, QDialogButtonBox::RejectRole);
    guide->setDefault(true);
    connect(guide, &QPushButton::clicked, this, &frmPost::showGuide);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buttons);
    layout->addWidget(web_, 1);
    resize(640, 720);
    showGuide();
}

// The history is cleared before the guide is set again.
void frmPost::showGuide() {
    web_->clearHistory();
    web_->setSource(QUrl::fromLocalFile(guidePath_));
}

} // namespace drenvik
