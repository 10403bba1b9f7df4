/*
 * Runs an address search through one of two postal services and lists the hits, each with a code
 * ready to copy. The constructor tries to open both directories and decides which can be chosen;
 * service() then turns the combo box row into the service for a search. search() drives that
 * service in the order find(), list(), cls(), because it holds its results between calls. Each
 * line carries its code as item data, so copyCode() needs neither the service nor the visible
 * text.
 */
#include "postal/ui/frmZipFinder.h"

#include "db/DbError.h"
#include "postal/PostalChoice.h"
#include "postal/ZipWiz.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace drenvik {

namespace {

// The values are the row numbers of cboDirectory_, so they must follow the order in which the
// constructor adds its two items.
enum DirectoryItem { RoadItem, LotItem };

} // namespace

frmZipFinder::frmZipFinder(ZipWiz& zipWiz, const QString& zipPath, tamion::Prompter& prompter,
                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), zipWiz_(zipWiz),
      roadWiz_(prompter), prompter_(prompter), cboDirectory_(new QComboBox(this)),
      txtAddr_(new QLineEdit(this)), lstZipFound_(new QListWidget(this)) {
    setWindowTitle(u"우편번호찾기"_qs);
    setModal(false);
    txtAddr_->setObjectName(u"txtAddr"_qs);
    lstZipFound_->setObjectName(u"lstZipFound"_qs);
    cboDirectory_->setObjectName(u"cboDirectory"_qs);
    cboDirectory_->addItems({u"도로명주소 (우편번호 5자리)"_qs, u"지번주소 (옛 우편번호 6자리)"_qs});

    auto* find = new QPushButton(u"우편번호 찾기"_qs, this);
    auto* copy = new QPushButton(u"우편번호 복사"_qs, this);
    auto* close = new QPushButton(u"닫기"_qs, this);
    find->setObjectName(u"cmdFind"_qs);
    copy->setObjectName(u"cmdCopy"_qs);
    close->setObjectName(u"cmdClose"_qs);
    find->setDefault(true); // Enter searches
    // An auto-default button becomes the default while it has the focus; with this off, Enter
    // stays with the search button.
    copy->setAutoDefault(false);
    close->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(find);
    buttons->addWidget(copy);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* directory = new QHBoxLayout;
    directory->addWidget(new QLabel(u"주소 체계"_qs, this));
    directory->addWidget(cboDirectory_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(directory);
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
    const bool roadInstalled = openRoadDirectoryBeside(roadWiz_, zipPath);
    if (!roadInstalled) {
        auto* items = qobject_cast<QStandardItemModel*>(cboDirectory_->model());
        items->item(RoadItem)->setEnabled(false);
        items->item(RoadItem)->setToolTip(u"우편번호 관리에서 도로명주소 파일을 가져오면 쓸 수 있습니다."_qs);
    }
    // The road directory is preselected only when it is both installed and the stored choice;
    // otherwise the lot-number row, which is never disabled, is used.
    cboDirectory_->setCurrentIndex(
        roadInstalled && chosenPostalDirectory() == PostalDirectory::Road ? RoadItem : LotItem);
    // activated() fires only for a choice made by the user, so the fallback row set above does not
    // overwrite the stored setting.
    connect(cboDirectory_, &QComboBox::activated, this, &frmZipFinder::directoryChosen);
}

PostalService& frmZipFinder::service() {
    if (cboDirectory_->currentIndex() == RoadItem) return roadWiz_;
    return zipWiz_;
}

void frmZipFinder::directoryChosen(int index) {
    choosePostalDirectory(index == RoadItem ? PostalDirectory::Road : PostalDirectory::Lot);
}

void frmZipFinder::search() {
    if (txtAddr_->text().isEmpty()) {
        prompter_.message(u"주소를 입력해 주세요"_qs, tamion::MsgIcon::Error,
                          QGuiApplication::applicationDisplayName());
        return;
    }
    PostalService& postal = service();
    try {
        postal.find(txtAddr_->text(), {});
    } catch (const tamion::db::DbError& error) {
        // Drops whatever the failed search had gathered, so it cannot turn up in the next one. The
        // lines on screen remain those of the previous search, as they are cleared only after
        // find() has succeeded.
        postal.cls();
        prompter_.message(error.description(), tamion::MsgIcon::Error,
                          QGuiApplication::applicationDisplayName());
        return;
    }
    lstZipFound_->clear();
    const auto addLine = [&](const QString& text) {
        auto* line = new QListWidgetItem(text, lstZipFound_);
        line->setData(Qt::UserRole, postal.codeOf(text)); // what copying it puts on the clipboard
    };
    if (postal.listCount() <= 0) addLine(u"찾는 우편번호가 없습니다."_qs);
    // A row found both by its town and by its building name is one line for the user.
    QSet<QString> shown;
    // The comparison uses the whole entry text, so two addresses that share a code both stay; the
    // first occurrence fixes the position.
    for (int i = 0; i < postal.listCount(); ++i)
        if (const QString entry = postal.list(i); !shown.contains(entry)) {
            shown.insert(entry);
            addLine(entry);
        }
    postal.cls();
}

// The code was stored when the line was made, so switching the directory after a search does not
// change what is copied.
void frmZipFinder::copyCode() {
    const QListWidgetItem* line = lstZipFound_->currentItem();
    // An item can be current without being selected, and then nothing is copied.
    if (!line || !line->isSelected()) return;
    if (const QString code = line->data(Qt::UserRole).toString(); !code.isEmpty())
        QGuiApplication::clipboard()->setText(code);
}

} // namespace drenvik
