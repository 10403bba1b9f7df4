// The list manager's commands: records, print selection, sorting, fields, columns and postal codes.

#include "document/ui/Twips.h"
#include "lists/ListExport.h"
#include "lists/ListFile.h"
#include "lists/ListLink.h"
#include "lists/ListPicker.h"
#include "lists/RecordEditing.h"
#include "lists/SourceKinds.h"
#include "lists/ZipFill.h"
#include "lists/ui/RecordForm.h"
#include "lists/ui/RecordGrid.h"
#include "lists/ui/RecordTableModel.h"
#include "lists/ui/frmDataInput.h"
#include "lists/ui/frmFind.h"
#include "postal/PostalService.h"
#include "prompt/RunProgress.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace drenvik {

using namespace tamion;
using namespace tamion::db;

// The record is written to the table at once, before the user has typed anything, and then edited
// like any other. As in the other commands here, savePending() comes first: when it returns false
// the command stops and the current record stays as it is.
void frmDataInput::wlNewRecord() {
    if (!savePending()) return;
    NoUpdate = true;
    AbstractRecordset& records = *records_;
    records.addNew();
    // A new record starts with one copy to print, provided the rules ask for copies and the table
    // really has the field; fieldIndex() is negative when it does not.
    if (const int copies = fieldIndex(FieldPrintCopies); rules_.copies && copies >= 0)
        records.setValue(copies, 1);
    try {
        records.update();
    } catch (const DbError&) {
        // Drops the half-made record before the error goes on, so that the recordset is not left
        // in the middle of an addNew().
        records.cancelUpdate();
        throw;
    }
    model_->reload();
    row_ = model_->rowCount() - 1; // new records join the end
    added_ = true;
    NoUpdate = false;
    showCurrent();
    if (mblnModeBrowse) {
        grid_->setFocus();
        grid_->setCurrentIndex(model_->index(row_, 0));
    } else {
        form_->focusFirst();
    }
}

// Follows the same course as wlNewRecord(): the copy is stored, the model reloaded, and the last
// row becomes current. Without a current row there is nothing to copy.
void frmDataInput::wlCopyRecord() {
    if (!savePending() || row_ < 0) return;
    copyCurrentRecord(current());
    model_->reload();
    row_ = model_->rowCount() - 1;
    added_ = true;
    showCurrent();
    if (mblnModeBrowse)
        grid_->setFocus();
    else
        form_->focusFirst();
}

void frmDataInput::wlDeleteRecord() {
    if (!savePending()) return;
    if (row_ < 0 || model_->rowCount() == 0) {
        list_.prompter().message(QStringLiteral("선택된 레코드가 없습니다."), MsgIcon::Warning);
        return;
    }
    if (list_.prompter().message(QStringLiteral("선택한 레코드를 삭제합니다."), MsgIcon::Question,
                                 QStringLiteral("삭제확인"), MsgButtons::OkCancel) != MsgResult::Ok)
        return;
    // The old row number is kept because currentAfterDelete() works out the next row from it and
    // from the row count after the reload.
    const int deleted = row_;
    try {
        current().deleteCurrent();
    } catch (const DbError& error) {
        // "No current record" is not treated as a failure: there is nothing left to delete, and
        // the requery below brings the list up to date. Any other error goes to the caller.
        if (error.number() != jet::NoCurrentRecord) throw;
    }
    records_->requery();
    model_->reload();
    row_ = currentAfterDelete(deleted, model_->rowCount());
    added_ = false;
    showCurrent();
}

void frmDataInput::wlMarkAll(bool mark) {
    if (rules_.selectionField.isEmpty() || !list_.ListDatabase() || !savePending()) return;
    const int row = row_;
    // One statement marks the records in the database itself, past the open recordset, so the
    // recordset must be queried again before the model reloads.
    list_.ListDatabase()->execute(markAllStatement(list_.link().DataTblName, rules_.selectionField, mark));
    records_->requery();
    model_->reload();
    // The requeried list may be shorter, for example when its filter tests the mark. Row 9 with 4
    // rows left becomes row 3, and an empty list gives -1.
    row_ = std::min(row, model_->rowCount() - 1);
    showCurrent();
}

