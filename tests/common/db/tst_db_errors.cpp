// Every failure carries Jet's error number and a description; encrypted files need their key.

#include "db/Database.h"
#include "db/Recordset.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <sqlite3.h>

using namespace tamion::db;

namespace {

// Runs a list of deliberately failing calls against a small database and compares the number of
// the DbError each one throws with the number that opens its label. Every row builds its own
// Fixture, so a scenario may close or replace the database without touching the next one. The
// later tests work on the file itself: one patches the header's page count and watches the quick
// check's verdict and memory use, the others create encrypted or plain files and reopen them with
// different connect strings or with the sqlcipher shell.
const QString KoreanLocale = QStringLiteral(";LANGID=0x0412;CP=949;COUNTRY=0");

// Supplies the table and row the scenarios lean on. The directory is declared before the
// connection, so destruction closes the database first and removes the files afterwards.
struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<Database> db;

    Fixture() {
        db = Database::create(path(QStringLiteral("list.adb")), KoreanLocale);
        // Ten characters at most, and zero-length text is left disallowed; the scenarios for 3163
        // and 3315 depend on both.
        FieldDef name{QStringLiteral("성명"), FieldType::Text, 10};
        db->createTable({QStringLiteral("DATA1"),
                         {{QStringLiteral("일련번호"), FieldType::Long, 0, true},
                          name,
                          {QStringLiteral("코드"), FieldType::Long, 0, false, false, true}},
                         {{QStringLiteral("일련번호"), {QStringLiteral("일련번호")}, true, true},
                          {QStringLiteral("코드"), {QStringLiteral("코드")}, false, true}}});
        // The single row matters: its code 1 is what the duplicate-key scenarios collide with, and
        // one moveNext() from it is already past the end.
        db->execute(QStringLiteral("INSERT INTO DATA1 (성명, 코드) VALUES ('김철수', 1)"));
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    // Puts raw bytes in the fixture's directory and returns their path. The local QFile closes on
    // return, so the bytes are written out before a caller passes the path to Database::open().
    QString file(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return file.fileName();
    }
    // Gives a new recordset per call; used as a temporary, it lives until the end of the calling
    // statement.
    std::unique_ptr<Recordset> table() const { return db->openTable(QStringLiteral("DATA1")); }
};

using Scenario = std::function<void(Fixture&)>;

// Built once, on the first call, and shared by the data function and the test, which refer to an
// entry by its index. A label must start with the four digits of the expected number; the words
// after them tell rows with the same number apart.
const QList<std::pair<const char*, Scenario>>& scenarios() {
    static const QList<std::pair<const char*, Scenario>> list = {
        {"3011 open a missing table", [](Fixture& f) { f.db->openTable(QStringLiteral("없는표")); }},
        {"3078 select from a missing table",
         [](Fixture& f) { f.db->openRecordset(QStringLiteral("SELECT * FROM [없는표]")); }},
        {"3078 delete from a missing table",
         [](Fixture& f) { f.db->execute(QStringLiteral("DELETE * FROM 없는표")); }},
        {"3078 filter a missing table", [](Fixture& f) { f.db->openFiltered(QStringLiteral("없는표"), {}); }},
        {"3021 read past the end",
         [](Fixture& f) {
             // With one row, this move goes from position 0 to past the end, and the read that
             // follows has no current record.
             auto rs = f.table();
             rs->moveNext();
             rs->value(0);
         }},
        {"3021 move in an empty recordset",
         [](Fixture& f) {
             // No row has code 99, so the query opens normally but holds nothing to move to.
             f.db->openRecordset(QStringLiteral("SELECT * FROM DATA1 WHERE 코드 = 99"))->moveLast();
         }},
        {"3022 duplicate key through a recordset",
         [](Fixture& f) {
             auto rs = f.table();
             rs->addNew();
             // The name may stay unset, so the repeated code 1 is what breaks the unique index.
             rs->setValue(QStringLiteral("코드"), 1);
             rs->update();
         }},
        {"3022 duplicate key through SQL",
         [](Fixture& f) { f.db->execute(QStringLiteral("INSERT INTO DATA1 (코드) VALUES (1)")); }},
        {"3024 open a missing file", [](Fixture& f) { Database::open(f.path(QStringLiteral("없음.adb"))); }},
        {"3031 encrypted without a key",
         [](Fixture& f) {
             // The connection returned by create() is dropped at the end of this statement, which
             // releases the file for the open below. The connect string there is not empty but
             // carries no password.
             Database::create(f.path(QStringLiteral("k.kdb")), KoreanLocale, QStringLiteral("vorquix"));
             Database::open(f.path(QStringLiteral("k.kdb")), QStringLiteral(";"));
         }},
        {"3031 encrypted with a wrong key",
         [](Fixture& f) {
             Database::create(f.path(QStringLiteral("k.kdb")), KoreanLocale, QStringLiteral("vorquix"));
             // The right key without its last letter: a near miss counts as wrong.
             Database::open(f.path(QStringLiteral("k.kdb")), QStringLiteral(";PWD=vorqui"));
         }},
        {"3051 open a folder", [](Fixture& f) { Database::open(f.dir.path()); }},
        {"3051 open a file held exclusively",
         [](Fixture& f) {
             // The fixture's own connection has to go first, or it would stand in the way of the
             // exclusive open. The holder must then stay alive while the second open is tried.
             f.db.reset();
             auto holder = Database::open(f.path(QStringLiteral("list.adb")), {}, {false, true});
             Database::open(f.path(QStringLiteral("list.adb")));
         }},
        {"3125 invalid table name",
         [](Fixture& f) {
             f.db->createTable({QStringLiteral("a.b"), {{QStringLiteral("x"), FieldType::Long}}, {}});
         }},
        {"3125 invalid field name",
         [](Fixture& f) {
             // Square brackets quote names in the SQL of these tests, as in [없는표]; a field name
             // containing them is refused.
             f.db->addField(QStringLiteral("DATA1"), {QStringLiteral("주소[1]"), FieldType::Text});
         }},
        {"3265 unknown field", [](Fixture& f) { f.table()->value(QStringLiteral("주소")); }},
        {"3265 unknown table definition", [](Fixture& f) { f.db->tableDef(QStringLiteral("없는표")); }},
        {"3265 delete an unknown field",
         [](Fixture& f) { f.db->deleteField(QStringLiteral("DATA1"), QStringLiteral("주소")); }},
        {"3265 drop an unknown table", [](Fixture& f) { f.db->dropTable(QStringLiteral("없는표")); }},
        {"3274 a Jet file",
         [](Fixture& f) {
             QByteArray jet(4096, '\0');
             // The explicit length is needed because the signature holds zero bytes, at which a
             // plain C string would end: 4 bytes plus the 15 of the text make 19. The replacement
             // has the same length, so the buffer stays at 4096 bytes.
             jet.replace(0, 19, QByteArray("\x00\x01\x00\x00Standard Jet DB", 19));
             Database::open(f.file(QStringLiteral("old.mdb"), jet));
         }},
        {"3343 a text file",
         [](Fixture& f) { Database::open(f.file(QStringLiteral("notes.adb"), "이름,주소\n")); }},
        {"3343 an empty file", [](Fixture& f) { Database::open(f.file(QStringLiteral("empty.adb"), {})); }},
        {"3170 a driver this engine lacks",
         [](Fixture& f) { Database::open(f.path(QStringLiteral("list.adb")), QStringLiteral("dBASE IV;")); }},
        {"3204 create over a file",
         [](Fixture& f) { Database::create(f.path(QStringLiteral("list.adb")), KoreanLocale); }},
        {"3010 create a table twice",
         [](Fixture& f) {
             // Differs from the existing DATA1 in case alone, so table names are compared without
             // case.
             f.db->createTable({QStringLiteral("data1"), {{QStringLiteral("x"), FieldType::Long}}, {}});
         }},
        {"3191 a field twice",
         [](Fixture& f) {
             f.db->addField(QStringLiteral("DATA1"), {QStringLiteral("성명"), FieldType::Text});
         }},
        {"3190 more fields than a table holds",
         [](Fixture& f) {
             // The names F1 to F100000 all differ, so the width is the reason for the refusal and
             // not a repeated name, which would be 3191.
             QList<FieldDef> fields;
             for (int i = 1; i <= 100000;
                  ++i) // a hostile list's width: refused at once, not compared pairwise
                 fields << FieldDef{QStringLiteral("F%1").arg(i), FieldType::Text, 255};
             f.db->createTable({QStringLiteral("wide"), fields, {}});
         }},
        {"3190 a field past the last",
         [](Fixture& f) {
             QList<FieldDef> fields;
             // F1 to F255 fill the table exactly; the 256th field then has to be refused by
             // addField().
             for (int i = 1; i <= 255; ++i)
                 fields << FieldDef{QStringLiteral("F%1").arg(i), FieldType::Long};
             f.db->createTable({QStringLiteral("full"), fields, {}}); // as wide as a table may be
             f.db->addField(QStringLiteral("full"), {QStringLiteral("F256"), FieldType::Long});
         }},
        {"3280 delete an indexed field",
         [](Fixture& f) { f.db->deleteField(QStringLiteral("DATA1"), QStringLiteral("코드")); }},
        {"3015 no such index", [](Fixture& f) { f.table()->setIndex(QStringLiteral("성명")); }},
        {"3019 seek without an index", [](Fixture& f) { f.table()->seek(QStringLiteral("="), {1}); }},
        {"3251 seek on a dynaset",
         [](Fixture& f) {
             // A SELECT yields a dynaset, while seek() belongs to recordsets opened on a table, so
             // the call fails whatever the key.
             f.db->openRecordset(QStringLiteral("SELECT * FROM DATA1"))->seek(QStringLiteral("="), {1});
         }},
        {"3020 update without edit", [](Fixture& f) { f.table()->update(); }},
        {"3027 edit a read-only database",
         [](Fixture& f) {
             // Closes the writing connection before the same file is opened again with the
             // read-only option. The refusal comes at edit(), before a value is set.
             f.db.reset();
             auto db = Database::open(f.path(QStringLiteral("list.adb")), {}, {true, false});
             db->openTable(QStringLiteral("DATA1"))->edit();
         }},
        {"3027 edit a sum",
         [](Fixture& f) {
             // A sum has no stored record behind it, so addNew() is refused at once.
             f.db->openRecordset(QStringLiteral("SELECT SUM(코드) AS s FROM DATA1"))->addNew();
         }},
        {"3034 commit without a transaction", [](Fixture& f) { f.db->commit(); }},
        {"3061 select an unknown column",
         [](Fixture& f) { f.db->openRecordset(QStringLiteral("SELECT 주소 FROM DATA1")); }},
        {"3070 find on an unknown field",
         [](Fixture& f) {
             f.db->openRecordset(QStringLiteral("SELECT * FROM DATA1"))
                 ->findFirst(QStringLiteral("[주소] = 'x'"));
         }},
        {"3075 a second statement in a condition",
         [](Fixture& f) {
             // The semicolon would end the condition and start a DELETE; the whole text is refused
             // as a condition.
             f.db->openFiltered(QStringLiteral("DATA1"), QStringLiteral("코드 = 1; DELETE * FROM DATA1"));
         }},
        {"3142 two statements",
         [](Fixture& f) { f.db->execute(QStringLiteral("DELETE * FROM DATA1; DROP TABLE DATA1")); }},
        {"3163 text longer than the field",
         [](Fixture& f) {
             auto rs = f.table();
             rs->edit();
             // Eleven characters against a limit of ten. The refusal comes from setValue() itself,
             // with no update() needed.
             rs->setValue(QStringLiteral("성명"), QString(11, u'가'));
         }},
        {"3315 zero-length text not allowed",
         [](Fixture& f) { f.db->execute(QStringLiteral("UPDATE DATA1 SET 성명 = ''")); }},
        {"3314 required field left Null",
         [](Fixture& f) {
             // The last flag makes the field required. The table has no index, so the Null left by
             // the untouched new record is what update() objects to.
             FieldDef required{QStringLiteral("필수"), FieldType::Long, 0, false, false, true};
             f.db->createTable({QStringLiteral("T"), {required}, {}});
             auto rs = f.db->openTable(QStringLiteral("T"));
             rs->addNew();
             rs->update();
         }},
        {"3167 read a deleted record",
         [](Fixture& f) {
             auto rs = f.table();
             // The position stays on the deleted record, so the read reports 3167 and not the 3021
             // of a missing current record.
             rs->deleteCurrent();
             rs->value(0);
         }},
        {"3164 set the counter",
         [](Fixture& f) {
             auto rs = f.table();
             // Editing has to be open first, or setValue() would fail with 3020 before it looked
             // at the field. Field 0 is the counter.
             rs->edit();
             rs->setValue(0, 5);
         }},
        {"3421 text into a number",
         [](Fixture& f) {
             auto rs = f.table();
             rs->edit();
             rs->setValue(QStringLiteral("코드"), QStringLiteral("하나"));
         }},
        {"3065 execute a select", [](Fixture& f) { f.db->execute(QStringLiteral("SELECT * FROM DATA1")); }},
    };
    return list;
}

} // namespace

