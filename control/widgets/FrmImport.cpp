/*
 * Imports records from a data file, with a dialog for pairing the file's fields with the fixed
 * data fields. MapField is the entry point: it opens the file and settles the table, then either
 * reads at once with a ready mapping or fills the dialog and runs it. Drops, buttons and automatic
 * name matching all change the pairing through assign, which keeps the stored mapping and the
 * labels in step. Reading needs the open file, the table and the mapping, so it comes last; its
 * result stays in records_.
 */
#include "widgets/FrmImport.h"

#include "core/ControlFolder.h"
#include "prompt/Prompter.h"
#include "widgets/FrmSelList.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestal {

namespace {

const QString ErrorTitle = QStringLiteral("데이타 파일 읽어오기 오류");

QString boxStyle(const QString& background, const QString& text) {
    return QStringLiteral("QLabel { background: %1; color: %2; border: 1px solid #808080; padding: 2px; }")
        .arg(background, text);
}

} // namespace

// The file's fields: each can be dragged onto a row; a row dragged here loses its field.
class FieldList : public QListWidget {
public:
    explicit FieldList(QWidget* parent) : QListWidget(parent) {
        setDragEnabled(true);
        setAcceptDrops(true);
        setDragDropMode(QAbstractItemView::DragDrop);
        // A field is copied, not moved, so it stays in the list and can be assigned to several
        // rows.
        setDefaultDropAction(Qt::CopyAction);
    }
    // Receives the number of the row dropped on the list; it may be unset, so dropEvent checks it
    // first.
    std::function<void(int)> rowDropped;

protected:
    QStringList mimeTypes() const override { return {FieldMimeType}; }
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override {
        auto* data = new QMimeData;
        // Carries the name of the first dragged item as UTF-8, the form MappingBox::dropEvent
        // decodes.
        if (!items.isEmpty()) data->setData(FieldMimeType, items.first()->text().toUtf8());
        return data;
    }
    void dragEnterEvent(QDragEnterEvent* event) override { acceptRow(event); }
    void dragMoveEvent(QDragMoveEvent* event) override { acceptRow(event); }
    // The base class is not called, so a drop adds no item to the list; it only reports the row
    // number.
    void dropEvent(QDropEvent* event) override {
        if (!event->mimeData()->hasFormat(RowMimeType)) return;
        event->acceptProposedAction();
        if (rowDropped) rowDropped(event->mimeData()->data(RowMimeType).toInt());
    }

private:
    // Fields dragged within the list carry a different type and are ignored here, so the list
    // can't be reordered by dragging.
    static void acceptRow(QDropEvent* event) {
        if (event->mimeData()->hasFormat(RowMimeType))
            event->acceptProposedAction();
        else
            event->ignore();
    }
};

MappingBox::MappingBox(int row, bool draggable, QWidget* parent)
    : QLabel(parent), row_(row), draggable_(draggable) {
    setAcceptDrops(true);
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("상호(이름)상호")));
}

void MappingBox::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasFormat(FieldMimeType)) event->acceptProposedAction();
}

void MappingBox::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasFormat(FieldMimeType)) return;
    event->acceptProposedAction();
    emit fieldDropped(row_, QString::fromUtf8(event->mimeData()->data(FieldMimeType)));
}

void MappingBox::mousePressEvent(QMouseEvent* event) {
    if (!draggable_ || event->button() != Qt::LeftButton) return;
    // Remembered so that mouseMoveEvent can tell a click from a drag.
    pressedAt_ = event->position().toPoint();
    emit pressed(row_);
}

void MappingBox::mouseMoveEvent(QMouseEvent* event) {
    // A press that moves on drags the row's field away.
    if (!draggable_ || !(event->buttons() & Qt::LeftButton) || text().isEmpty()) return;
    // The distance is the horizontal plus the vertical movement: 6 right and 5 down counts as 11.
    // Below the platform's limit the press remains a plain click that selects the row.
    if ((event->position().toPoint() - pressedAt_).manhattanLength() < QApplication::startDragDistance())
        return;
    auto* data = new QMimeData;
    data->setData(RowMimeType, QByteArray::number(row_));
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    // Nothing is cleared after the drag. The field is removed only by the list's rowDropped
    // handler, so letting go elsewhere leaves the row as it was.
    drag->exec(Qt::MoveAction);
}