void frmDataInput::wlSortList() {
    if (!savePending()) return;
    // An entry without data gives -1 and so an empty field name, which asks sortOrder() for an
    // order without a chosen field.
    const int field = cboSort_->currentData().isValid() ? cboSort_->currentData().toInt() : -1;
    const QString name = field >= 0 ? records_->fields().at(field).name : QString();
    order_ = sortOrder(list_.link().DBType, name, chkDesc_->isChecked());
    const QString chosen = cboSort_->currentText();
    if (!openRecords()) return;
    // The choice is restored by its text after the reopening. A text that is no longer in the box
    // gives -1, which max() turns into entry 0.
    cboSort_->setCurrentIndex(std::max(0, cboSort_->findText(chosen)));
    added_ = false;
    showCurrent();
}

// Pairs each field's caption, for the user, with its real name, for the condition. Memo, binary
// and Boolean fields are left out, and so are the system fields of a list file; the print
// selection passes these tests only when the caller asks for it, as wlSelectRecords() does and
// showFind() does not.
QList<FilterField> frmDataInput::filterFields(bool withPrintSelection) const {
    QList<FilterField> fields;
    const bool listFile = list_.link().DBType == dbListFile;
    for (int field = 0; field < records_->fields().size(); ++field) {
        const FieldDef& def = records_->fields().at(field);
        // Whether a record is ticked for printing is a condition users select by, so it is offered too.
        const bool selection = withPrintSelection && listFile && def.name == FieldPrintSelect;
        if (!selection && (def.type == FieldType::Memo || def.type == FieldType::LongBinary ||
                           def.type == FieldType::Boolean || (listFile && isSystemField(def.name))))
            continue;
        fields << FilterField{caption(field), def.name, def.type};
    }
    return fields;
}

void frmDataInput::wlSelectRecords() {
    if (!savePending()) return;
    DataLink& link = list_.link();
    const std::optional<QString> chosen = picker_.chooseFilter(link.DataFilter, filterFields(true));
    if (!chosen) return;
    const QString before = link.DataFilter;
    // The filter must be in the link before openRecords(), which takes no arguments. The old text
    // is kept so that a refused condition can be undone and the list reopened with it.
    link.DataFilter = *chosen;
    try {
        openRecords();
    } catch (const DbError&) {
        link.DataFilter = before; // the list stays as it was; the engine's reason is shown
        openRecords();
        throw;
    }
    // Listeners hear of the filter only when its text really changed; confirming the same
    // condition reopens the list but reports nothing.
    if (link.DataFilter != before && actions_.filterChanged) actions_.filterChanged();
    added_ = false;
    showCurrent();
}

frmFind* frmDataInput::findWindow() const {
    return find_;
}

void frmDataInput::showFind() {
    // One find window is reused while it is open. It deletes itself on closing, so this test
    // relies on find_ being null again by then.
    if (!find_) {
        const auto finder = [this](const QString& criterion, bool fromStart) {
            bool found = false;
            run([&] {
                // This return leaves only the inner lambda. `found` is still false then, so the
                // find window learns that nothing matched.
                if (!savePending() || model_->rowCount() == 0) return;
                AbstractRecordset& records = current();
                found = fromStart ? records.findFirst(criterion) : records.findNext(criterion);
                if (!found) return;
                // Model rows and recordset positions count alike from 0, so the position of the
                // hit is also its row.
                row_ = records.absolutePosition();
                added_ = false;
                showCurrent();
            });
            return found;
        };
        find_ = new frmFind(filterFields(false), finder, list_.prompter(), this);
        find_->setAttribute(Qt::WA_DeleteOnClose);
    }
    find_->show();
    find_->raise();
    find_->activateWindow();
}