class TestDbErrors : public QObject {
    Q_OBJECT

private slots:
    // Passes the list index as the row's data, which spares registering the callable as a
    // metatype. The expected number is cut from the label: "3011 open a missing table" gives 3011.
    void everyFailureCarriesJetsNumber_data() {
        QTest::addColumn<int>("scenario");
        QTest::addColumn<int>("expected");
        for (int i = 0; i < scenarios().size(); ++i)
            QTest::newRow(scenarios().at(i).first)
                << i << QByteArray(scenarios().at(i).first).left(4).toInt();
    }
    void everyFailureCarriesJetsNumber() {
        QFETCH(int, scenario);
        QFETCH(int, expected);
        // Built outside the try block, so an error during setup is not mistaken for the one the
        // scenario should raise.
        Fixture fixture;
        try {
            scenarios().at(scenario).second(fixture);
            QFAIL("no error");
        } catch (const DbError& error) {
            QCOMPARE(error.number(), expected);
            QVERIFY(!error.description().isEmpty());
        }
    }

    // A header counting more pages than the file holds is damage. The engine refuses small lies itself but
    // takes counts of 2^31 and more (four billion, in a design found by fuzzing); its check then sized its
    // work by the count: half a gigabyte and seconds for a 20 KB file.
    void quickCheckFindsAHeaderCountingPagesTheFileLacks_data() {
        QTest::addColumn<quint32>("claimed"); // 0: the count as written
        QTest::addColumn<bool>("passes");
        QTest::newRow("as written") << 0u << true;
        // The first count with the top bit of its 32 bits set.
        QTest::newRow("2^31 pages") << 0x80000000u << false;
        QTest::newRow("four billion pages") << 0xFF000005u << false;
    }
    // Patches the page count with plain file access while no connection is open, then opens the
    // file through Database and lets the quick check judge it.
    void quickCheckFindsAHeaderCountingPagesTheFileLacks() {
        QFETCH(quint32, claimed);
        QFETCH(bool, passes);
        Fixture fixture;
        // Closes the database so that the bytes read below are the finished file.
        fixture.db.reset();
        QFile file(fixture.path(QStringLiteral("list.adb")));
        QVERIFY(file.open(QIODevice::ReadWrite));
        const QByteArray header = file.read(100);
        // The engine takes the count only while the change counter matches the one it was written with.
        QCOMPARE(header.mid(24, 4), header.mid(92, 4));
        // SQLite keeps its header numbers big-endian: the page count at byte 28, the page size in
        // two bytes at 16.
        const quint32 written = qFromBigEndian<quint32>(header.constData() + 28);
        // Confirms that the count is honest before it is changed; 5 pages of 4096 bytes, for
        // instance, make 20480. The product is taken in 64 bits so that it cannot wrap.
        QCOMPARE(qint64(written) * qFromBigEndian<quint16>(header.constData() + 16), file.size());
        uchar count[4];
        // A claim of 0 writes the original count back, so the control row goes through the same
        // steps as the others and differs in the value alone.
        qToBigEndian(claimed == 0 ? written : claimed, count);
        QVERIFY(file.seek(28));
        // The change counter is left as it was, so the two copies compared above still match and
        // the engine believes the patched count.
        QCOMPARE(file.write(reinterpret_cast<const char*>(count), 4), 4);
        file.close();
        const auto db = Database::open(file.fileName());
        // Passing 1 resets the peak to the memory in use now, so the later reading covers the
        // check and not what opening the file took.
        sqlite3_memory_highwater(1);
        QCOMPARE(db->passesQuickCheck(), passes);
        // The shift binds tighter than the comparison, so the limit is 16 MiB.
        QVERIFY2(sqlite3_memory_highwater(0) < 16 << 20, "the check sized its work by the count");
    }

