// Databases and table definitions: creating, reopening, declared types, attributes, indexes, field changes.

#include "db/Database.h"
#include "db/Recordset.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>

using namespace tamion::db;

namespace {

// Tests compare the stored locale with this whole string, so it has to come back character for
// character, leading semicolon included.
const QString KoreanLocale = QStringLiteral(";LANGID=0x0412;CP=949;COUNTRY=0");

// Reads the column types as SQLite's own schema holds them, through the raw handle and past
// tableDef(), so that a test sees the words written in the file and not this layer's reading of
// them.
QStringList declaredTypes(Database& db, const QString& table) {
    QStringList types;
    sqlite3_stmt* statement = nullptr;
    const QByteArray sql = QStringLiteral("PRAGMA table_info(\"%1\")").arg(table).toUtf8();
    sqlite3_prepare_v2(db.handle(), sql.constData(), -1, &statement, nullptr);
    // Column 2 of table_info is the declared type. If preparing failed, the statement is still
    // null, the step reports misuse and the list stays empty, so the caller's comparison fails.
    while (sqlite3_step(statement) == SQLITE_ROW)
        types << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 2)));
    // Must come before the database closes, because SQLite does not fully close a connection that
    // has open statements. A null statement is accepted.
    sqlite3_finalize(statement);
    return types;
}

// The design file's setting table: every field type and attribute Jet offers.
TableDef everyKind() {
    TableDef table{QStringLiteral("Everything"), {}, {}};
    // Returns a reference to the field just appended, so an attribute can be set in the same
    // statement. The next append may move the list's storage, so the reference must not be kept.
    auto add = [&](const char* name, FieldType type, int size = 0) -> FieldDef& {
        table.fields << FieldDef{QString::fromUtf8(name), type, size};
        return table.fields.last();
    };
    // The order of the fields is part of the fixture: declared types are compared by position, and
    // the read-back test picks fields by index.
    add("일련번호", FieldType::Long).autoIncrement = true;
    add("방향", FieldType::Boolean).defaultValue = true;
    add("형식", FieldType::Integer).defaultValue = 3;
    add("번호", FieldType::Long).required = true;
    add("PageWidth", FieldType::Single);
    add("Ratio", FieldType::Double);
    add("Made", FieldType::Date);
    add("이름", FieldType::Text, 50).allowZeroLength = true;
    // A text with no size and without allowZeroLength, the counterpart of the field above; its
    // column is expected as TEXT(255).
    add("Strict", FieldType::Text);
    add("BGPic", FieldType::LongBinary);
    add("Cont", FieldType::Memo).allowZeroLength = true;
    add("Small", FieldType::Byte);
    add("Price", FieldType::Currency);
    // The last two flags are primary and unique. Together the three indexes cover a primary key, a
    // plain index over two fields in a given order, and a unique index that is not the primary
    // key.
    table.indexes << IndexDef{QStringLiteral("일련번호"), {QStringLiteral("일련번호")}, true, true}
                  << IndexDef{QStringLiteral("NameNumber"),
                              {QStringLiteral("이름"), QStringLiteral("번호")},
                              false,
                              false}
                  << IndexDef{QStringLiteral("Numbers"), {QStringLiteral("번호")}, false, true};
    return table;
}

} // namespace