void frmDataInput::showListPrint() {
    if (!mblnModeBrowse || !actions_.listPrint) return;
    if (!listPrint_) {
        // The print window gets a callback and not a finished sheet, so the columns, widths and
        // font are read at the moment it asks for them, after pending input has been handed to
        // savePending().
        listPrint_ = actions_.listPrint(this, [this] {
            savePending();
            return listSheet();
        });
        listPrint_->setAttribute(Qt::WA_DeleteOnClose);
    }
    listPrint_->show();
    listPrint_->raise();
    listPrint_->activateWindow();
}

ListSheet frmDataInput::listSheet() const {
    ListSheet sheet;
    // A borrowed pointer: this window still owns the recordset, so the sheet must not be used
    // after records_ is reset.
    sheet.records = records_.get();
    sheet.database = list_.ListDatabase();
    const QHeaderView* header = grid_->horizontalHeader();
    // Goes through the columns in the order they are seen, so a column the user has dragged keeps
    // its place on paper. The logical index then finds its field, title and width.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (header->isSectionHidden(column)) continue;
        sheet.columns << SheetColumn{model_->fieldAt(column),
                                     model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(),
                                     header->sectionSize(column) * ScreenTwipsPerPixel};
    }
    sheet.font = grid_->font();
    // A font set in pixels has no point size (Qt reports -1). It is converted at 96 pixels to the
    // inch: 16 pixels become 12 points.
    if (sheet.font.pointSizeF() <= 0) sheet.font.setPointSizeF(sheet.font.pixelSize() * 72.0 / 96.0);
    sheet.rowHeight = grid_->verticalHeader()->defaultSectionSize() * ScreenTwipsPerPixel;
    sheet.selectionField = fieldIndex(rules_.selectionField);
    sheet.name = list_.link().DataDBPath + QStringLiteral(" | ") + list_.link().DataTblName;
    return sheet;
}

void frmDataInput::wlSaveAsDataFile() {
    if (!rules_.exportable || !savePending()) return;
    Prompter& prompter = list_.prompter();
    FileRequest request;
    request.title = QStringLiteral("내보내기");
    request.folder = listDataFolder(list_.appFolder());
    request.filter = exportFilter();
    request.defaultSuffix = QStringLiteral("adb");
    request.overwritePrompt = true;
    const std::optional<FileAnswer> answer = prompter.saveFile(request);
    if (!answer || answer->path.isEmpty()) return;
    // The dialog counts its filters from 1 and ExportKind from 0. The clamp keeps the result a
    // valid kind: index 1 gives 0, index 0 also gives 0, and index 6 gives 3.
    const auto kind = ExportKind(std::clamp(answer->filterIndex - 1, 0, 3));
    QString table = ListTableName;
    // Only an Access export asks for a table name, and an empty or cancelled answer ends the
    // command before anything is written. The other kinds use the fixed list table name.
    if (kind == ExportKind::Access) {
        table = picker_
                    .inputText(QStringLiteral("테이블 이름을 입력해 주시기 바랍니다."),
                               QStringLiteral("테이블 이름 입력"))
                    .value_or(QString())
                    .trimmed();
        if (table.isEmpty()) return;
    }
    const QString caption = windowTitle();
    const QString working = QStringLiteral("데이타를 내보내고 있습니다. 잠시 기다려 주시기 바랍니다.");
    setWindowTitle(working);
    // The export runs over the window's own recordset and so moves its position; returnToRow() at
    // the end goes back to this row.
    const int remembered = row_;
    NoUpdate = true;
    RunProgress progress(QStringLiteral("exportProgress"), QStringLiteral("내보내기"), working,
                         records_->recordCount(), this);
    // Stays empty both after a cancelled export and after a failed one, so the closing message
    // with the count appears only for a completed export.
    std::optional<int> written;
    try {
        written = exportRecords(*records_, list_.ListDatabase(), kind, answer->path, table,
                                [&](int done, int total) {
                                    // The result of step() goes back to exportRecords(), which is
                                    // how a cancel in the progress window reaches the export.
                                    return progress.step(done, [&] {
                                        setWindowTitle(QString::number(total) + QStringLiteral("중 ") +
                                                       QString::number(done) + QStringLiteral("개를 내보냄"));
                                    });
                                });
    } catch (const DbError& error) {
        prompter.message(exportFailureMessage(error.number(), error.description()), MsgIcon::Error,
                         QStringLiteral("데이타 파일 읽어오기 오류"));
    }
    progress.close();
    if (written) // cancelled: nothing was written, nothing to say
        prompter.message(QString::number(*written) + QStringLiteral("개의 데이타를 내보냈습니다."),
                         MsgIcon::None);
    setWindowTitle(caption);
    NoUpdate = false;
    returnToRow(remembered);
}

