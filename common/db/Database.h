#pragma once

// The embedded database engine layer: Jet/DAO semantics on SQLCipher's SQLite.
// Every file the programs call a database (.ald, .adb, .kdb, WL.MDB, ZIP.MDB) is an SQLite file
// holding exactly the tables, columns, declared types, sizes, defaults and indexes the programs define.
// Errors are thrown as DbError carrying Jet's error numbers so callers map them to their messages.

#include "db/CompleteFile.h"
#include "db/DbError.h"
#include "db/Schema.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

struct sqlite3;

namespace tamion::db {

class Recordset;

struct OpenOptions {
    bool readOnly = false;
    bool exclusive = false; // holds the file's lock until closed: other opens fail with 3051
    // Keeps the lock of its first read until closed, so later statements neither lock the file again nor look
    // for a journal: for a connection that lives only while one task reads, or a file no other program uses.
    // Other readers go on meanwhile; writers wait until it is closed.
    bool keepLock = false;
};

class Database {
public:
    // Creates a new file. `locale` is the Jet locale string (";LANGID=0x0412;CP=949;COUNTRY=0"), kept in the
    // file; a non-empty `key` encrypts the file, and so does a ";pwd=key" part of `locale` (Jet's own form;
    // it is not kept as part of the locale). Throws 3204 when the file exists, 3044 when its folder does not.
    static std::unique_ptr<Database> create(const QString& path, const QString& locale,
                                            const QString& key = {});
    // Creates a file that only this program uses and that is thrown away when writing it fails (a temporary
    // copy of a list): its journal is kept in memory, nothing waits for the disk, and it keeps its lock.
    static std::unique_ptr<Database> createScratch(const QString& path, const QString& locale);
    // A new database held in memory only, gone when closed: for data that is written, read and dropped
    // within one process.
    static std::unique_ptr<Database> createInMemory(const QString& locale);
    // Opens an existing file. `connect` may carry ";PWD=key" (Jet's connect-string form); a plain file opens
    // whatever key is given. A wrong or missing key throws 3031; a missing file 3024; a folder or a file
    // locked by an exclusive open 3051; a Jet (.mdb) file 3274 (read those through the foreign reader); a
    // file that is no database 3343; a driver name before the first ";" ("dBASE IV;") 3170.
    static std::unique_ptr<Database> open(const QString& path, const QString& connect = {},
                                          OpenOptions options = {});
    // Creates a new file complete or not at all (CompleteFile.h): `fill` writes it under a partial name, and
    // only once it is written and closed does it take the name `path`. A file already at `path` is refused
    // (3204) unless `existing` replaces it. Throws as create does and whatever `fill` throws (a fill abandons
    // the file by throwing); the partial file is removed.
    using Existing = ExistingFile;
    static void createComplete(const QString& path, const QString& locale,
                               const std::function<void(Database&)>& fill, const QString& key = {},
                               Existing existing = Existing::Refuse);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    QString path() const;
    QString locale() const;
    bool readOnly() const;

    // Tables: user tables only unless `withSystem`.
    QStringList tableNames(bool withSystem = false) const;
    bool hasTable(const QString& name) const;     // case-insensitive, as Jet names are
    TableDef tableDef(const QString& name) const; // throws 3265 (or 3078) when missing
    void createTable(const TableDef& table);
    void dropTable(const QString& name);
    void addField(const QString& table, const FieldDef& field);
    void deleteField(const QString& table, const QString& field);
    void createIndex(const QString& table, const IndexDef& index);

    // Runs one action statement in Jet's dialect (INSERT, UPDATE, DELETE * FROM, CREATE/DROP ...).
    // Returns the number of records affected. `params` bind to "?" placeholders in order.
    int execute(const QString& jetSql, const QVariantList& params = {});

    // A dynaset over one SELECT in Jet's dialect. "SELECT * | columns FROM table [WHERE ...] [ORDER BY ...]"
    // keeps the rows' identities and is updatable; rows tied in the order (or unordered) keep the stored
    // order. Any other SELECT (sums, joins, DISTINCT) is read once and is not updatable. Literals are bound,
    // never spliced; still, text that a user wrote belongs in openFiltered.
    std::unique_ptr<Recordset> openRecordset(const QString& jetSql, const QVariantList& params = {});
    // A dynaset "SELECT * FROM [table] WHERE condition ORDER BY orderBy" where `condition` and `orderBy` are
    // text that a user may have written: they are parsed into clauses (values bound, names checked against
    // the table) and never spliced. Empty strings mean none. A condition outside the grammar throws 3075, an
    // unknown field 3070, a missing table 3078.
    std::unique_ptr<Recordset> openFiltered(const QString& table, const QString& condition,
                                            const QString& orderBy = {});
    // A table-type recordset: rows in stored order, Seek after setIndex. Throws 3011 when the table is
    // missing. With `index` that index is current from the start, as after setIndex, and the stored order
    // is never read: the way to open a large table for seeking (3015 when the table has no such index).
    std::unique_ptr<Recordset> openTable(const QString& table, const QString& index = {});

    // Transactions nest (inner levels are savepoints). commit/rollback without one throws 3034.
    void beginTransaction();
    void commit();
    void rollback();

    // The engine's quick check of the whole file (pages, records, index shapes): false when it finds damage
    // or cannot finish reading, or the file is shorter than its header says. Not within a write of this
    // database, whose new pages may not be in the file yet.
    bool passesQuickCheck() const;

    sqlite3* handle() const;

private:
    struct Impl;
    explicit Database(std::unique_ptr<Impl> impl);
    static std::unique_ptr<Database> createFile(const QString& path, const QString& localeAndPassword,
                                                const QString& key, bool scratch);
    // Makes the properties table and the locale on a new, open handle; the connection closes the handle.
    static std::unique_ptr<Database> createOn(sqlite3* handle, const QString& path, const QString& locale);
    std::unique_ptr<Impl> d;
    friend class Recordset;
};

// Makes a save all-or-nothing: rolls back unless commit() was called.
class Transaction {
public:
    explicit Transaction(Database& db) : db_(db) { db_.beginTransaction(); }
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database& db_;
    bool done_ = false;
};

// Holds one read of the file while a walk reads many records one by one, so the file is not locked and
// checked again for each record. It ends by committing, so whatever was written through the database
// meanwhile stands. Without a database, or when the hold cannot begin, the records are read one by one.
class ReadHold {
public:
    explicit ReadHold(Database* db);
    ~ReadHold();
    ReadHold(const ReadHold&) = delete;
    ReadHold& operator=(const ReadHold&) = delete;

private:
    Database* db_ = nullptr;
};

} // namespace tamion::db
