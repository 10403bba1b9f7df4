#include "postal/ui/frmZipFinder.h"

#include "db/DbError.h"
#include "postal/ZipWiz.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace drenvik {

frmZipFinder::frmZipFinder(ZipWiz& zipWiz, const QString& zipPath, tamion::Prompter& prompter,
                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), zipWiz_(zipWiz),
      prompter_(prompter), txtAddr_(new QLineEdit(this)), lstZipFound_(new QListWidget(this)) {
    setWindowTitle(u"우편번호찾기"_qs);
    setModal(false);
    txtAddr_->setObjectName(u"txtAddr"_qs);
    lstZipFound_->setObjectName(u"lstZipFound"_qs);

    auto* find = new QPushButton(u"우편번호 찾기"_qs, this);
    auto* copy = new QPushButton(u"우편번호 복사"_qs, this);
    auto* close = new QPushButton(u"닫기"_qs, this);
    find->setObjectName(u"cmdFind"_qs);
    copy->setObjectName(u"cmdCopy"_qs);
    close->setObjectName(u"cmdClose"_qs);
    find->setDefault(true); // Enter searches
    copy->setAutoDefault(false);
    close->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(find);
    buttons->addWidget(copy);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(u"주소(동/읍/건물 이름)를 입력하세요 ▶"_qs, this));
    layout->addWidget(txtAddr_);
    layout->addWidget(lstZipFound_, 1);
    layout->addLayout(buttons);
    resize(460, 360);

    connect(find, &QPushButton::clicked, this, &frmZipFinder::search);
    connect(copy, &QPushButton::clicked, this, &frmZipFinder::copyCode);
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    try {
        zipWiz_.setDBPath(zipPath);
    } catch (const tamion::db::DbError&) {
        // A directory that cannot be opened is reported by the service on every search.
    }
}

void frmZipFinder::search() {
    if (txtAddr_->text().isEmpty()) {
        prompter_.message(u"주소를 입력해 주세요"_qs, tamion::MsgIcon::Error,
                          QGuiApplication::applicationDisplayName());
        return;
    }
    try {
        zipWiz_.find(txtAddr_->text(), {});
    } catch (const tamion::db::DbError& error) {
        zipWiz_.cls();
        prompter_.message(error.description(), tamion::MsgIcon::Error,
                          QGuiApplication::applicationDisplayName());
        return;
    }
    lstZipFound_->clear();
    if (zipWiz_.listCount() <= 0) lstZipFound_->addItem(u"찾는 우편번호가 없습니다."_qs);
    // A row found both by its town and by its building name is one line for the user.
    QSet<QString> shown;
    for (int i = 0; i < zipWiz_.listCount(); ++i)
        if (const QString entry = zipWiz_.list(i); !shown.contains(entry)) {
            shown.insert(entry);
            lstZipFound_->addItem(entry);
        }
    zipWiz_.cls();
}

void frmZipFinder::copyCode() {
    const QListWidgetItem* line = lstZipFound_->currentItem();
    if (line && line->isSelected()) QGuiApplication::clipboard()->setText(line->text().left(7));
}

} // namespace drenvik
