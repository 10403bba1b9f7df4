#pragma once

// The live link of the open design: the list database and recordset whose current record feeds field codes,
// and the commands that open, replace and close it. The link's stored members live in the design (DataLink);
// this object keeps them in step with what is open.

#include "db/AbstractRecordset.h"
#include "db/Database.h"
#include "document/Model.h"
#include "lists/ListChooser.h"
#include "lists/SourceOpening.h"
#include "prompt/Prompter.h"

#include <QObject>
#include <QStringList>
#include <memory>

namespace drenvik {

class ListLink : public QObject {
    Q_OBJECT
public:
    ListLink(DataLink& link, tamion::Prompter& prompter, ListChooser& chooser, QObject* parent = nullptr);
    ~ListLink() override;

    DataLink& link() { return link_; }
    const DataLink& link() const { return link_; }
    tamion::Prompter& prompter() { return prompter_; }
    // ListDatabase and ListRecordset; null while unlinked. A server's records (ODBC) have no engine database.
    tamion::db::Database* ListDatabase() const { return database_.get(); }
    tamion::db::AbstractRecordset* ListRecordset() const { return recordset_.get(); }
    // Another recordset over the link's table, selected by `condition` and ordered by `order` (a user's text:
    // parsed, never spliced; on a server, run there), as the list manager and record selection open them;
    // null while unlinked. Failures throw tamion::db::DbError (3075 outside the grammar, 3070 unknown field).
    std::unique_ptr<tamion::db::AbstractRecordset> openRecordset(const QString& condition,
                                                                 const QString& order = {}) const;
    // AveryNames: slot 0 "인쇄선택", slots 1 to 15 the names of an Avery data file's columns.
    const QStringList& AveryNames() const { return averyNames_; }

    // The program folder; the open-list dialog starts in its DATA folder.
    void setAppFolder(const QString& folder) { appFolder_ = folder; }
    const QString& appFolder() const { return appFolder_; }
    // Where reading a foreign list into the engine reports its progress (a window keeps itself responsive and
    // may cancel there).
    void setLoadProgress(LoadProgress progress) { loadProgress_ = std::move(progress); }
    const LoadProgress& loadProgress() const { return loadProgress_; }
    // A run that only reads its list and then ends (the batch printer) keeps a list file locked for reading
    // from its first read until it is closed, instead of locking it again for each statement. Windows leave
    // it off, so that other programs can change the list while it is open.
    void setKeepFileLock(bool keep) { keepFileLock_ = keep; }
    bool keepFileLock() const { return keepFileLock_; }
    // What opening a source asks beyond messages: tables, delimiters, ODBC data sources and passwords.
    ListChooser& chooser() { return chooser_; }
    PasswordAsker passwordAsker() {
        return [this](const QString& source) { return chooser_.askPassword(source); };
    }

    // The command "목록 열기(&O)...": an empty path asks with the file dialog (the kind is then the chosen
    // filter), "ODBC" opens an ODBC source, any other path opens that file as `kind`. `usedFieldNames` are
    // the design's field codes, checked against a list chosen in the dialog when the design was linked.
    void wlOpenList(const QString& path, qint16 kind, const QStringList& usedFieldNames);
    // Opens a source (a text file with the delimiter chosen) and makes it the link; true on success. Every
    // failure is reported and leaves the design unlinked.
    bool wlOpenDataSource(const QString& path, qint16 kind, const TextFormat& textFormat = {});
    // The open-list dialog: the chosen path (empty when cancelled) and, in `kind`, the chosen filter's kind.
    QString wlAskListFile(qint16& kind);
    // Links a list file just made (wlNewList): it opens as the list of the design and the list manager
    // follows; false (after a message) when it does not open.
    bool openCreatedList(const QString& path);
    // The command "목록 닫기(&C)".
    void wlCloseList();
    // The field names wlFieldList offers: empty while unlinked; Avery data files their AveryNames after slot
    // 0 that name something; list files leave out their system fields and, unless `allTypes`, memo, OLE
    // object and yes/no fields are left out.
    QStringList fieldNames(bool allTypes) const;
    // Fills AveryNames from the .axd file beside an .avd file; false (after a message) when it cannot.
    bool wlReadAveryNames(const QString& avdPath);

    // Foreign sources open read-only, and so do server tables without a primary key: the list cannot be
    // changed. ensureWritable says so (and why, for a server table) and returns false.
    bool isReadOnly() const;
    bool ensureWritable();

    // Makes an opened database and its recordset (already on the record that should be current) the live
    // link, or closes the live link (detach). The link's stored members are the caller's.
    void attach(LinkRecords records);
    void detach();
    // The list manager hands its own recordset (over the same table, in the order and selection the user last
    // saw) to the link when it closes; it becomes ListRecordset on its current record.
    void adoptRecordset(std::unique_ptr<tamion::db::AbstractRecordset> recordset);

    // wlRefreshDataState: tells the windows that follow the link to show its state again.
    void wlRefreshDataState() { emit dataStateChanged(); }

signals:
    void dataStateChanged();
    // A list was opened: the print dialog's record range goes back to off, from 0, to 0.
    void printRangeReset();
    // A new list was opened through wlOpenList: the list manager window reopens on it.
    void listOpened();
    // The command "목록 닫기(&C)" closed the list.
    void listClosed();
    // Another record became current, or none (a recordset attached or detached).
    void currentRecordChanged();

private:
    DataLink& link_;
    tamion::Prompter& prompter_;
    ListChooser& chooser_;
    QString appFolder_;
    LoadProgress loadProgress_;
    bool keepFileLock_ = false;
    std::shared_ptr<tamion::db::Database> database_; // shared with a snapshot that keeps its file
    std::unique_ptr<tamion::db::AbstractRecordset> recordset_;
    RecordsetOpener opener_;
    QStringList averyNames_;
};

// The current record after opening: for list files the first record marked for printing (인쇄선택 = TRUE), or
// the first record when none is; for every other kind the first record.
void moveToFirstRecord(tamion::db::AbstractRecordset& recordset, qint16 kind);

inline const QString ReadOnlyListMessage =
    QStringLiteral("이 목록은 읽기 전용으로 열려 있어서 고칠 수 없습니다.");
inline const QString NoPrimaryKeyMessage = QStringLiteral(
    "이 테이블에는 기본 키가 없어서 읽기 전용으로 열려 있습니다. 서버의 자료를 고칠 수 없습니다.");

} // namespace drenvik