void frmDataInput::wlAddField() {
    if (!rules_.fieldCommands || !savePending()) return;
    Prompter& prompter = list_.prompter();
    const QString name =
        picker_.inputText(QStringLiteral("추가할 필드 이름을 입력하세요"), QStringLiteral("필드 추가"))
            .value_or(QString())
            .trimmed();
    if (name.isEmpty()) {
        prompter.message(
            QStringLiteral("필드 이름을 입력하지 않거나 취소했습니다.\n필드를 추가할 수 없습니다."),
            MsgIcon::Warning);
        return;
    }
    if (records_->fieldIndex(name) >= 0) {
        prompter.message(QStringLiteral("이미 같은 이름의 필드가 있습니다.\n필드를 추가할 수 없습니다."),
                         MsgIcon::Error);
        return;
    }
    FieldDef field{name, FieldType::Text, 255};
    field.allowZeroLength = true;
    const int row = row_;
    // The order matters: the model lets go of the recordset before it is destroyed, and this
    // window's recordset is gone before the table's structure changes. Afterwards the link gets a
    // fresh recordset that knows the new field.
    model_->setRecords(nullptr, {}, {});
    records_.reset();
    list_.ListDatabase()->addField(list_.link().DataTblName, field);
    list_.adoptRecordset(list_.openRecordset(list_.link().DataFilter, order_));
    // A column choice made earlier is extended, or the new field would not be in it. An empty list
    // stays empty, since adding one name would turn it into a choice of that field alone.
    if (!ListColumns.isEmpty()) ListColumns << name;
    openRecords();
    moveToRow(std::min(row, model_->rowCount() - 1));
}

void frmDataInput::wlDeleteField() {
    if (!rules_.fieldCommands || !savePending()) return;
    QStringList names;
    for (const FieldDef& field : records_->fields())
        if (!isSystemField(field.name)) names << field.name;
    const QString name = picker_.selectOne(names, QStringLiteral("삭제할 필드를 선택하세요"));
    // System fields are not offered, and the answer is tested again before the field is dropped.
    if (name.isEmpty() || isSystemField(name)) return;
    if (list_.prompter().message(name + QStringLiteral(" 필드를 삭제합니다."), MsgIcon::Question,
                                 QStringLiteral("필드 삭제 확인"), MsgButtons::OkCancel) != MsgResult::Ok)
        return;
    const int row = row_;
    model_->setRecords(nullptr, {}, {});
    records_.reset();
    list_.ListDatabase()->deleteField(list_.link().DataTblName, name);
    list_.adoptRecordset(list_.openRecordset(list_.link().DataFilter, order_));
    ListColumns.removeAll(name);
    // With ZipField empty, the next postal-code lookup asks for a field again instead of searching
    // for one that is gone.
    if (ZipField == name) {
        ZipField.clear();
        lblZip_->clear();
    }
    if (cboSort_->currentText() == name) {
        cboSort_->setCurrentIndex(0);
        order_ = sortOrder(list_.link().DBType, {}, chkDesc_->isChecked());
    }
    openRecords();
    moveToRow(std::min(row, model_->rowCount() - 1));
}

