/*
 * Shows the lot-number directory as a tree of provinces, districts and entries, and lets the user
 * find, add and delete entries or import the road-name files. Children are read from the table
 * only when their node first becomes current: nodeSelected() loads them and marks the node. Three
 * hashes, one for each level, map keys to the nodes in the tree, and adding or removing a node
 * must keep them in step. findEntry() relies on this by selecting nodes from code to get them
 * loaded. The import writes to a separate directory and leaves the tree alone.
 */
#include "postal/ui/frmZipManager.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "postal/PostalChoice.h"
#include "postal/Provinces.h"
#include "postal/RoadDirectory.h"
#include "postal/ui/frmZipAdd.h"
#include "prompt/RunProgress.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace drenvik {

using tamion::db::DbError;
using tamion::db::Recordset;

namespace {

// KeyRole holds the node's key in the hash of its level. LoadedRole is set on provinces and
// districts once their children were requested, and RowRole keeps the six table fields of an
// entry.
enum Role { KeyRole = Qt::UserRole, LoadedRole, RowRole };
enum Level { ProvinceLevel, DistrictLevel, EntryLevel };

// The level follows from the depth alone, so it is right only while the node is still attached to
// the tree.
Level levelOf(const QTreeWidgetItem* node) {
    return !node->parent() ? ProvinceLevel : !node->parent()->parent() ? DistrictLevel : EntryLevel;
}

// A ZipRow is positional, in the order of zipFieldNames(): the code at 0, province at 1, district
// at 2, then the three parts of the address.
ZipRow rowOf(const Recordset& rs) {
    ZipRow row;
    for (int i = 0; i < 6; ++i)
        row[i] = rs.value(zipFieldNames()[i]).toString();
    return row;
}

// ZIP3, then ZIP4 and ZIP5 when not empty, a TAB and the code.
QString entryText(const ZipRow& row) {
    QString text = row[3];
    // An empty part adds no space: town T, empty ZIP4 and ZIP5 of 12 give "T 12" before the TAB.
    for (int i : {4, 5})
        if (!row[i].isEmpty()) text += u' ' + row[i];
    return text + u'\t' + row[0];
}

} // namespace

frmZipManager::frmZipManager(const QString& zipPath, tamion::Prompter& prompter, QWidget* parent)
    : QDialog(parent), prompter_(prompter), roadPath_(roadDirectoryBeside(zipPath)),
      tvwZip_(new QTreeWidget(this)), lblAddress_(new QLabel(this)), txtZipFind_(new QLineEdit(this)) {
    setWindowTitle(u"우편번호 관리"_qs);
    setModal(true);
    tvwZip_->setObjectName(u"tvwZip"_qs);
    tvwZip_->setHeaderHidden(true);
    lblAddress_->setObjectName(u"lblAddress"_qs);
    txtZipFind_->setObjectName(u"txtZipFind"_qs);

    auto* fraAddress = new QGroupBox(this);
    fraAddress->setObjectName(u"fraAddress"_qs);
    (new QVBoxLayout(fraAddress))->addWidget(lblAddress_);

    auto* fraCommand = new QWidget(this);
    fraCommand->setObjectName(u"fraCommand"_qs);
    auto* find = new QPushButton(u"찾기(&F)"_qs, fraCommand);
    auto* add = new QPushButton(u"추가(&A)"_qs, fraCommand);
    auto* remove = new QPushButton(u"삭제(&D)"_qs, fraCommand);
    auto* importRoad = new QPushButton(u"도로명주소 가져오기(&R)..."_qs, fraCommand);
    auto* close = new QPushButton(u"닫기(&C)"_qs, fraCommand);
    importRoad->setObjectName(u"cmdImportRoad"_qs);
    // With an auto-default button present, Enter in the search box would press that button as well
    // as emit returnPressed.
    for (QPushButton* button : {find, add, remove, importRoad, close})
        button->setAutoDefault(false);
    auto* commands = new QHBoxLayout(fraCommand);
    commands->addWidget(txtZipFind_, 1);
    commands->addWidget(find);
    commands->addWidget(add);
    commands->addWidget(remove);
    commands->addWidget(importRoad);
    commands->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraAddress);
    layout->addWidget(tvwZip_, 1);
    layout->addWidget(fraCommand);
    resize(520, 560);

    // The signal also fires when code calls setCurrentItem(), which is how findEntry() gets a
    // province and its districts loaded.
    connect(tvwZip_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { nodeSelected(current); });
    connect(find, &QPushButton::clicked, this, [this] { findEntry(txtZipFind_->text()); });
    connect(txtZipFind_, &QLineEdit::returnPressed, this, [this] { findEntry(txtZipFind_->text()); });
    connect(add, &QPushButton::clicked, this, [this] { addEntry(frmZipAdd::NewZip(this)); });
    connect(remove, &QPushButton::clicked, this, &frmZipManager::deleteSelected);
    connect(importRoad, &QPushButton::clicked, this, &frmZipManager::importRoadAddresses);
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    try {
        db_ = tamion::db::Database::open(zipPath);
    } catch (const DbError&) {
        // Without its directory the manager shows the provinces and no districts.
    }
    // The top level comes from the fixed province list, not from the table, so it is complete even
    // when the database did not open.
    for (const QString& name : directoryProvinces()) {
        auto* node = new QTreeWidgetItem(tvwZip_, {name});
        node->setData(0, KeyRole, name);
        provinces_.insert(name, node);
    }
}