// Qt Test calls the private slots one by one; a slot ending in _data supplies the rows for the
// slot of the same name without it. What the tests share is the directory in dir_, which init()
// replaces before each test and each row.
class TestDbSchema : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // The assignment deletes the previous directory with its files, so a file name can be used
        // again, as "defs.adb" is for each row of the field definitions test.
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
    }

    void createAndReopenKeepsLocaleAndTables() {
        const QString path = dir_->filePath(QStringLiteral("list.adb"));
        // The returned pointer is a temporary that dies at the end of this statement and closes
        // the file, so what follows is read from disk and not from a live object.
        Database::create(path, KoreanLocale)->createTable(everyKind());
        // This connection string names no locale, so the one compared next has to come from the
        // file.
        auto db = Database::open(path, QStringLiteral(";"));
        QCOMPARE(db->locale(), KoreanLocale);
        QCOMPARE(db->tableNames(), QStringList{QStringLiteral("Everything")});
        // System tables are listed on request; the plain call above leaves them out.
        QVERIFY(db->tableNames(true).contains(QStringLiteral("MSysProperties")));
        // Tables are found without regard to case, while the list keeps the spelling given at
        // creation.
        QVERIFY(db->hasTable(QStringLiteral("EVERYTHING")));
        QVERIFY(!db->hasTable(QStringLiteral("Nothing")));
    }

    // A database in memory is a whole one of the engine: properties, tables, records; it leaves no file and
    // shares nothing with another.
    void databaseInMemoryHoldsTablesAndLeavesNoFile() {
        // Joined into one string, the listing can be compared as a whole at the end. It covers the
        // working directory because a database name mistaken for a relative path would create its
        // file there.
        const QString before = QDir::current().entryList(QDir::AllEntries | QDir::Hidden).join(u'|');
        auto one = Database::createInMemory(KoreanLocale);
        auto other = Database::createInMemory(KoreanLocale);
        QCOMPARE(one->locale(), KoreanLocale);
        QVERIFY(!one->readOnly());
        one->createTable(everyKind());
        const auto records = one->openTable(QStringLiteral("Everything"));
        records->addNew();
        // This field is required, so the record needs a value for it. 형식 is left unset, and the 3
        // read below has to come from its default.
        records->setValue(QStringLiteral("번호"), 7);
        records->setValue(QStringLiteral("이름"), QStringLiteral("김철수"));
        records->update();
        const auto read = one->openRecordset(QStringLiteral("SELECT * FROM Everything WHERE 번호 = 7"));
        QCOMPARE(read->value(QStringLiteral("이름")).toString(), QStringLiteral("김철수"));
        QCOMPARE(read->value(QStringLiteral("형식")).toInt(), 3);
        QCOMPARE(one->tableDef(QStringLiteral("Everything")).fields.size(), everyKind().fields.size());
        // The second database was opened before the table was made, so a shared store would show
        // the table here.
        QCOMPARE(other->tableNames(), QStringList{});
        QCOMPARE(QDir::current().entryList(QDir::AllEntries | QDir::Hidden).join(u'|'), before);
    }

    void fieldDefinitionsReadBackAfterReopening_data() {
        QTest::addColumn<int>("index");
        // A row carries just the position of a field; the test builds the same definition again
        // and looks up there what is expected.
        const TableDef table = everyKind();
        for (int i = 0; i < table.fields.size(); ++i)
            QTest::newRow(qPrintable(table.fields.at(i).name)) << i;
    }
    void fieldDefinitionsReadBackAfterReopening() {
        QFETCH(int, index);
        const QString path = dir_->filePath(QStringLiteral("defs.adb"));
        Database::create(path, KoreanLocale)->createTable(everyKind());
        const FieldDef expected = everyKind().fields.at(index);
        // The field is copied out before the temporary database and definition go away at the end
        // of the statement.
        const FieldDef actual = Database::open(path)->tableDef(QStringLiteral("everything")).fields.at(index);
        QCOMPARE(actual.name, expected.name);
        QCOMPARE(int(actual.type), int(expected.type));
        // The definition leaves the size at 0 for all fields but one, so the expected size is
        // computed from the type instead of being taken from it directly.
        QCOMPARE(actual.size,
                 expected.type == FieldType::Text ? textSize(expected) : fixedSize(expected.type));
        QCOMPARE(actual.autoIncrement, expected.autoIncrement);
        QCOMPARE(actual.required, expected.required);
        // Only these two types hold strings that could be empty; for the others the value read
        // back is left open.
        if (expected.type == FieldType::Text || expected.type == FieldType::Memo)
            QCOMPARE(actual.allowZeroLength, expected.allowZeroLength);
        QCOMPARE(actual.defaultValue, expected.defaultValue);
    }

    void columnsAreDeclaredWithJetTypeNames() {
        auto db = Database::create(dir_->filePath(QStringLiteral("types.adb")), KoreanLocale);
        db->createTable(everyKind());
        // The automatic Long is declared INTEGER and the plain one LONG, because SQLite makes a
        // primary key an alias of the row id only under the exact word INTEGER.
        QCOMPARE(declaredTypes(*db, QStringLiteral("Everything")),
                 (QStringList{"INTEGER", "BIT", "SHORT", "LONG", "SINGLE", "DOUBLE", "DATETIME", "TEXT(50)",
                              "TEXT(255)", "LONGBINARY", "LONGTEXT", "BYTE", "CURRENCY"}));
    }

    void indexesReadBack() {
        const QString path = dir_->filePath(QStringLiteral("indexes.adb"));
        Database::create(path, KoreanLocale)->createTable(everyKind());
        const TableDef def = Database::open(path)->tableDef(QStringLiteral("Everything"));
        QCOMPARE(def.indexes.size(), 3);
        // The primary key is expected first; the other two are looked up by name, which leaves
        // their order open.
        const IndexDef& primary = def.indexes.at(0);
        QCOMPARE(primary.name, QStringLiteral("일련번호"));
        QVERIFY(primary.primary && primary.unique);
        QCOMPARE(primary.fields, QStringList{QStringLiteral("일련번호")});
        // Returns a copy of the index. The name has to exist, because the result of the search is
        // dereferenced directly.
        const auto byName = [&](const QString& name) {
            return *std::find_if(def.indexes.begin(), def.indexes.end(),
                                 [&](const IndexDef& i) { return i.name == name; });
        };
        QCOMPARE(byName(QStringLiteral("NameNumber")).fields, (QStringList{"이름", "번호"}));
        QVERIFY(!byName(QStringLiteral("NameNumber")).unique);
        QVERIFY(byName(QStringLiteral("Numbers")).unique);
        QVERIFY(!byName(QStringLiteral("Numbers")).primary);
    }

    // SQLite wants index names unique across the whole database, while here two tables each own an
    // index called Code. The layer has to keep them apart and still report the plain name.
    void sameIndexNameOnTwoTables() {
        auto db = Database::create(dir_->filePath(QStringLiteral("twins.adb")), KoreanLocale);
        for (const char* name : {"A", "B"}) {
            db->createTable({QString::fromLatin1(name),
                             {{QStringLiteral("Code"), FieldType::Text, 10}},
                             {{QStringLiteral("Code"), {QStringLiteral("Code")}, false, true}}});
        }
        // value(0) gives an empty definition when there is no index, so a missing one shows as a
        // failed comparison instead of an access out of range.
        QCOMPARE(db->tableDef(QStringLiteral("B")).indexes.value(0).name, QStringLiteral("Code"));
        auto table = db->openTable(QStringLiteral("B"));
        table->setIndex(QStringLiteral("code"));
        QCOMPARE(table->index(), QStringLiteral("Code"));
    }

    void addAndDeleteFieldKeepRowsAndCounter() {
        const QString path = dir_->filePath(QStringLiteral("fields.adb"));
        auto db = Database::create(path, KoreanLocale);
        db->createTable({QStringLiteral("DATA1"),
                         {{QStringLiteral("일련번호"), FieldType::Long, 0, true},
                          {QStringLiteral("성명"), FieldType::Text, 255, false, true},
                          {QStringLiteral("주소"), FieldType::Text, 255, false, true}},
                         {{QStringLiteral("일련번호"), {QStringLiteral("일련번호")}, true, true}}});
        for (const char* name : {"김철수", "이영희", "박민수"})
            db->execute(QStringLiteral("INSERT INTO DATA1 (성명, 주소) VALUES (?, '서울')"),
                        {QString::fromUtf8(name)});
        // The rows were numbered 1, 2 and 3, and this removes the highest. With 2 as the largest
        // number left, a counter derived from the rows would hand out 3 again.
        db->execute(QStringLiteral("DELETE * FROM DATA1 WHERE 성명 = '박민수'"));

        // The new field is appended in fourth place and moves up to index 2 once 주소 is gone.
        db->addField(QStringLiteral("DATA1"), {QStringLiteral("인쇄매수"), FieldType::Integer});
        db->deleteField(QStringLiteral("data1"), QStringLiteral("주소"));
        // Closing first means that the checks below read the stored file, so a change kept just in
        // memory would be noticed.
        db.reset();

        db = Database::open(path);
        const TableDef def = db->tableDef(QStringLiteral("DATA1"));
        QCOMPARE(def.fields.size(), 3);
        QCOMPARE(def.fields.at(2).name, QStringLiteral("인쇄매수"));
        QCOMPARE(int(def.fields.at(2).type), int(FieldType::Integer));
        QVERIFY(def.fields.at(0).autoIncrement);
        QCOMPARE(def.indexes.value(0).name, QStringLiteral("일련번호"));
        auto rs = db->openRecordset(QStringLiteral("SELECT * FROM [DATA1] ORDER BY [일련번호]"));
        QCOMPARE(rs->recordCount(), 2);
        QCOMPARE(rs->value(QStringLiteral("성명")).toString(), QStringLiteral("김철수"));
        QVERIFY(rs->value(QStringLiteral("인쇄매수")).isNull());
        rs->addNew();
        rs->setValue(QStringLiteral("성명"), QStringLiteral("최지우"));
        rs->update();
        // The bookmark leads to the record just added, wherever the query's order would place it,
        // so that value(0) reads its new number.
        rs->setBookmark(rs->lastModified());
        QCOMPARE(rs->value(0).toInt(), 4); // the counter goes on past the deleted record
    }

    void dropTableRemovesIt() {
        auto db = Database::create(dir_->filePath(QStringLiteral("drop.adb")), KoreanLocale);
        db->createTable(everyKind());
        db->dropTable(QStringLiteral("everything"));
        QVERIFY(db->tableNames().isEmpty());
        db->createTable(everyKind()); // its properties went with it
        // An index left over from the dropped table would raise this count or make the second
        // creation fail.
        QCOMPARE(db->tableDef(QStringLiteral("Everything")).indexes.size(), 3);
    }

    void fileMadeBySqliteToolsReadsWithJetTypes() {
        // A file written by plain SQLite with Jet's declarations and no properties of this layer.
        const QString path = dir_->filePath(QStringLiteral("zip.mdb"));
        sqlite3* raw = nullptr;
        QCOMPARE(sqlite3_open(path.toUtf8().constData(), &raw), SQLITE_OK);
        const char* sql =
            "CREATE TABLE ZIP (id INTEGER PRIMARY KEY, ZIP0 TEXT(7), ZIP1 TEXT, Flag BIT, Pic LONGBINARY, "
            "Note MEMO, Made DATETIME, W SINGLE, N SHORT);"
            "CREATE INDEX ZIP01 ON ZIP (ZIP0, ZIP1);"
            "INSERT INTO ZIP VALUES (1, '135-080', '서울', 1, x'0102', 'memo', '2024-05-01 10:20:30', 1.5, "
            "7);";
        QCOMPARE(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);

        auto db = Database::open(path);
        const TableDef def = db->tableDef(QStringLiteral("ZIP"));
        QList<int> types;
        for (const FieldDef& field : def.fields)
            types << int(field.type);
        // FieldType values in column order: INTEGER gives 4, TEXT 10 with or without a size, BIT
        // 1, LONGBINARY 11, MEMO 12, DATETIME 8, SINGLE 6 and SHORT 3.
        QCOMPARE(types, (QList<int>{4, 10, 10, 1, 11, 12, 8, 6, 3}));
        QCOMPARE(def.fields.at(1).size, 7);
        QVERIFY(def.fields.at(1).allowZeroLength); // nothing in the file forbids it
        // SQLite builds no separate index for an INTEGER PRIMARY KEY, as the column is the row id
        // itself. The definition lists one all the same, ahead of ZIP01.
        QCOMPARE(def.indexes.size(), 2);
        QCOMPARE(def.indexes.at(0).name, QStringLiteral("PrimaryKey"));
        auto table = db->openTable(QStringLiteral("ZIP"));
        QCOMPARE(table->value(QStringLiteral("Flag")), QVariant(true));
        QCOMPARE(table->value(QStringLiteral("Pic")).toByteArray(), QByteArray("\x01\x02", 2));
        QCOMPARE(table->value(QStringLiteral("Made")).toDateTime(),
                 QDateTime(QDate(2024, 5, 1), QTime(10, 20, 30)));
        // SQLite stores reals as eight-byte doubles, so a float here shows that the value is
        // converted by its declared type.
        QCOMPARE(table->value(QStringLiteral("W")).typeId(), int(QMetaType::Float));
        // The index is chosen before seek(), whose key values follow the order of the index's
        // fields: ZIP0, then ZIP1.
        table->setIndex(QStringLiteral("ZIP01"));
        QVERIFY(table->seek(QStringLiteral("="), {QStringLiteral("135-080"), QStringLiteral("서울")}));
    }

    // Another tool may store any number in a date column: what lies outside the calendar reads as Null.
    void datesStoredAsNumbersReadWithinTheCalendar() {
        const QString path = dir_->filePath(QStringLiteral("dates.adb"));
        sqlite3* raw = nullptr;
        QCOMPARE(sqlite3_open(path.toUtf8().constData(), &raw), SQLITE_OK);
        // The numbers count days from 30 December 1899: 45000 is 15 March 2023 and .5 is noon.
        // -657435 falls one day before 1 January of the year 100, and the two huge values do not
        // fit a 64-bit day count.
        QCOMPARE(sqlite3_exec(raw,
                              "CREATE TABLE T (No INTEGER PRIMARY KEY, Made DATETIME);"
                              "INSERT INTO T VALUES (1, 45000.5), (2, 1e300), (3, -3e52), (4, -657435)",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_close(raw);
        auto db = Database::open(path);
        auto table = db->openRecordset(QStringLiteral("SELECT Made FROM T ORDER BY No"));
        QCOMPARE(table->value(0).toDateTime(), QDateTime(QDate(2023, 3, 15), QTime(12, 0)));
        // Starts with a move to step over the one valid date; rows 2 to 4 remain.
        for (table->moveNext(); !table->eof(); table->moveNext())
            QVERIFY(table->value(0).isNull());
    }

    void counterDeclaredByHandNumbersNewRecords() {
        const QString path = dir_->filePath(QStringLiteral("counter.adb"));
        sqlite3* raw = nullptr;
        QCOMPARE(sqlite3_open(path.toUtf8().constData(), &raw), SQLITE_OK);
        // To SQLite, COUNTER is just an unfamiliar type name, and without PRIMARY KEY it would
        // leave the column Null. The numbers 1 and 2 have to come from the layer.
        QCOMPARE(sqlite3_exec(raw, "CREATE TABLE T (No COUNTER, Name TEXT(10))", nullptr, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_close(raw);
        auto db = Database::open(path);
        QVERIFY(db->tableDef(QStringLiteral("T")).fields.at(0).autoIncrement);
        auto rs = db->openTable(QStringLiteral("T"));
        for (const char* name : {"a", "b"}) {
            rs->addNew();
            rs->setValue(1, QString::fromLatin1(name));
            rs->update();
        }
        rs->moveLast();
        QCOMPARE(rs->value(0).toInt(), 2);
    }

    void plainFileOpensInTheSqlcipherShellWithTypesVisible() {
        const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));
        if (shell.isEmpty()) QSKIP("the sqlcipher shell is not installed");
        const QString path = dir_->filePath(QStringLiteral("shell.adb"));
        // No password is given and the file is closed again here, so the shell can open it without
        // a key.
        Database::create(path, KoreanLocale)->createTable(everyKind());
        QProcess process;
        process.start(shell, {path, QStringLiteral(".schema Everything")});
        // Also false when the program did not start or runs past the default thirty seconds.
        QVERIFY(process.waitForFinished());
        const QString schema = QString::fromUtf8(process.readAllStandardOutput());
        for (const char* type :
             {"BIT", "SHORT", "LONG", "SINGLE", "DOUBLE", "DATETIME", "TEXT(50)", "LONGBINARY"})
            QVERIFY2(schema.contains(QLatin1String(type)), type);
    }

private:
    // Outlives the databases, which are local to the tests and closed by the time init() replaces
    // the directory.
    std::unique_ptr<QTemporaryDir> dir_;
};

QTEST_GUILESS_MAIN(TestDbSchema)
#include "tst_db_schema.moc"