void frmDataInput::chooseColumns() {
    QStringList names;
    for (int field = 0; field < records_->fields().size(); ++field)
        names << caption(field);
    const QString chosen = picker_.selectSeveral(names, QStringLiteral("펼쳐보기 필드 선택"));
    if (chosen.isEmpty() || !savePending()) return;
    // The picker returns the chosen captions as one text joined by commas. An empty text means no
    // choice and has already left the columns unchanged. The records stay the same, so the model
    // is bound again without reopening the list.
    ListColumns = chosen.split(u',');
    const int row = row_;
    bindModel();
    row_ = std::min(row, model_->rowCount() - 1);
    showCurrent();
}

void frmDataInput::chooseGridFont() {
    if (const std::optional<QFont> font = picker_.chooseFont(grid_->font())) grid_->setFont(*font);
}

// ---- postal codes ----

void frmDataInput::wlChooseZipField() {
    QStringList names;
    // Starts at 1 because entry 0 of the sort box stands for no sort field.
    for (int i = 1; i < cboSort_->count(); ++i)
        names << cboSort_->itemText(i);
    const QString chosen = picker_.selectOne(names, QStringLiteral("우편번호 필드를 지정합니다."));
    if (chosen.isEmpty()) return;
    ZipField = chosen;
    lblZip_->setText(ZipField);
}

// Finds out where the user is typing, trying three places in turn: an open cell editor, the
// current grid cell, and a box of the form. With the focus anywhere else nothing happens.
void frmDataInput::wlZipLookup() {
    if (row_ < 0 || !records_ || !records_->updatable()) return;
    QWidget* focus = QApplication::focusWidget();
    // The focus may be on the editor or on a child of it. Its text is taken from the editor,
    // because the model does not have it before the edit is committed.
    if (QWidget* editor = grid_->openEditor(); editor && (focus == editor || editor->isAncestorOf(focus))) {
        const auto* box = qobject_cast<QLineEdit*>(editor);
        if (box) zipLookupAt(model_->fieldAt(grid_->currentIndex().column()), box->text(), true);
        return;
    }
    if (focus == grid_ && grid_->currentIndex().isValid()) {
        zipLookupAt(model_->fieldAt(grid_->currentIndex().column()),
                    model_->data(grid_->currentIndex(), Qt::EditRole).toString(), true);
        return;
    }
    if (const int field = form_->fieldOf(focus); field >= 0)
        zipLookupAt(field, form_->box(field)->text(), false);
}