frmZipManager::~frmZipManager() = default;

void frmZipManager::importRoadAddresses() {
    const QString title = u"도로명주소 가져오기"_qs;
    const std::optional<QString> folder =
        prompter_.chooseFolder(u"도로명주소 파일(rnaddrkor_*.txt)이 있는 폴더를 고르세요"_qs, {});
    if (!folder) return;
    const QStringList files = roadFilesIn(*folder);
    if (files.isEmpty()) {
        prompter_.message(
            u"이 폴더에는 도로명주소 파일(rnaddrkor_*.txt, jibun_rnaddrkor_*.txt)이 없습니다."_qs,
            tamion::MsgIcon::Warning, title);
        return;
    }
    tamion::RunProgress progress(u"roadImportProgress"_qs, title, u"도로명주소를 가져오는 중입니다..."_qs, 1000, this);
    // A type of its own lets the progress callback leave the import by throwing, and keeps
    // cancelling, which ends without a message, apart from the two kinds of failure.
    struct Cancelled {};
    try {
        importRoadFiles(files, roadPath_, [&](qint64 done, qint64 total) {
            // Progress is scaled to the bar's 1000 steps: 250 of 2000 gives 125. Multiplying first
            // matters, since the integer quotient done / total would stay 0 until the end; a total
            // of 0 reports 0 instead of dividing.
            if (!progress.step(total > 0 ? static_cast<int>(done * 1000 / total) : 0)) throw Cancelled{};
        });
    } catch (const Cancelled&) {
        return; // the previous directory stays as it was
    } catch (const RoadSourceError& error) {
        prompter_.message(u"도로명주소를 가져오지 못했습니다.\n"_qs + QString::fromUtf8(error.what()),
                          tamion::MsgIcon::Error, title);
        return;
    } catch (const DbError& error) {
        prompter_.message(u"도로명주소를 가져오지 못했습니다.\n"_qs + error.description(),
                          tamion::MsgIcon::Error, title);
        return;
    }
    progress.close();
    // Reached only after a complete import, so a cancelled or failed one leaves the stored choice
    // as it was. A finder window reads this setting when it is constructed.
    choosePostalDirectory(PostalDirectory::Road);
    prompter_.message(
        u"도로명주소를 가져왔습니다. 우편번호 찾기가 도로명주소와 5자리 우편번호를 찾습니다."_qs,
        tamion::MsgIcon::Information, title);
}

QString frmZipManager::addressLine() const {
    return lblAddress_->text();
}

// Provinces and districts load their children on the first visit and return early afterwards.
// Entries never get LoadedRole, so the address line is set again each time one becomes current;
// selecting the other levels leaves that line unchanged.
void frmZipManager::nodeSelected(QTreeWidgetItem* node) {
    if (!node || node->data(0, LoadedRole).toBool()) return;
    switch (levelOf(node)) {
    case EntryLevel: {
        QStringList parts = {node->parent()->parent()->text(0), node->parent()->text(0),
                             node->text(0).replace(u'\t', u"    "_qs)};
        parts.removeAll(QString()); // a province without districts
        lblAddress_->setText(parts.join(u' '));
        return;
    }
    case ProvinceLevel:
        loadProvince(node);
        break;
    case DistrictLevel:
        loadDistrict(node);
        break;
    }
    // Set whatever the load found, so a node's children are read at most once and no entry node is
    // added twice.
    node->setData(0, LoadedRole, true);
}

