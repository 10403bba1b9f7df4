/*
 * Keeps the design's stored link members in step with the database and recordset that are really
 * open. wlOpenList and openCreatedList both go through wlOpenDataSource, which works out the
 * connection and table, opens the records, makes them live with attach and only then updates the
 * stored members. A failure there ends in detach with DataUsed off. Windows follow through
 * signals: currentRecordChanged when the recordset is replaced or dropped, listOpened or
 * listClosed for the list as a whole, and dataStateChanged at the end of each command.
 */
#include "lists/ListLink.h"

#include "lists/ListFile.h"
#include "lists/OpenFailure.h"
#include "lists/SourceKinds.h"
#include "lists/SourceOpening.h"
#include "sources/AveryNames.h"

#include <QFileInfo>

namespace drenvik {

using namespace tamion;
using namespace tamion::db;

namespace {

// The other slots stay empty strings, which fieldNames later filters out.
QStringList emptyAveryNames() {
    QStringList names(sources::AveryNameSlots);
    names[0] = FieldPrintSelect;
    return names;
}

} // namespace

// An empty recordset is left alone, as it has no record to move to.
void moveToFirstRecord(AbstractRecordset& recordset, qint16 kind) {
    if (recordset.recordCount() == 0) return;
    recordset.moveFirst();
    if (kind != dbListFile) return;
    try {
        // A search that finds nothing, or that the engine rejects with an error, falls back to the
        // first record, so opening does not fail over the print mark.
        if (!recordset.findFirst(QStringLiteral("[인쇄선택] = TRUE"))) recordset.moveFirst();
    } catch (const DbError&) {
        recordset.moveFirst();
    }
}

ListLink::ListLink(DataLink& link, Prompter& prompter, ListChooser& chooser, QObject* parent)
    : QObject(parent), link_(link), prompter_(prompter), chooser_(chooser), averyNames_(emptyAveryNames()) {}

// Members are destroyed in reverse order of declaration, so recordset_ goes before database_, the
// same order that detach follows.
ListLink::~ListLink() = default;

void ListLink::attach(LinkRecords records) {
    // The old recordset has to go before its database is released by the assignment below.
    recordset_.reset();
    database_ = std::move(records.database);
    recordset_ = std::move(records.recordset);
    opener_ = std::move(records.open);
    emit currentRecordChanged();
}

void ListLink::adoptRecordset(std::unique_ptr<AbstractRecordset> recordset) {
    if (!recordset_) return; // unlinked meanwhile: there is no table to follow
    recordset_ = std::move(recordset);
    emit currentRecordChanged();
}

void ListLink::detach() {
    recordset_.reset();
    // The opener goes as well, so openRecordset returns null from here on.
    opener_ = nullptr;
    database_.reset();
    emit currentRecordChanged();
}

std::unique_ptr<AbstractRecordset> ListLink::openRecordset(const QString& condition,
                                                           const QString& order) const {
    if (!link_.DataUsed || !opener_) return nullptr;
    return opener_(condition, order);
}

// On cancel, or for a filter position without a kind, the path is empty and `kind` keeps the
// caller's value.
QString ListLink::wlAskListFile(qint16& kind) {
    FileRequest request;
    request.title = QStringLiteral("목록 파일 열기");
    request.folder = listDataFolder(appFolder_);
    request.filter = openListFilter();
    request.defaultSuffix = QStringLiteral("mdb");
    request.filterIndex = 1;
    const std::optional<FileAnswer> answer = prompter_.openFile(request);
    if (!answer || answer->path.isEmpty()) return {};
    // The dialog counts filters from 1 and kindOfFilterPosition from 0, so the first filter, 1, is
    // looked up as 0.
    const qint16 chosen = kindOfFilterPosition(answer->filterIndex - 1);
    if (chosen < 0) return {};
    kind = chosen;
    return answer->path;
}

// Asks for whatever the kind needs, opens the source and replaces the live link. The stored path,
// table and connection are written only after the records are open, so a failure changes none of
// them and just turns DataUsed off.
bool ListLink::wlOpenDataSource(const QString& path, qint16 kind, const TextFormat& textFormat) {
    QString connect = kindConnectString(kind);
    if (kind == dbText) connect = textConnectString(textFormat);
    if (kind == dbOdbc) connect += chooser_.chooseDataSource();
    // The result is not checked: missing column names bring up a message, but the data file is
    // still opened.
    if (kind == dbAvery) wlReadAveryNames(path);

    const auto fail = [this] {
        detach();
        link_.DataUsed = false;
        return false;
    };
    try {
        QString databasePath = path;
        QString table;
        switch (kindTableStyle(kind)) {
        // The folder acts as the database and the file as its table: /lists/a.csv gives the
        // database /lists and the table a.csv.
        case TableStyle::FileIsTable: {
            const QFileInfo file(path);
            databasePath = file.absolutePath();
            table = file.fileName();
            break;
        }
        case TableStyle::Fixed:
            table = ListTableName;
            break;
        case TableStyle::Several:
            break;
        }
        auto source =
            LinkSource::open(kind, databasePath, table, engineConnectString(kind, connect), passwordAsker(),
                             keepFileLock_);
        // Still empty when the source may hold several tables, so the user picks one. Having no
        // tables and choosing none are reported differently, but both leave the design unlinked.
        if (table.isEmpty()) {
            const QStringList tables = source->tableNames();
            if (tables.isEmpty()) {
                prompter_.message(QStringLiteral("테이블이 없습니다.\n\n읽어오기를 중단합니다."),
                                  MsgIcon::Error);
                return fail();
            }
            table = chooser_.chooseTable(tables);
            if (table.isEmpty()) {
                prompter_.message(QStringLiteral("선택한 테이블이 없거나, 테이블을 선택하지 않았습니다."),
                                  MsgIcon::Error, QStringLiteral("파일열기"));
                return fail();
            }
        }
        LinkRecords records = source->openRecords(table, {}, loadProgress_);
        // Positioned before attach, because attach announces the current record and listeners
        // should find the right one.
        moveToFirstRecord(*records.recordset, kind);
        attach(std::move(records));
        link_.DataDBPath = databasePath;
        link_.DataTblName = table;
    } catch (const DbError& error) {
        reportOpenFailure(prompter_, error.number(), error.description());
        return fail();
    }
    link_.DBType = kind;
    // The engine's form of the connection string was used for opening; the design keeps the form
    // meant for storing.
    link_.DBConnectStr = storedConnectString(kind, connect);
    // The former list's filter does not carry over to the new one.
    link_.DataFilter.clear();
    link_.DataUsed = true;
    emit printRangeReset();
    return true;
}

void ListLink::wlOpenList(const QString& path, qint16 kind, const QStringList& usedFieldNames) {
    QString source = path;
    bool chosenInDialog = false;
    // An ODBC source has no file path, so the path is cleared and the kind alone lets it pass the
    // check further down.
    if (path == u"ODBC") {
        kind = dbOdbc;
        source.clear();
    } else if (path.isEmpty()) {
        source = wlAskListFile(kind);
        chosenInDialog = true;
    }
    std::optional<TextFormat> textFormat;
    if (!source.isEmpty() && kind == dbText) {
        textFormat = chooser_.chooseTextFormat();
        if (!textFormat) source.clear(); // cancelled: the link stays as it was
    }
    if (!source.isEmpty() || kind == dbOdbc) {
        // Remembered now, because wlOpenDataSource overwrites DataUsed.
        const bool wasLinked = link_.DataUsed;
        link_.DataUsed = wlOpenDataSource(source, kind, textFormat.value_or(TextFormat{}));
        if (link_.DataUsed) {
            emit listOpened();
            if (wasLinked && chosenInDialog) {
                for (const QString& name : usedFieldNames) {
                    // Avery columns are looked up by their names from the .axd file, other kinds
                    // by the recordset's fields. Each missing field gets its own message, and the
                    // new list stays linked.
                    const bool found = kind == dbAvery ? averyNames_.contains(name, Qt::CaseInsensitive)
                                                       : recordset_->fieldIndex(name) >= 0;
                    if (!found)
                        prompter_.message(QStringLiteral(" '") + name +
                                              QStringLiteral("' 필드가 새로운 목록에는 존재하지 않습니다.\n"
                                                             "출력시에 존재하지 않는 필드는 출력시에 데이타 "
                                                             "없음이라고 표시 됩니다."),
                                          MsgIcon::None, QStringLiteral("목록 파일 오류"));
                }
            }
        }
    }
    // Runs after a cancel or failure too, so the windows show whatever state the link ended in.
    wlRefreshDataState();
}

bool ListLink::openCreatedList(const QString& path) {
    link_.DataUsed = wlOpenDataSource(path, dbListFile);
    if (link_.DataUsed) emit listOpened();
    wlRefreshDataState();
    return link_.DataUsed;
}

// The stored members are cleared before detach, so whoever reacts to currentRecordChanged already
// finds the design unlinked.
void ListLink::wlCloseList() {
    link_.DataDBPath.clear();
    link_.DBConnectStr.clear();
    link_.DataTblName.clear();
    link_.DataFilter.clear();
    link_.DBType = dbListFile;
    link_.DataUsed = false;
    detach();
    emit listClosed();
    wlRefreshDataState();
}

QStringList ListLink::fieldNames(bool allTypes) const {
    if (!link_.DataUsed || !recordset_) return {};
    if (link_.DBType == dbAvery) { // slots without a name (fewer columns, no .axd) offer nothing to pick
        // Slot 0 is the print selection and not a column of the file, so it is skipped.
        QStringList names = averyNames_.mid(1);
        names.removeAll(QString());
        return names;
    }
    QStringList names;
    for (const FieldDef& field : recordset_->fields()) {
        if (link_.DBType == dbListFile && isSystemField(field.name)) continue;
        // A list file's print selection is already gone by the test above; this one drops the
        // other fields of these types unless all are wanted.
        if (!allTypes && (field.type == FieldType::Memo || field.type == FieldType::LongBinary ||
                          field.type == FieldType::Boolean))
            continue;
        names << field.name;
    }
    return names;
}

bool ListLink::wlReadAveryNames(const QString& avdPath) {
    try {
        const std::optional<QStringList> names = sources::readAveryNames(avdPath);
        if (!names) {
            prompter_.message(QStringLiteral("에버리 데이타 필드 이름 파일을 찾을 수 없습니다."),
                              MsgIcon::Warning);
            return false;
        }
        // Replaced only on success, so after a failure the names from before remain.
        averyNames_ = *names;
        return true;
    } catch (const DbError& error) {
        prompter_.message(error.description(), MsgIcon::None);
        return false;
    }
}

bool ListLink::isReadOnly() const {
    // Either side can block changes: the database as a whole, or just this recordset. A server's
    // list has no database here, so its recordset alone decides; with nothing open the answer is
    // false.
    return (database_ && database_->readOnly()) || (recordset_ && !recordset_->updatable());
}

bool ListLink::ensureWritable() {
    if (!isReadOnly()) return true;
    prompter_.message(link_.DBType == dbOdbc ? NoPrimaryKeyMessage : ReadOnlyListMessage,
                      MsgIcon::Information);
    return false;
}

} // namespace drenvik
