/*
 * Runs the ODBC layer against live sources: it lists them, connects through ServerDatabase, then
 * reads, filters, searches and edits tables through the ServerRecordset that openFiltered returns.
 * Before each test the environment is pointed at the running fixture, and without a fixture the
 * test is skipped. Expected errors are caught and compared by number, which tells a connect string
 * refused by policy apart from a connection the driver failed to make. The tests share the
 * server's tables: the read tests count on fixed rows, and the editing test changes its own table
 * for good, so it needs that table in its starting state.
 */
#include "MarkerLibrary.h"
#include "OdbcFixture.h"
#include "odbc/ConnectPolicy.h"
#include "odbc/ConnectString.h"
#include "odbc/DataSources.h"
#include "odbc/ServerDatabase.h"
#include "odbc/ServerRecordset.h"

#include <QtTest>

using namespace tamion::odbc;
using tamion::db::DbError;
using tamion::db::FieldType;

namespace {

const QString Server = QStringLiteral("DSN=TamionPG");
const QString Addresses = QStringLiteral("주소록");

// Walks the whole recordset and leaves it at eof, so a caller that reads on must move first.
// Values keep the record order, which lets callers check sorting as well as selection.
QStringList column(ServerRecordset& records, const QString& field) {
    QStringList values;
    // An empty result has no first record to move to, so it returns early.
    if (records.recordCount() == 0) return values;
    for (records.moveFirst(); !records.eof(); records.moveNext())
        values << records.value(records.fieldIndex(field)).toString();
    return values;
}

// Returns 0 when the step throws nothing, so comparing with an error number also fails if the
// expected error never came. Exceptions other than DbError pass through. The text is written only
// on a DbError; a string reused across calls otherwise keeps its old content, so check the number
// before the text.
int failureOf(const std::function<void()>& step, QString* text = nullptr) {
    try {
        step();
    } catch (const DbError& error) {
        if (text) *text = error.description();
        return error.number();
    }
    return 0;
}

} // namespace