void frmZipManager::loadProvince(QTreeWidgetItem* province) {
    if (!db_) return;
    try {
        // Sorted by district so that each district is one node however the table's rows are ordered.
        auto rs = db_->openRecordset(u"SELECT * FROM [ZIP] WHERE [ZIP1] = ? ORDER BY [ZIP2]"_qs,
                                     {province->text(0)});
        QTreeWidgetItem* previous = nullptr;
        for (; !rs->eof(); rs->moveNext()) {
            const QString district = rs->value(u"ZIP2"_qs).toString();
            // Rows of one district are adjacent through the sort, so comparing with the last node
            // is enough: A, A, B gives two nodes. A null district reads as empty text and becomes
            // a node with an empty label.
            if (previous && previous->text(0) == district) continue;
            // The key joins province and district because the same district name can occur in
            // several provinces. findEntry() and addEntry() build it in the same way.
            const QString key = province->text(0) + district;
            if (districts_.contains(key)) break;
            previous = new QTreeWidgetItem(province, {district});
            previous->setData(0, KeyRole, key);
            districts_.insert(key, previous);
        }
    } catch (const DbError&) {
        // Rows that cannot be read are skipped.
    }
}

void frmZipManager::loadDistrict(QTreeWidgetItem* district) {
    if (!db_) return;
    const QString province = district->parent()->text(0);
    try {
        // In SQL a comparison with NULL is never true, so the node with the empty label needs the
        // IS NULL query to get its rows.
        auto rs = district->text(0).isEmpty()
                      ? db_->openRecordset(u"SELECT * FROM [ZIP] WHERE [ZIP1] = ? AND [ZIP2] IS NULL"_qs,
                                           {province})
                      : db_->openRecordset(u"SELECT * FROM [ZIP] WHERE [ZIP1] = ? AND [ZIP2] = ?"_qs,
                                           {province, district->text(0)});
        for (; !rs->eof(); rs->moveNext())
            addEntryNode(district, rowOf(*rs));
    } catch (const DbError&) {
        // Rows that cannot be read are skipped.
    }
}

// Several rows may share a code, yet each node needs its own key: the first takes 123-456, the
// next 123-456- and the third 123-456--. The suffixed key is kept in KeyRole so that forgetNode()
// removes the right one, while RowRole keeps the real code for deleteRow().
QTreeWidgetItem* frmZipManager::addEntryNode(QTreeWidgetItem* district, const ZipRow& row) {
    QString key = row[0];
    while (entries_.contains(key)) // a later entry of the same code
        key += u'-';
    auto* node = new QTreeWidgetItem(district, {entryText(row)});
    node->setData(0, KeyRole, key);
    node->setData(0, RowRole, QStringList(row.cbegin(), row.cend()));
    entries_.insert(key, node);
    return node;
}

// Matches the whole name, first against ZIP3 and only if that fails against ZIP4.
void frmZipManager::findEntry(const QString& name) {
    if (name.isEmpty() || !db_) return;
    auto zip = db_->openTable(u"ZIP"_qs);
    zip->setIndex(u"ZIP3"_qs);
    if (!zip->seek(u"="_qs, {name})) {
        zip->setIndex(u"ZIP4"_qs);
        if (!zip->seek(u"="_qs, {name})) {
            prompter_.message(u"찾는 주소가 없습니다."_qs, tamion::MsgIcon::None, u"주소 찾기"_qs);
            return;
        }
    }
    const ZipRow row = rowOf(*zip);
    // An entry missing from the hash usually means that its district is not loaded yet. The order
    // counts: selecting the province runs loadProvince(), which puts the district into districts_,
    // and selecting the district then loads its entries.
    if (!entries_.contains(row[0])) {
        if (QTreeWidgetItem* province = provinces_.value(row[1])) tvwZip_->setCurrentItem(province);
        if (QTreeWidgetItem* district = districts_.value(row[1] + row[2])) tvwZip_->setCurrentItem(district);
    }
    // Looked up again, because the selections above may just have added the node.
    if (QTreeWidgetItem* node = entries_.value(row[0])) {
        tvwZip_->scrollToItem(node);
        tvwZip_->setCurrentItem(node);
    }
}