FrmImport::FrmImport(tamion::Prompter& prompter, QWidget* parent)
    : QDialog(parent), lstDstField(new FieldList(this)),
      Command3(new QPushButton(QStringLiteral("확인"), this)),
      Command1(new QPushButton(QStringLiteral("취소"), this)), lblAlarm(new QLabel(this)),
      prompter_(prompter) {
    setObjectName(QStringLiteral("frm_Import"));
    setWindowTitle(QStringLiteral("가져오기"));
    lstDstField->setObjectName(QStringLiteral("lstDstField"));
    Command3->setObjectName(QStringLiteral("Command3"));
    Command1->setObjectName(QStringLiteral("Command1"));
    lblAlarm->setObjectName(QStringLiteral("lblAlarm"));
    lblAlarm->setFrameShape(QFrame::StyledPanel);
    for (const QString& caption : {QStringLiteral("추가 ▷"), QStringLiteral("◁ 삭제")}) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QStringLiteral("cmdMap%1").arg(cmdMap.size()));
        cmdMap.append(button);
    }

    auto* rows = new QGridLayout;
    rows->addWidget(new QLabel(QStringLiteral("가져올 필드"), this), 0, 0);
    rows->addWidget(new QLabel(QStringLiteral("기본 필드"), this), 0, 2);
    for (int row = 0; row < DataFieldCount; ++row) {
        auto* source = new MappingBox(row, true, this);
        source->setObjectName(QStringLiteral("lblSrcName%1").arg(row));
        auto* target = new MappingBox(row, false, this);
        target->setObjectName(QStringLiteral("lblSrcCont%1").arg(row));
        target->setText(dataFieldNames().at(row));
        target->setStyleSheet(boxStyle(QStringLiteral("#000080"), QStringLiteral("white")));
        lblSrcName.append(source);
        lblSrcCont.append(target);
        rows->addWidget(source, row + 1, 0);
        rows->addWidget(new QLabel(QStringLiteral("→"), this), row + 1, 1);
        rows->addWidget(target, row + 1, 2);
        // Both boxes of a row carry the same row number, so a field may be dropped on either one.
        for (MappingBox* box : {source, target})
            connect(box, &MappingBox::fieldDropped, this, &FrmImport::assign);
        // Only the source box is connected, because a target box is not draggable and returns
        // before emitting pressed.
        connect(source, &MappingBox::pressed, this, &FrmImport::setCurrentRow);
    }
    // The cast holds because the constructor creates lstDstField as a FieldList. An empty field
    // name stands for a row without a field.
    static_cast<FieldList*>(lstDstField)->rowDropped = [this](int row) { assign(row, {}); };

    auto* buttons = new QVBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdMap.at(0));
    buttons->addWidget(cmdMap.at(1));
    buttons->addStretch(1);
    auto* fields = new QVBoxLayout;
    fields->addWidget(new QLabel(QStringLiteral("데이타 필드"), this));
    fields->addWidget(lstDstField, 1);
    auto* frame = new QGroupBox(QStringLiteral("가져올 필드를 추가합니다"), this);
    auto* inside = new QHBoxLayout(frame);
    inside->addLayout(fields, 1);
    inside->addLayout(buttons);
    inside->addLayout(rows);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    actions->addWidget(Command3);
    actions->addWidget(Command1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(actions);
    layout->addWidget(lblAlarm);

    connect(cmdMap.at(0), &QPushButton::clicked, this, [this] {
        const QList<QListWidgetItem*> chosen = lstDstField->selectedItems();
        if (currentRow_ >= 0 && !chosen.isEmpty()) assign(currentRow_, chosen.first()->text());
    });
    connect(lstDstField, &QListWidget::itemSelectionChanged, this, &FrmImport::refreshMapButtons);
    connect(cmdMap.at(1), &QPushButton::clicked, this, [this] {
        if (currentRow_ >= 0) assign(currentRow_, {});
    });
    // The dialog closes only after a successful read; after an error it stays open, so the mapping
    // can be changed and tried again.
    connect(Command3, &QPushButton::clicked, this, [this] {
        if (GetData()) accept();
    });
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
    // Gives the source boxes their first style and disables both mapping buttons until a row is
    // pressed.
    setCurrentRow(-1);
}

// An empty field clears the row. Row numbers outside the table are ignored, since they would index
// past the mapping and the labels.
void FrmImport::assign(int row, const QString& field) {
    if (row < 0 || row >= DataFieldCount) return;
    mapping_[row] = field;
    lblSrcName.at(row)->setText(field);
    refreshMapButtons();
}

void FrmImport::refreshMapButtons() {
    // "추가 ▷" needs a current row and a chosen field, "◁ 삭제" a current row that has a field.
    const bool hasRow = currentRow_ >= 0;
    cmdMap.at(0)->setEnabled(hasRow && !lstDstField->selectedItems().isEmpty());
    // hasRow must be tested first: with no current row, currentRow_ is -1 and can't be used as an
    // index.
    cmdMap.at(1)->setEnabled(hasRow && !mapping_[currentRow_].isEmpty());
}