class TestOdbcServer : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function and every data row. The environment is
    // therefore set before a test connects, and a skip here skips that test.
    void init() { USE_ODBC_FIXTURE(); }

    void dataSourcesOfThePrivateIni() {
        const QList<DataSource> sources = dataSources();
        QStringList users;
        for (const DataSource& source : sources)
            if (!source.system) users << source.name;
        // The comparison covers user sources only, and their order counts.
        QCOMPARE(users, (QStringList{"TamionPG", "TamionPGAuth", "TamionLite"}));
        QCOMPARE(sources.first().description, QStringLiteral("PostgreSQL Unicode"));
    }

    // The engine is SQLCipher: Qt's own SQLite driver must never be loaded beside it.
    void onlyTheOdbcDriverIsLoaded() {
        // Qt loads an SQL driver plugin when it is first needed, so the connection must come
        // before the read of the process's mappings.
        auto server = ServerDatabase::connect(Server);
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        // This positive check gives the next one its meaning: it shows that the mappings were read
        // after a driver had been loaded.
        QVERIFY(mapped.contains("libqsqlodbc"));
        QVERIFY(!mapped.contains("libqsqlite"));
    }

    void storedConnectStrings_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("dsn") << "DSN=주소"
                             << "ODBC;DSN=주소";
        QTest::newRow("password") << "DSN=x;UID=kim;PWD=secret;"
                                  << "ODBC;DSN=x;UID=kim";
        QTest::newRow("password key") << "Password=secret;DSN=x"
                                      << "ODBC;DSN=x";
        // The semicolon inside {a;b} belongs to the password. Splitting there would leave "b}"
        // behind in the stored string. The lower-case key must be recognised too.
        QTest::newRow("braced") << "DRIVER={PostgreSQL Unicode};pwd={a;b};SERVER=h"
                                << "ODBC;DRIVER={PostgreSQL Unicode};SERVER=h";
    }
    void storedConnectStrings() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QCOMPARE(storedConnect(typed), stored);
        // Checks the round trip: "ODBC;DSN=x;UID=kim" loses its prefix in attributesOf, and
        // putting the prefix back must give the same string.
        QCOMPARE(OdbcPrefix + attributesOf(stored), stored);
        QVERIFY(attributesOf(QStringLiteral("ODBC;")).isEmpty());
    }

    void fieldsAndKeysOfAKoreanTable() {
        auto server = ServerDatabase::connect(Server);
        const QStringList tables = server->tableNames();
        QVERIFY(tables.contains(Addresses));
        QVERIFY(tables.contains(QStringLiteral("memo_nokey")));
        // The lookup ignores case but answers with the server's own spelling.
        QCOMPARE(server->findTable(QStringLiteral("MEMO_NOKEY")), QStringLiteral("memo_nokey"));
        const auto fields = server->fields(Addresses);
        QStringList names;
        for (const auto& field : fields)
            names << field.name;
        QCOMPARE(names, (QStringList{"번호", "이름", "주소", "우편번호", "나이", "회원"}));
        QCOMPARE(fields[0].type, FieldType::Long);
        QCOMPARE(fields[1].type, FieldType::Text);
        QCOMPARE(fields[1].size, 40);
        QCOMPARE(fields[5].type, FieldType::Boolean);
        QCOMPARE(server->primaryKey(Addresses), QStringList{"번호"});
        QVERIFY(server->primaryKey(QStringLiteral("memo_nokey")).isEmpty());

        auto records = server->openFiltered(Addresses, {}, QStringLiteral("[번호]"));
        QCOMPARE(records->recordCount(), 5);
        QCOMPARE(records->value(1).toString(), QStringLiteral("김철수"));
        // The value must arrive as a real bool, not as text or a number that merely converts to
        // one.
        QCOMPARE(records->value(5).typeId(), QMetaType::Bool);
        QCOMPARE(records->value(5).toBool(), true);
        records->moveLast();
        QCOMPARE(records->value(2).toString(), QStringLiteral("광주광역시 서구 치평동 1200"));
        // Stepping past the last record is allowed and gives eof; only reading a value there
        // raises the error.
        records->moveNext();
        QVERIFY(records->eof());
        QCOMPARE(failureOf([&] { records->value(1); }), 3021);
    }

    void serverSelectsAndSorts_data() {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("older first") << "[나이] > 40"
                                     << "[나이] DESC" << QStringList{"강다현", "박민수", "김철수"};
        QTest::newRow("like") << "[이름] LIKE '*영*'"
                              << "" << QStringList{"이영희"};
        QTest::newRow("members") << "[회원] = TRUE"
                                 << "[번호]" << QStringList{"김철수", "박민수", "최지은"};
        QTest::newRow("not members") << "[회원] = FALSE"
                                     << "[이름]" << QStringList{"강다현", "이영희"};
        QTest::newRow("between") << "[나이] BETWEEN 30 AND 45"
                                 << "[나이]" << QStringList{"이영희", "김철수"};
        // The age is written as quoted text here, while the rows above compare it with bare
        // numbers. Both forms must work.
        QTest::newRow("or, text number") << "[주소] LIKE '서울*' OR [나이] = '28'"
                                         << "[번호] DESC" << QStringList{"최지은", "김철수"};
        // The wildcard of these conditions is the asterisk. If the percent sign reached the
        // server's LIKE unescaped, it would match all five names instead of none.
        QTest::newRow("percent is literal") << "[이름] LIKE '%'"
                                            << "" << QStringList{};
        QTest::newRow("in") << "[우편번호] IN ('110-760', '700-421')"
                            << "[이름]" << QStringList{"김철수", "박민수"};
        QTest::newRow("every record")
            << ""
            << "[이름] DESC" << QStringList{"최지은", "이영희", "박민수", "김철수", "강다현"};
    }
    void serverSelectsAndSorts() {
        QFETCH(QString, condition);
        QFETCH(QString, order);
        QFETCH(QStringList, names);
        auto server = ServerDatabase::connect(Server);
        auto records = server->openFiltered(Addresses, condition, order);
        QCOMPARE(column(*records, QStringLiteral("이름")), names);
    }

    void conditionsAreNeverSpliced_data() {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<int>("error");
        QTest::newRow("second statement") << "[이름] = 'x'; DROP TABLE 주소록" << 3075;
        QTest::newRow("function") << "pg_sleep(1) IS NULL" << 3075;
        QTest::newRow("unknown field") << "[전화] = '1'" << 3070;
        // In a Jet pattern # stands for one digit. Such a pattern is rejected instead of being
        // matched in some other sense.
        QTest::newRow("jet digit pattern") << "[우편번호] LIKE '1##*'" << 3075;
    }
    void conditionsAreNeverSpliced() {
        QFETCH(QString, condition);
        QFETCH(int, error);
        auto server = ServerDatabase::connect(Server);
        QCOMPARE(failureOf([&] { server->openFiltered(Addresses, condition); }), error);
        // The doubled quote is an escaped one, so everything up to the last quote is a single text
        // value: x'; DROP TABLE "주소록"; --. No name equals it, hence zero records, and the next
        // check shows that the table still has its five.
        auto quoted =
            server->openFiltered(Addresses, QStringLiteral("[이름] = 'x''; DROP TABLE \"주소록\"; --'"));
        QCOMPARE(quoted->recordCount(), 0);
        QCOMPARE(server->openFiltered(Addresses)->recordCount(), 5);
    }

    void findsOnTheServer() {
        auto server = ServerDatabase::connect(Server);
        // The order by number decides which match comes first: 박민수, then 강다현.
        auto records = server->openFiltered(Addresses, {}, QStringLiteral("[번호]"));
        QVERIFY(records->findFirst(QStringLiteral("[나이] > 50")));
        QCOMPARE(records->value(1).toString(), QStringLiteral("박민수"));
        QVERIFY(records->findNext(QStringLiteral("[나이] > 50")));
        QCOMPARE(records->value(1).toString(), QStringLiteral("강다현"));
        QVERIFY(!records->findNext(QStringLiteral("[나이] > 50")));
        // A search that finds nothing leaves the current record where it was.
        QCOMPARE(records->value(1).toString(), QStringLiteral("강다현"));
        auto nokey = server->openFiltered(QStringLiteral("memo_nokey"));
        // A table without a primary key can be opened, but searching in it is refused.
        QCOMPARE(failureOf([&] { nokey->findFirst(QStringLiteral("[제목] = '첫째'")); }), 3251);
    }

    void sqliteDriverIsASecondSource() {
        auto lite = ServerDatabase::connect(QStringLiteral("DSN=TamionLite"));
        QCOMPARE(lite->tableNames(), QStringList{"people"});
        auto records = lite->openFiltered(QStringLiteral("people"), QStringLiteral("[id] >= 2"),
                                          QStringLiteral("[name]"));
        QCOMPARE(column(*records, QStringLiteral("city")), (QStringList{"남원", "한양"}));
        QCOMPARE(lite->primaryKey(QStringLiteral("people")), QStringList{"id"});
    }

    void failuresKeepTheDriversText() {
        QString text;
        QCOMPARE(
            failureOf(
                [&] {
                    // Both names and attributes pass the policy here, so the failure comes from
                    // the driver finding no server on port 1. That is why ConnectionFailed is
                    // expected, not ConnectRefused.
                    ServerDatabase::connect(QStringLiteral(
                        "DRIVER={PostgreSQL Unicode};SERVER=127.0.0.1;PORT=1;DATABASE=tamion;UID=postgres"));
                },
                &text),
            ConnectionFailed);
        // The wording belongs to the driver, so either the address or the word "connect" is
        // enough.
        QVERIFY2(text.contains(QStringLiteral("127.0.0.1")) || text.contains(QStringLiteral("connect")),
                 qPrintable(text));
        QCOMPARE(failureOf([] { ServerDatabase::connect(QStringLiteral("DSN=TamionPGAuth")); }, &text),
                 ConnectionFailed);
        QVERIFY(!text.isEmpty());

        auto server = ServerDatabase::connect(Server);
        QCOMPARE(failureOf([&] { server->openFiltered(QStringLiteral("없는표")); }), 3078);
    }

    // A design is shared between people: what its connect string names must never load code here.
    void onlyRegisteredNamesReachTheDriverManager_data() {
        QTest::addColumn<QString>("attributes");
        const QString library = MarkerLibrary::path();
        QTest::newRow("driver path") << "DRIVER=" + library;
        QTest::newRow("braced driver path") << "DRIVER={" + library + "}";
        QTest::newRow("driver file name") << QStringLiteral("DRIVER=libtamion_marker_library.so");
        // A registered source does not excuse a driver path given beside it.
        QTest::newRow("registered source, driver path") << "DSN=TamionPG;DRIVER=" + library;
        // FOLDER is a placeholder, since the temporary folder exists only once the test body has
        // created its MarkerLibrary.
        QTest::newRow("file dsn") << QStringLiteral("FILEDSN=FOLDER/evil.dsn");
        QTest::newRow("dsn in a value") << QStringLiteral("DSN=TamionPG;UID=FOLDER/evil.dsn");
        QTest::newRow("save file") << QStringLiteral("DSN=TamionPG;SAVEFILE=FOLDER/saved");
        QTest::newRow("setup library") << "DSN=TamionPG;SETUP=" + library;
        QTest::newRow("sqlite extension") << "DSN=TamionLite;LoadExt=" + library;
        // In this row and the next, the reading of the braces decides whether DRIVER is part of
        // the UID value or an attribute of its own. Strings that can be read both ways must be
        // refused.
        QTest::newRow("brace inside a value") << "DSN=TamionPG;UID=a{;DRIVER=" + library;
        QTest::newRow("brace after a value") << "DSN=TamionPG;UID={a}b;DRIVER=" + library + "}";
        // Keys are compared without case, so this names two sources. It is refused although both
        // are registered.
        QTest::newRow("key twice") << QStringLiteral("DSN=TamionPG;dsn=TamionLite");
        QTest::newRow("unregistered source") << QStringLiteral("DSN=NoSuchSource");
        QTest::newRow("no source named") << QStringLiteral("SERVER=127.0.0.1;DATABASE=tamion");
        QTest::newRow("control character") << "DSN=TamionPG\nDRIVER=" + library;
    }
    void onlyRegisteredNamesReachTheDriverManager() {
        QFETCH(QString, attributes);
        // Must exist before the connection attempt: its constructor sets the variable that tells
        // the library where to leave its mark.
        MarkerLibrary marker;
        attributes.replace(QStringLiteral("FOLDER"), marker.folder());
        QFile fileDsn(marker.folder() + QStringLiteral("/evil.dsn"));
        QVERIFY(fileDsn.open(QIODevice::WriteOnly));
        // A usable file DSN, so a driver manager that opened it would go on to load the marker
        // library.
        fileDsn.write("[ODBC]\nDRIVER=" + MarkerLibrary::path().toUtf8() + "\n");
        fileDsn.close();
        QString text;
        // ConnectRefused shows that the policy stopped the string; an attempt that reached the
        // driver and failed would give ConnectionFailed.
        QCOMPARE(failureOf([&] { ServerDatabase::connect(attributes); }, &text), ConnectRefused);
        QVERIFY2(text.contains(QStringLiteral("등록된 데이터 원본 이름이나 드라이버 이름만")),
                 qPrintable(text));
        QVERIFY(!marker.loaded());
        QVERIFY(!QFile::exists(marker.folder() + QStringLiteral("/saved")));
    }

    void registeredNamesStillConnect_data() {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QString>("password");
        QTest::newRow("source, any case") << "dsn=tamionlite"
                                          << "";
        QTest::newRow("driver by braced name") << "DRIVER={SQLite3};DATABASE=FIXTURE/lite.db"
                                               << "";
        // A password the driver manager could read as more attributes goes braced, as one value.
        QTest::newRow("password with attributes") << "DSN=TamionPG"
                                                  << "x;DRIVER=" + MarkerLibrary::path();
    }
    void registeredNamesStillConnect() {
        QFETCH(QString, attributes);
        QFETCH(QString, password);
        MarkerLibrary marker;
        // init() has set ODBCSYSINI to the fixture's folder, where lite.db is expected.
        attributes.replace(QStringLiteral("FIXTURE"), qEnvironmentVariable("ODBCSYSINI"));
        QVERIFY(ServerDatabase::connect(attributes, password)->tableNames().size() >= 1);
        QVERIFY(!marker.loaded());
        // A closing brace ends a braced value: {a;}b} would stop after "a;" and leave the rest as
        // stray text. Such a password is refused.
        QCOMPARE(failureOf(
                     [] { ServerDatabase::connect(QStringLiteral("DSN=TamionPG"), QStringLiteral("a;}b")); }),
                 ConnectRefused);
    }

    void passwordOnlyWhenTheServerWantsOne() {
        try {
            ServerDatabase::connect(QStringLiteral("DSN=TamionPGAuth"));
            QFAIL("connected without the password");
        } catch (const DbError& error) {
            // The error itself must tell the caller that a password is missing, so that it can ask
            // for one and connect again.
            QVERIFY2(passwordWanted(error), qPrintable(error.description()));
        }
        try {
            ServerDatabase::connect(QStringLiteral("DSN=TamionPGAuth"), QStringLiteral("wrong"));
            QFAIL("connected with a wrong password");
        } catch (const DbError& error) {
            QCOMPARE(error.number(), ConnectionFailed);
            // The password that was tried must not show up in the error text.
            QVERIFY(!error.description().contains(QStringLiteral("wrong")));
        }
        auto server =
            ServerDatabase::connect(QStringLiteral("DSN=TamionPGAuth"), odbcfixture::ServerPassword);
        QCOMPARE(server->openFiltered(Addresses)->recordCount(), 5);
        // A password typed into the connection string is used but never kept in it.
        QCOMPARE(storedConnect(QStringLiteral("DSN=TamionPGAuth;PWD=") + odbcfixture::ServerPassword),
                 QStringLiteral("ODBC;DSN=TamionPGAuth"));
    }

    void editsReachTheServerByPrimaryKey() {
        auto server = ServerDatabase::connect(Server);
        const QString table = QStringLiteral("편집용");
        auto records = server->openFiltered(table, {}, QStringLiteral("[번호]"));
        QVERIFY(records->updatable());
        // The table starts with two records, so the last one is at position 1, counted from zero.
        records->moveLast();
        records->edit();
        records->setValue(1, QStringLiteral("고친 이름"));
        records->update();
        // After update the edited record is still the current one and shows the new value.
        QCOMPARE(records->value(1).toString(), QStringLiteral("고친 이름"));
        QCOMPARE(records->absolutePosition(), 1);

        records->addNew();
        records->setValue(0, 3);
        records->setValue(1, QStringLiteral("새 이름"));
        records->update();
        QCOMPARE(records->recordCount(), 3);

        records->moveFirst();
        records->deleteCurrent();
        // Deleting does not move to another record: the current one stays on the deleted row, and
        // reading it raises an error until the caller moves.
        QCOMPARE(failureOf([&] { records->value(1); }), 3167);

        // A second connection reads the table again, so the result comes from the server and not
        // from what the first recordset holds. Nothing here keeps the ServerDatabase after this
        // statement, so the recordset must work without the caller holding it.
        auto fresh = ServerDatabase::connect(Server)->openFiltered(table, {}, QStringLiteral("[번호]"));
        // Of the three records the first was deleted, the second renamed and the third added.
        QCOMPARE(column(*fresh, QStringLiteral("이름")), (QStringList{"고친 이름", "새 이름"}));

        auto nokey = server->openFiltered(QStringLiteral("memo_nokey"));
        QVERIFY(!nokey->updatable());
        // Without a primary key a change is refused as soon as it begins, not at update().
        QCOMPARE(failureOf([&] { nokey->edit(); }), 3027);
        QCOMPARE(failureOf([&] { nokey->addNew(); }), 3027);
        QCOMPARE(failureOf([&] { nokey->deleteCurrent(); }), 3027);
    }
};

// Creates a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestOdbcServer)
#include "tst_odbc_server.moc"