void frmZipManager::addEntry(const QString& joined) {
    if (joined.isEmpty() || !db_) return;
    QStringList values = joined.split(u',');
    // Pads or cuts the list to six values, so the indexes below are valid for any text passed in.
    values.resize(6);
    // The joined text ends with the code but a row starts with it: "P,A,B,,12,123-456" becomes
    // 123-456, P, A, B, empty, 12.
    const ZipRow row = {values[5], values[0], values[1], values[2], values[3], values[4]};
    auto zip = db_->openTable(u"ZIP"_qs);
    zip->setIndex(u"ZIP0"_qs);
    // A code already in the table is refused, even when the address differs.
    if (zip->seek(u"="_qs, {row[0]})) {
        prompter_.message(u"이미 같은 우편번호가 등록되어 있습니다."_qs, tamion::MsgIcon::Information,
                          u"우편번호 추가 오류"_qs);
        return;
    }
    addZipRow(*db_, row);
    // Only a district whose entries are shown gets the new one; an unloaded district shows it when loaded.
    QTreeWidgetItem* district = districts_.value(row[1] + row[2]);
    if (district && district->data(0, LoadedRole).toBool())
        tvwZip_->scrollToItem(addEntryNode(district, row));
}

void frmZipManager::deleteSelected() {
    QTreeWidgetItem* node = tvwZip_->currentItem();
    // The current node may be unselected; nothing is deleted then.
    if (!node || !node->isSelected()) return;
    if (prompter_.message(u"삭제된 자료는 복구할 수 없습니다."_qs, tamion::MsgIcon::None,
                          u"우편번호 삭제 확인"_qs, tamion::MsgButtons::OkCancel) != tamion::MsgResult::Ok)
        return;
    if (levelOf(node) == EntryLevel && db_) {
        const QStringList values = node->data(0, RowRole).toStringList();
        ZipRow row;
        std::copy(values.cbegin(), values.cend(), row.begin());
        deleteRow(row);
    }
    // Must come before the node is taken out: levelOf() reads the depth from the parents, so a
    // detached entry would pass for a province and its key would be sought in the wrong hash.
    // Taking the node can also make another one current and run nodeSelected(), which should no
    // longer find the old keys.
    forgetNode(node);
    QTreeWidgetItem* parent = node->parent();
    // Taking a node out of the tree passes its ownership to the caller; the unique_ptr then
    // deletes it together with its children.
    const std::unique_ptr<QTreeWidgetItem> removed(
        parent ? parent->takeChild(parent->indexOfChild(node))
               : tvwZip_->takeTopLevelItem(tvwZip_->indexOfTopLevelItem(node)));
}

bool frmZipManager::deleteRow(const ZipRow& row) {
    // The row this entry shows: the first with its code whose other fields match too.
    auto zip = db_->openTable(u"ZIP"_qs);
    zip->setIndex(u"ZIP0"_qs);
    if (!zip->seek(u"="_qs, {row[0]})) return false;
    // In the order of index ZIP0 equal codes are adjacent, so the run ends at the first different
    // code. Comparing the full row keeps other addresses with the same code from being deleted in
    // its place.
    for (; !zip->eof() && zip->value(u"ZIP0"_qs).toString() == row[0]; zip->moveNext()) {
        if (rowOf(*zip) == row) {
            zip->deleteCurrent();
            return true;
        }
    }
    return false;
}

// Removes the keys of the whole subtree, children first, since deleting the node also deletes them
// and the hashes would keep dangling pointers. It changes only the hashes, so the child indexes
// stay valid during the loop.
void frmZipManager::forgetNode(QTreeWidgetItem* node) {
    for (int i = 0; i < node->childCount(); ++i)
        forgetNode(node->child(i));
    const QString key = node->data(0, KeyRole).toString();
    QHash<QString, QTreeWidgetItem*>& keys = levelOf(node) == ProvinceLevel   ? provinces_
                                             : levelOf(node) == DistrictLevel ? districts_
                                                                              : entries_;
    keys.remove(key);
}

} // namespace drenvik