void frmDataInput::zipLookupAt(int field, const QString& typed, bool inGrid) {
    Prompter& prompter = list_.prompter();
    if (ZipField.isEmpty()) {
        prompter.message(QStringLiteral("먼저 우편번호가 들어갈 필드를 지정해야 합니다 ."), MsgIcon::None,
                         QStringLiteral("우편번호지정"));
        // Only the field is chosen now; the user starts the lookup again afterwards.
        wlChooseZipField();
        return;
    }
    const int zipField = fieldIndex(ZipField);
    PostalService* postal = actions_.postalService ? actions_.postalService() : nullptr;
    if (zipField < 0 || !postal || typed.trimmed().isEmpty()) return;
    postal->cls();
    postal->find(typed, {});
    const int found = postal->listCount();
    QString entry;
    // A single hit is taken without asking. With no hit, or a cancelled choice, the entry stays
    // empty and nothing is changed.
    if (found == 1) {
        entry = postal->list(0);
    } else if (found > 1) {
        QStringList entries;
        for (int i = 0; i < found; ++i)
            entries << postal->list(i);
        entries.removeDuplicates(); // a directory row found twice is one choice
        entry = picker_.selectOne(entries, QStringLiteral("우편번호 선택"));
    }
    // Read before the search is cleared, so that the count belongs to this search.
    const int words = postal->wordCount();
    postal->cls();
    if (entry.isEmpty()) return;

    const QString code = wlZipToWide(postal->codeOf(entry));
    QString address = entryAddress(entry);
    if (found > 1 && !inGrid) address = completedAddress(address, typed);
    // In the grid, a text of more than three words stays as typed and only the code is added: four
    // words keep the text, three are replaced by the address. The space at the end lets the user
    // type on after the address.
    const QString text = inGrid && words > 3 ? typed : address + u' ';

    if (inGrid) {
        QWidget* editor = grid_->openEditor();
        if (auto* box = qobject_cast<QLineEdit*>(editor)) box->setText(text);
        // Remembered before the commit, so that the same cell can be opened again below.
        const QModelIndex cell = grid_->currentIndex();
        if (editor)
            grid_->commitEdit();
        else
            model_->setData(cell, text, Qt::EditRole);
        // If the model refused the address, the code is not written either, so the two do not
        // drift apart.
        if (model_->hasRefusedText()) return;
        // When the lookup was made in the postal-code field itself, the cell keeps the text just
        // set and no code is written over it.
        if (zipField != field) writeCurrent(zipField, code);
        grid_->edit(cell);
        if (auto* box = qobject_cast<QLineEdit*>(grid_->openEditor())) {
            // Without a selection and with the cursor at the end, the next key adds to the address
            // instead of replacing it.
            box->deselect();
            box->end(false);
        }
        return;
    }
    QLineEdit* box = form_->box(field);
    box->setText(text);
    // Collected after the address is in its box, so it is included. The code is inserted
    // separately because the form may have no box for the postal-code field.
    QHash<int, QString> typedValues = form_->typedValues();
    if (QLineEdit* zipBox = form_->box(zipField)) zipBox->setText(code);
    typedValues.insert(zipField, code);
    // Address and code are saved together. When both are the same field, the code has replaced the
    // address in the box and nothing is saved here.
    if (field != zipField && !saveTyped(typedValues)) return;
    box->setFocus();
    box->deselect();
    box->end(false);
}

void frmDataInput::wlZipFieldToWide() {
    Prompter& prompter = list_.prompter();
    const QString title = QStringLiteral("우편번호 전각문자로 변환");
    if (ZipField.isEmpty()) {
        prompter.message(QStringLiteral("먼저 우편번호 필드를 선택해야 합니다."), MsgIcon::Information,
                         title);
        wlChooseZipField();
        // Tested again because the user may have closed the choice without picking a field.
        if (ZipField.isEmpty()) {
            prompter.message(QStringLiteral("우편번호 필드를 선택하지 않았습니다."), MsgIcon::Error,
                             QStringLiteral("우편번호 전각문자 변환 실패 "));
            return;
        }
    }
    if (prompter.message(QStringLiteral("우편번호 필드의 모든 반각문자를 전각문자로 변환합니다."),
                         MsgIcon::Question, title, MsgButtons::OkCancel) != MsgResult::Ok)
        return;
    if (!savePending()) return;
    const int zipField = fieldIndex(ZipField);
    if (zipField < 0) return;
    const QString oldHint = lblHint_->text();
    const int remembered = row_;
    AbstractRecordset& records = *records_;
    const int count = records.recordCount();
    for (int i = 0; i < count; ++i) {
        records.setAbsolutePosition(i);
        const QString value = displayText(records.value(zipField));
        // Only values that the conversion changes are written; empty ones and those already wide
        // cost no update.
        if (!value.isEmpty() && wlZipToWide(value) != value) {
            records.edit();
            records.setValue(zipField, wlZipToWide(value));
            records.update();
        }
        lblHint_->setText(QStringLiteral("전각문자 처리중입니다. : ") + QString::number(i + 1) + u'/' +
                          QString::number(count));
        // Lets the window repaint the counter, but holds back keys and clicks, so no other command
        // can move the recordset during the loop.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // The loop wrote to the recordset without telling the model, so both are refreshed before the
    // earlier row is shown again.
    records.requery();
    model_->reload();
    lblHint_->setText(oldHint);
    returnToRow(remembered);
}

} // namespace drenvik