    // Follows an encrypted file through its life: created with a key, filled through a second
    // connection, searched as raw bytes, then reopened with the right key and with three wrong
    // ones. The inner blocks close each connection before the next step.
    void encryptedFileOpensWithItsKeyOnly() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("harvest.kdb"));
        {
            // The control passes the password inside the locale string.
            auto db = Database::create(path, KoreanLocale + QStringLiteral(";pwd=vorquix"));
            // The password must be taken out of the string before the locale is stored, or it
            // would show up here.
            QCOMPARE(db->locale(), KoreanLocale);
            db->createTable({QStringLiteral("DATA1"), {{QStringLiteral("상호"), FieldType::Text, 100}}, {}});
        }
        {
            // The control then writes its records through an exclusive open.
            auto db = Database::open(path, QStringLiteral(";pwd=vorquix"), {false, true});
            auto rs = db->openTable(QStringLiteral("DATA1"));
            rs->addNew();
            rs->setValue(0, QStringLiteral("타미온상사"));
            rs->update();
        }
        // Read after both connections have closed. Neither SQLite's usual opening text, nor the
        // stored value, nor the table name from the schema may appear in the bytes.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(!bytes.startsWith("SQLite format 3"));
        QVERIFY(!bytes.contains(QStringLiteral("타미온상사").toUtf8()));
        QVERIFY(!bytes.contains("DATA1"));

        auto db = Database::open(path, QStringLiteral(";PWD=vorquix"));
        QCOMPARE(db->locale(), KoreanLocale);
        QCOMPARE(db->openTable(QStringLiteral("DATA1"))->value(0).toString(), QStringLiteral("타미온상사"));
        // No connect string, an empty password and the password in capitals must all fail. The
        // keyword itself may be written pwd or PWD, but the password's case counts.
        for (const QString& connect : {QString(), QStringLiteral(";PWD="), QStringLiteral(";PWD=VORQUIX")}) {
            try {
                Database::open(path, connect);
                QFAIL(qPrintable(connect));
            } catch (const DbError& error) {
                QCOMPARE(error.number(), jet::NotValidPassword);
            }
        }
    }

    void plainFileIgnoresAKey() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("plain.adb"));
        // The temporary connection lasts for this whole statement, so the table is made and the
        // file closed before the next open.
        Database::create(path, KoreanLocale)
            ->createTable({QStringLiteral("T"), {{QStringLiteral("x"), FieldType::Long}}, {}});
        QCOMPARE(Database::open(path, QStringLiteral(";PWD=anything"))->tableNames(),
                 QStringList{QStringLiteral("T")});
    }

    // Checks the file against an independent program: with the same password the stock shell must
    // be able to read the schema, so the encryption settings have to match its defaults.
    void sqlcipherShellNeedsTheKey() {
        const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));
        if (shell.isEmpty()) QSKIP("the sqlcipher shell is not installed");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("secret.kdb"));
        Database::create(path, KoreanLocale, QStringLiteral("vorquix"))
            ->createTable({QStringLiteral("DATA1"), {{QStringLiteral("전화"), FieldType::Text, 20}}, {}});
        // Feeds a script to the shell's input and joins both output streams, so a message is found
        // whichever one it was printed to.
        const auto run = [&](const QString& script) {
            QProcess process;
            process.start(shell, {path});
            process.write(script.toUtf8());
            // End of input is what makes the shell quit; without it the wait below would run into
            // its timeout.
            process.closeWriteChannel();
            process.waitForFinished();
            return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
        };
        QVERIFY(run(QStringLiteral(".schema DATA1\n")).contains(u"not a database"));
        // The key has to be set before the first statement that reads the file. The answer also
        // shows that the field's size is kept in the declared column type.
        QVERIFY(run(QStringLiteral("PRAGMA key = 'vorquix';\n.schema DATA1\n")).contains(u"TEXT(20)"));
    }
};

// The generated moc code is included below because a class with Q_OBJECT is defined in this source
// file.
QTEST_GUILESS_MAIN(TestDbErrors)
#include "tst_db_errors.moc"