void FrmImport::setCurrentRow(int row) {
    currentRow_ = row;
    // All rows are restyled, which also removes the previous highlight; -1 matches no row and
    // leaves all of them white.
    for (int i = 0; i < DataFieldCount; ++i)
        lblSrcName.at(i)->setStyleSheet(boxStyle(
            i == row ? QStringLiteral("#E0E0E0") : QStringLiteral("white"), QStringLiteral("black")));
    refreshMapButtons();
}

void FrmImport::fail(const tamion::db::DbError& error) {
    const ImportFailure failure = importFailure(error);
    prompter_.message(failure.text,
                      failure.information ? tamion::MsgIcon::Information : tamion::MsgIcon::Error,
                      ErrorTitle);
}

// Opens the file and sets table_, either to the fixed table of a kind that offers no choice or to
// the one the user picks. On false the user has already been told why, so the caller shows nothing
// more.
bool FrmImport::GetTableName() {
    try {
        file_ = ImportFile::open(path_, kind_, controlDataPassword());
    } catch (const tamion::db::DbError& error) {
        fail(error);
        return false;
    }
    if (!file_->choosesTable()) {
        table_ = file_->fixedTable();
        return true;
    }
    const QStringList tables = file_->candidateTables();
    if (tables.isEmpty()) {
        prompter_.message(QStringLiteral("불러올 테이블이 없습니다.\r\n다른 데이타 파일을 선택해주세요"),
                          tamion::MsgIcon::Error);
        return false;
    }
    // This runs before the import dialog is shown, so the selection window is given the dialog's
    // parent as its own.
    table_ = FrmSelList::SelectList(tables, true, QStringLiteral("테이블 선택"), false, parentWidget());
    // No selection is reported as a database error, so it takes the same route through
    // importFailure as a failed open.
    if (table_.isEmpty()) {
        fail(tamion::db::DbError(tamion::db::jet::CannotFindObject,
                                 QStringLiteral("테이블을 선택하지 않았습니다.")));
        return false;
    }
    return true;
}

bool FrmImport::GetData() {
    lblAlarm->setText(QStringLiteral("데이타를 가져오고 있습니다. 잠시 기다려 주시기 바랍니다."));
    // Paints the waiting message before the long read begins. User input is excluded, so the
    // buttons can't start a second read or close the dialog meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    try {
        records_ = file_->read(table_, mapping_, [this](int done, int total) {
            // Progress is shown at every hundredth record and at the last: for 250 records at 100,
            // 200 and 250.
            if (done % 100 != 0 && done != total) return;
            lblAlarm->setText(QStringLiteral("  %1중 %2개를 가져옴").arg(total).arg(done));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const tamion::db::DbError& error) {
        // When read throws, records_ has not been assigned and could still hold older records.
        records_.clear();
        fail(error);
        return false;
    }
    lblAlarm->setText(QStringLiteral("%1개의 자료를 가져왔습니다.").arg(records_.size()));
    return true;
}

// Returns the number of records read. The result is 0 for an unknown file type, a failed open, no
// chosen table, a cancelled dialog or a table without records.
int FrmImport::MapField(const QString& vFilePath, int vFileType) {
    // The range is checked before the number is turned into an ImportKind.
    if (vFileType < 0 || vFileType >= ImportKindCount) return 0;
    path_ = vFilePath;
    kind_ = ImportKind(vFileType);
    records_.clear();
    lblAlarm->setText(vFilePath);
    if (!GetTableName()) return 0;
    // The control's own list file has a known layout, so it is read without showing the dialog.
    if (kind_ == ImportKind::ControlFile) {
        mapping_ = controlFileMapping();
        return GetData() ? int(records_.size()) : 0;
    }
    const QStringList fields = file_->fieldNames(table_);
    lstDstField->clear();
    lstDstField->addItems(fields);
    const FieldMapping matching = matchingNames(fields);
    // Every row is assigned, including those without a matching name, so nothing is left of a
    // mapping from an earlier call.
    for (int row = 0; row < DataFieldCount; ++row)
        assign(row, matching[row]);
    setCurrentRow(-1);
    lblAlarm->clear();
    // Accepted implies that GetData has succeeded, so the count below is that of a completed read.
    if (exec() != QDialog::Accepted) records_.clear();
    return int(records_.size());
}

} // namespace kestal
