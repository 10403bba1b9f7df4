// The design window's record list panel "데이타 목록 보기" (lstSelData): the records of a linked list file
// with their print choice; a click shows a record on the canvas.

#include "editor/frmDesign.h"
#include "lists/DataState.h"
#include "lists/ListFile.h"
#include "lists/ListLink.h"
#include "lists/SourceKinds.h"

#include <QAction>
#include <QListWidget>

namespace drenvik {

using namespace tamion;
using namespace tamion::db;

namespace {

// The test against this is strict: a list of exactly 500 records fills without a question, 501
// asks first.
constexpr int DataListAskAbove = 500; // records

// The text an entry shows: the record's first field that is not a system field.
QString entryText(const AbstractRecordset& records) {
    // Takes the first ordinary field even when its value is null, so such a record gets an empty
    // caption instead of the text of a later field.
    for (int i = 0; i < records.fields().size(); ++i)
        if (!isSystemField(records.fields().at(i).name)) {
            const QVariant value = records.value(i);
            return value.isNull() ? QString() : value.toString();
        }
    return {};
}

} // namespace

void frmDesign::mnuDatalist_Click() {
    dataListShown_ = command(QStringLiteral("mnuDatalist"))->isChecked();
    RefreshDataList();
}

void frmDesign::hideDataList() {
    const bool wasShown = lstSelData_->isVisible();
    lstSelData_->hide();
    lstSelData_->clear();
    if (wasShown) wlLayoutCanvas();
}

// Fills the panel anew, or hides it when it cannot be shown. Some exits also clear
// `dataListShown_` and the menu's check mark; the others keep the choice for the next refresh.
void frmDesign::RefreshDataList() {
    const DataLink& link = state_.doc.link;
    AbstractRecordset* live = list_ ? list_->ListRecordset() : nullptr;
    QAction* item = command(QStringLiteral("mnuDatalist"));
    // Without a linked or open list only the panel goes. `dataListShown_` stays as it was, so the
    // panel can return at a refresh after a list is opened.
    if (!link.DataUsed || !live) {
        hideDataList();
        return;
    }
    // Has to come before the next test, which returns when the panel is not wanted.
    if (!dataListShown_) moveToFirstRecord(*live, link.DBType); // the first record to print shows
    if (!dataListShown_ || link.DBType != dbListFile) {
        hideDataList();
        dataListShown_ = false;
        item->setChecked(false);
        return;
    }
    std::unique_ptr<AbstractRecordset> copy;
    try {
        // The loop below sets positions in this recordset, opened with the link's filter, and not
        // in the live one whose current record the canvas shows.
        copy = list_->openRecordset(link.DataFilter);
    } catch (const DbError& error) {
        prompter_.message(error.description(), MsgIcon::Error);
    }
    if (!copy) {
        hideDataList();
        return;
    }
    // A refusal also withdraws the choice, so the next refresh does not ask the same question
    // again.
    if (copy->recordCount() > DataListAskAbove &&
        prompter_.message(QStringLiteral("레코드 갯수가 500개를 넘었습니다.\r\n"
                                         "많은 데이타를 목록으로 보여주려면 많은 시간이 걸립니다.\r\n"
                                         "목록으로 보시겠습니까?"),
                          MsgIcon::Question, QStringLiteral("데이타 목록 보기 확인"),
                          MsgButtons::YesNo) != MsgResult::Yes) {
        hideDataList();
        dataListShown_ = false;
        item->setChecked(false);
        return;
    }
    const bool wasHidden = !lstSelData_->isVisible();
    lstSelData_->show();
    if (wasHidden) wlLayoutCanvas();
    // The list widget signals item changes while entries are built. Both entry handlers return
    // early while this is set; otherwise filling could write print choices back to the list.
    fillingDataList_ = true;
    lstSelData_->clear();
    const int serial = copy->fieldIndex(FieldSerial);
    const int selected = copy->fieldIndex(FieldPrintSelect);
    try {
        for (int row = 0; row < copy->recordCount(); ++row) {
            copy->setAbsolutePosition(row);
            auto* entry = new QListWidgetItem(entryText(*copy), lstSelData_);
            // Entries are tied to records by serial, not by row. Without a serial field the data
            // is an invalid QVariant, which findEntryRecord rejects.
            entry->setData(Qt::UserRole, serial >= 0 ? copy->value(serial) : QVariant());
            entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
            entry->setCheckState(selected >= 0 && copy->value(selected).toBool() ? Qt::Checked
                                                                                 : Qt::Unchecked);
        }
    } catch (const DbError& error) {
        prompter_.message(error.description(), MsgIcon::Error);
    }
    // Reached after a DbError as well, so a fill that broke off leaves its entries usable by the
    // handlers.
    fillingDataList_ = false;
    wlPaintObj(-1, true);
}

namespace {

// Makes the record numbered like the entry current in the live recordset; false when none is.
bool findEntryRecord(AbstractRecordset& records, const QListWidgetItem* entry) {
    bool number = false;
    const qint64 serial = entry->data(Qt::UserRole).toLongLong(&number);
    if (!number) return false;
    try {
        // A serial of 12 gives the criterion "[name] = 12", with the name taken from
        // `FieldSerial`.
        return records.findFirst(QStringLiteral("[") + FieldSerial + QStringLiteral("] = ") +
                                 QString::number(serial));
    } catch (const DbError&) {
        return false;
    }
}

} // namespace

// findEntryRecord stands last in the test because it moves the live recordset; the guards before
// it keep that from happening during a fill.
void frmDesign::lstSelData_Clicked(QListWidgetItem* entry) {
    AbstractRecordset* live = list_ ? list_->ListRecordset() : nullptr;
    if (BandUpdating || fillingDataList_ || !live || !findEntryRecord(*live, entry)) return;
    command(QStringLiteral("mnuDataView"))->setChecked(true);
    state_.ShowFieldData = true;
    wlPaintObj(-1, true);
}

void frmDesign::lstSelData_Checked(QListWidgetItem* entry) {
    AbstractRecordset* live = list_ ? list_->ListRecordset() : nullptr;
    if (BandUpdating || fillingDataList_ || !live || !findEntryRecord(*live, entry)) return;
    const int selected = live->fieldIndex(FieldPrintSelect);
    if (selected < 0) return;
    try {
        // The value is set between edit() and update(). An error can leave the record in edit
        // mode, so the handler cancels the pending edit before it shows the message.
        live->edit();
        live->setValue(selected, entry->checkState() == Qt::Checked);
        live->update();
    } catch (const DbError& error) {
        if (live->editMode() != AbstractRecordset::EditMode::None) live->cancelUpdate();
        prompter_.message(error.description(), MsgIcon::Error);
    }
}

} // namespace drenvik
