// Jet's SQL dialect, user-written conditions and sort orders, and Jet's LIKE.

#include "db/Database.h"
#include "db/JetLike.h"
#include "db/JetSql.h"
#include "db/Recordset.h"

#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>

using namespace tamion::db;

namespace {

// Turns an expected failure into a value to compare: the number of the DbError, or 0 when the call
// succeeds. An exception of another type passes through and fails the test.
int errorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const DbError& error) {
        return error.number();
    }
    return 0;
}

// A small list: name, yes/no, copies, birthday.
void fillPeople(Database& db) {
    // Built apart from the table because the last row stores an empty name, which this attribute
    // permits.
    FieldDef name{QStringLiteral("성명"), FieldType::Text, 50};
    name.allowZeroLength = true;
    db.createTable({QStringLiteral("사람"),
                    {{QStringLiteral("번호"), FieldType::Long, 0, true},
                     name,
                     {QStringLiteral("인쇄선택"), FieldType::Boolean},
                     {QStringLiteral("나이"), FieldType::Integer},
                     {QStringLiteral("생일"), FieldType::Date}},
                    {}});
    // Values stand in the order of the INSERT's placeholders; the counter is left out and runs
    // from 1 to 6. Expected results below rest on these rows: four are selected, two have age 30,
    // one has no age and two have no birthday.
    const QList<QVariantList> rows = {
        {"김철수", true, 30, QDate(1994, 3, 1)},  {"김영희", false, 25, QDate(1999, 12, 31)},
        {"박민수", true, 41, QDate(1983, 7, 15)}, {"O'Brien", true, 30, QVariant()},
        {"alice", false, 19, QDate(2005, 1, 2)},  {"", true, QVariant(), QVariant()},
    };
    for (const QVariantList& row : rows)
        db.execute(
            QStringLiteral("INSERT INTO [사람] ([성명], [인쇄선택], [나이], [생일]) VALUES (?, ?, ?, ?)"),
            row);
}

// The temporary recordset closes at the end of the statement, so it is out of the way of a later
// change to the table.
int count(Database& db, const QString& sql) {
    return db.openRecordset(sql)->recordCount();
}

} // namespace

// Each test and each data row starts from the same six people, since init() builds a new database
// and cleanup() closes it. A statement may therefore change or delete rows without disturbing the
// next one.
class TestDbSql : public QObject {
    Q_OBJECT

private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        db_ = Database::create(dir_->filePath(QStringLiteral("sql.adb")),
                               QStringLiteral(";LANGID=0x0412;CP=949;COUNTRY=0"));
        // One transaction around the table and its six inserts spares SQLite a separate commit for
        // each statement; this runs before every data row.
        Transaction transaction(*db_);
        fillPeople(*db_);
        transaction.commit();
    }
    // The database has to be closed before the next init() replaces dir_, which deletes the
    // directory the file lies in.
    void cleanup() { db_.reset(); }

    void translation_data() {
        QTest::addColumn<QString>("jet");
        QTest::addColumn<QString>("sqlite");
        QTest::addColumn<QVariantList>("params");
        // The Jet text doubles as the name of the row. Leaving out params states that the
        // statement must yield no bound values.
        const auto row = [](const char* jet, const char* sqlite, QVariantList params = {}) {
            QTest::newRow(jet) << QString::fromUtf8(jet) << QString::fromUtf8(sqlite) << params;
        };
        row("SELECT * FROM [DATA1]", "SELECT * FROM \"DATA1\"");
        row("DELETE * FROM InputDesign WHERE InputNum = 3", "DELETE FROM InputDesign WHERE InputNum = 3");
        row("UPDATE  [DATA1] SET 인쇄선택 =  FALSE", "UPDATE \"DATA1\" SET 인쇄선택 = 0");
        // TRUE depends on its place. In SET it is a value and becomes 1; in a comparison it means
        // "not zero", so c = TRUE turns into c <> 0 and also finds a stored -1, while e <> TRUE
        // turns into e = 0.
        row("UPDATE t SET a = TRUE, b = FALSE WHERE c = TRUE AND d <> FALSE AND e <> TRUE",
            "UPDATE t SET a = 1, b = 0 WHERE c <> 0 AND d <> 0 AND e = 0");
        // Text leaves the statement and is bound instead, with the doubled quote undone. Double
        // quotes enclose text in Jet, whereas SQLite would take "x" for a name.
        row("SELECT * FROM t WHERE a = 'it''s' AND b = \"x\"", "SELECT * FROM t WHERE a = ? AND b = ?",
            {QStringLiteral("it's"), QStringLiteral("x")});
        // Dates read month, day, year, and the two-digit 24 becomes 2024; without a time the value
        // is midnight.
        row("SELECT * FROM t WHERE d >= #03-01-24#", "SELECT * FROM t WHERE d >= ?",
            {QDateTime(QDate(2024, 3, 1), QTime(0, 0))});
        row("SELECT * FROM t WHERE d < #12/31/1999 13:05#", "SELECT * FROM t WHERE d < ?",
            {QDateTime(QDate(1999, 12, 31), QTime(13, 5))});
        row("SELECT SUM([인쇄매수]) AS 합계 FROM [DATA1]", "SELECT SUM(\"인쇄매수\") AS 합계 FROM \"DATA1\"");
        row("SELECT [a] & ' ' & [b] FROM t", "SELECT \"a\" || ? || \"b\" FROM t", {QStringLiteral(" ")});
        // SQLite has no TOP, so the number moves behind the ORDER BY as a LIMIT.
        row("SELECT TOP 5 * FROM t ORDER BY x", "SELECT * FROM t ORDER BY x LIMIT 5");
        // NOCASE is added to text and memo columns so that they compare without case.
        // AUTOINCREMENT keeps SQLite from giving out the number of a deleted record again.
        row("CREATE TABLE [목록] (번호 COUNTER PRIMARY KEY, [이름] TEXT(50), 메모 MEMO, 선택 BIT)",
            "CREATE TABLE \"목록\" (번호 INTEGER PRIMARY KEY AUTOINCREMENT, \"이름\" TEXT(50) COLLATE "
            "NOCASE, 메모 "
            "LONGTEXT COLLATE NOCASE, 선택 BIT)");
        row("ALTER TABLE DATA1 ADD COLUMN 주소 TEXT",
            "ALTER TABLE DATA1 ADD COLUMN 주소 TEXT COLLATE NOCASE");
        // Three rewrites at once: the function name, Jet's "!" between table and field, and the
        // closing semicolon, which is dropped.
        row("SELECT UCase([a]) FROM t WHERE [t]![a] <> 'x';",
            "SELECT UPPER(\"a\") FROM t WHERE \"t\".\"a\" <> ?", {QStringLiteral("x")});
    }
    void translation() {
        QFETCH(QString, jet);
        QFETCH(QString, sqlite);
        QFETCH(QVariantList, params);
        // Works on the text alone: tables such as DATA1 and t do not exist in this database.
        const detail::Translation translated = detail::translateStatement(jet);
        QCOMPARE(translated.sql, sqlite);
        QCOMPARE(translated.params, params);
    }

    void dialectStatementsRun_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<int>("affected");
        QTest::addColumn<QString>("check");
        QTest::addColumn<int>("remaining");
        // affected is what execute() must return, and remaining is the number of rows the check
        // query finds afterwards.
        const auto row = [](const char* statement, int affected, const char* check, int remaining) {
            QTest::newRow(statement) << QString::fromUtf8(statement) << affected << QString::fromUtf8(check)
                                     << remaining;
        };
        row("UPDATE  [사람] SET 인쇄선택 = TRUE", 6, "SELECT * FROM [사람] WHERE 인쇄선택 = TRUE", 6);
        row("UPDATE  [사람] SET 인쇄선택 =  FALSE", 6, "SELECT * FROM [사람] WHERE [인쇄선택] = FALSE", 6);
        row("UPDATE [사람] SET 인쇄선택 = -1", 6, "SELECT * FROM 사람 WHERE 인쇄선택 = TRUE",
            6); // Jet's own True
        // The limit is 1 January 1990, which just the birthday in 1983 precedes. The two Null
        // birthdays do not compare as smaller, so five rows stay.
        row("DELETE * FROM [사람] WHERE [생일] < #01-01-90#", 1, "Select * From [사람]", 5);
        row("DELETE * FROM 사람 WHERE 생일 >= #1/1/2000#", 1, "Select * From [사람] WHERE 생일 IS NULL", 2);
        // Both names starting with 김 go, among them 김철수, so 박민수 is the one name left that ends in
        // 수.
        row("DELETE * FROM [사람] WHERE [성명] LIKE '김*'", 2, "SELECT * FROM [사람] WHERE [성명] LIKE '*수'",
            1);
        row("DELETE * FROM [사람] WHERE [성명] LIKE 'A*'", 1, "SELECT * FROM [사람] WHERE [성명] = 'ALICE'",
            0);
        // Two people are 30, and the check finds the new 'x' through a capital 'X'.
        row("UPDATE [사람] SET [성명] = 'x' WHERE [나이] = 30", 2, "SELECT * FROM 사람 WHERE 성명 = 'X'", 2);
        // A yes/no field without a default stays Null when the INSERT leaves it out; it does not
        // turn into False.
        row("INSERT INTO [사람] ([성명]) VALUES ('새사람')", 1,
            "SELECT * FROM [사람] WHERE [인쇄선택] IS NULL", 1);
    }
    void dialectStatementsRun() {
        QFETCH(QString, statement);
        QFETCH(int, affected);
        QFETCH(QString, check);
        QFETCH(int, remaining);
        QCOMPARE(db_->execute(statement), affected);
        QCOMPARE(count(*db_, check), remaining);
    }

    void jetTableDefinitionsInSql() {
        db_->execute(
            QStringLiteral("CREATE TABLE [목록] (번호 COUNTER PRIMARY KEY, [이름] TEXT(50), 메모 MEMO)"));
        // The leading zero is the point: under the bare declaration MEMO, SQLite would give the
        // column numeric affinity and store 123. Declared as LONGTEXT, it keeps the text.
        db_->execute(QStringLiteral("INSERT INTO 목록 (이름, 메모) VALUES ('bob', '0123')"));
        db_->execute(QStringLiteral("INSERT INTO 목록 (이름) VALUES ('Alice')"));
        const TableDef def = db_->tableDef(QStringLiteral("목록"));
        QVERIFY(def.fields.at(0).autoIncrement);
        QCOMPARE(int(def.fields.at(2).type), int(FieldType::Memo));
        auto rs = db_->openRecordset(QStringLiteral("SELECT * FROM 목록 ORDER BY 이름"));
        // Alice was inserted second but sorts before bob, so the first row carries number 2.
        QCOMPARE(rs->value(0).toInt(), 2);
        rs->moveNext();
        QCOMPARE(rs->value(QStringLiteral("메모")).toString(), QStringLiteral("0123"));
    }

    void sumsAndOtherQueriesAreReadOnlySnapshots() {
        auto rs = db_->openRecordset(
            QStringLiteral("SELECT SUM([나이]) AS 합계, COUNT(*) AS 수 FROM [사람] WHERE 인쇄선택 = TRUE"));
        QCOMPARE(rs->fields().at(0).name, QStringLiteral("합계"));
        // The selected people are 30, 41, 30 and one without an age: SUM passes over the Null and
        // gives 101, while COUNT(*) still counts four rows.
        QCOMPARE(rs->value(QStringLiteral("합계")).toInt(), 101);
        QCOMPARE(rs->value(1).toInt(), 4);
        QVERIFY(!rs->updatable());
        // A result of aggregates has no single record behind it to change, so edit() is refused.
        QCOMPARE(errorOf([&] { rs->edit(); }), 3027);
        auto columns = db_->openRecordset(
            QStringLiteral("SELECT DISTINCT 나이 FROM 사람 WHERE 나이 > ? ORDER BY 나이"), {20});
        // Ages above 20 are 30, 25, 41 and 30 again; DISTINCT leaves three.
        QCOMPARE(columns->recordCount(), 3);
        QCOMPARE(int(columns->fields().at(0).type), int(FieldType::Integer));
    }

    void parametersBindInOrder() {
        // The first placeholder takes 30 and the second the pattern, which shows that a bound
        // pattern follows Jet's wildcards too. 김철수 and 박민수 meet both conditions.
        auto rs =
            db_->openRecordset(QStringLiteral("SELECT [성명] FROM [사람] WHERE 나이 >= ? AND 성명 LIKE ?"),
                               {30, QStringLiteral("*수")});
        QCOMPARE(rs->recordCount(), 2);
        QVERIFY(rs->updatable()); // a plain column list over one table keeps its rowids
        QCOMPARE(rs->fields().size(), 1);
    }

    void userConditions_data() {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QStringList>("names");
        // With an empty order the names may be listed in any sequence; with an order they must
        // stand exactly as the query returns them.
        const auto row = [](const char* condition, const char* order, QStringList names) {
            QTest::newRow(condition) << QString::fromUtf8(condition) << QString::fromUtf8(order) << names;
        };
        row("[성명] LIKE '김*' ", "", {"김철수", "김영희"});
        row("[성명] LIKE '김*' AND [나이] >= 30 ", "", {"김철수"});
        row("[나이] <= 25 OR [성명] LIKE 'o*' ", "[나이] DESC", {"O'Brien", "김영희", "alice"});
        row("[성명] = 'O''Brien'", "", {"O'Brien"});
        // The person without an age is selected but missing here: Null > 35 is unknown, and NOT
        // leaves it unknown.
        row("[인쇄선택] = TRUE AND NOT ([나이] > 35)", "성명", {"O'Brien", "김철수"}); // Null age is unknown
        row("[생일] >= #01-01-95# ", "생일", {"김영희", "alice"});
        row("[생일] IS NULL", "", {"O'Brien", ""});
        // Both ends count as inside. Latin letters sort before Hangul, which puts O'Brien first.
        row("[나이] BETWEEN 20 AND 35", "[성명] ASC", {"O'Brien", "김영희", "김철수"});
        row("[나이] IN (19, 41)", "", {"박민수", "alice"});
        row("[생일] IN (1, -3e52)", "", {}); // numbers beyond the calendar are no dates: they match nothing
        row("[성명] = ''", "", {""});
        // The doubled quote belongs to the text, so the whole line is one string that equals no
        // name. The hasTable() check below confirms that nothing in it was run.
        row("[성명] = '''; DROP TABLE 사람; --'", "", {});
        // An empty condition lets everyone through. The Null age sorts first, and the two aged 30
        // are settled by name in descending order, 김철수 before O'Brien.
        row("", "[나이], 성명 DESC", {"", "alice", "김영희", "김철수", "O'Brien", "박민수"});
    }
    void userConditions() {
        QFETCH(QString, condition);
        QFETCH(QString, order);
        QFETCH(QStringList, names);
        auto rs = db_->openFiltered(QStringLiteral("사람"), condition, order);
        QStringList found;
        for (; !rs->eof(); rs->moveNext())
            found << rs->value(QStringLiteral("성명")).toString();
        // Without an order the engine promises no sequence, so both lists are sorted before the
        // comparison.
        if (order.isEmpty()) {
            std::sort(found.begin(), found.end());
            std::sort(names.begin(), names.end());
        }
        QCOMPARE(found, names);
        QVERIFY(db_->hasTable(QStringLiteral("사람")));
    }

    void textComparesWithoutCaseAlsoInColumnsMadeElsewhere() {
        // Declared by another tool: no collation of this layer's on the column.
        QCOMPARE(sqlite3_exec(db_->handle(),
                              "CREATE TABLE raw (Name TEXT); INSERT INTO raw VALUES ('b'), ('A'), "
                              "('가'), ('a'), ('B')",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        // By plain byte values 'A' and 'B' lie below 'a' and would drop out; without case all five
        // rows qualify.
        auto rs =
            db_->openFiltered(QStringLiteral("raw"), QStringLiteral("Name >= 'a'"), QStringLiteral("Name"));
        QStringList names;
        for (; !rs->eof(); rs->moveNext())
            names << rs->value(0).toString();
        // Names that differ just in case count as equal here and come in the order of insertion: A
        // before a, b before B.
        QCOMPARE(names, (QStringList{"A", "a", "b", "B", "가"}));
        auto equal = db_->openFiltered(QStringLiteral("raw"), QStringLiteral("Name = 'A'"));
        QCOMPARE(equal->recordCount(), 2);
    }

    void conditionsOutsideTheGrammarAreRefused_data() {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("order");
        QTest::addColumn<int>("error");
        const auto row = [](const char* name, const char* condition, const char* order, int error) {
            QTest::newRow(name) << QString::fromUtf8(condition) << QString::fromUtf8(order) << error;
        };
        // Two numbers recur in these rows: 3075 for text the grammar does not accept, and 3070 for
        // a well-formed name that is not a field of the table.
        row("second statement", "1 = 1; DROP TABLE 사람", "", 3075);
        row("subquery", "[번호] IN (SELECT 번호 FROM 사람)", "", 3075);
        row("function", "UCASE([성명]) = 'A'", "", 3075);
        row("comment", "[나이] = 1 -- x", "", 3075);
        row("unknown field", "[주소] = '서울'", "", 3070);
        // Name is no field of 사람, so the condition cannot reach into a system table.
        row("system table", "[Name] = 'Locale'", "", 3070);
        row("dangling", "[나이] >", "", 3075);
        row("unclosed text", "[성명] = 'abc", "", 3075);
        row("bad date", "[생일] = #31-31-99#", "", 3075);
        row("order injection", "", "성명; DROP TABLE 사람", 3075);
        row("order unknown", "", "[주소]", 3070);
        // A sort order is a list of fields, each with an optional direction; it takes no
        // arithmetic.
        row("order expression", "", "나이 + 1", 3075);
    }
    void conditionsOutsideTheGrammarAreRefused() {
        QFETCH(QString, condition);
        QFETCH(QString, order);
        QFETCH(int, error);
        QCOMPARE(errorOf([&] { db_->openFiltered(QStringLiteral("사람"), condition, order); }), error);
        auto rs = db_->openRecordset(QStringLiteral("SELECT * FROM 사람"));
        // findFirst() has to refuse the same conditions with the same number as openFiltered().
        // Rows that test a sort order have no condition and skip this.
        if (!condition.isEmpty()) QCOMPARE(errorOf([&] { rs->findFirst(condition); }), error);
        // All six people are still there, so neither call ran a part of the refused text.
        QCOMPARE(count(*db_, QStringLiteral("SELECT * FROM 사람")), 6);
    }

    // Hostile lengths: nesting is refused with a message instead of exhausting the stack, long chains of AND
    // or OR stay within the engine's own depth limit, and what the engine cannot take is "too complex".
    void longAndDeepConditions_data() {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<int>("found"); // or the error
        const auto repeated = [](const QString& piece, int times) {
            QString text;
            for (int i = 0; i < times; ++i)
                text += piece;
            return text;
        };
        // Joins term(1) to term(terms) with the operator, without parentheses around the whole.
        const auto chain = [](const QString& op, int terms, const auto& term) {
            QStringList parts;
            for (int i = 1; i <= terms; ++i)
                parts << term(i);
            return parts.join(op);
        };
        QTest::newRow("100,000 parentheses")
            << repeated("(", 100000) + "[나이] = 30" + repeated(")", 100000) << 3075;
        QTest::newRow("100,000 NOTs") << repeated("NOT ", 100000) + "[나이] = 30" << 3075;
        // The limit lies between this row and the next: 33 levels are refused, 32 pass and find
        // the two people aged 30.
        QTest::newRow("33 parentheses") << repeated("(", 33) + "[나이] = 30" + repeated(")", 33) << 3075;
        QTest::newRow("32 parentheses") << repeated("(", 32) + "[나이] = 30" + repeated(")", 32) << 2;
        // An even number of NOTs cancels out, so the result is that of the bare condition.
        QTest::newRow("32 NOTs") << repeated("NOT ", 32) + "[나이] = 30" << 2;
        // NOT and parenthesis draw on the same limit: 16 of each make 32 levels, which is just
        // allowed.
        QTest::newRow("16 NOTs around parentheses")
            << repeated("NOT (", 16) + "[나이] = 30" + repeated(")", 16) << 2;
        // Each of the 16 pieces opens two parentheses, so the nesting stays at the permitted 32.
        // The ORs and ANDs in between add depth of their own, and the engine turns the expression
        // down.
        QTest::newRow("16 levels of ORs and ANDs")
            << repeated("[나이] = 1 OR [나이] = 2 AND ([인쇄선택] OR (", 16) + "[나이] = 30" +
                   repeated("))", 16)
            << 3360;
        // The terms ask for ages 41 to 940, and one person is 41.
        QTest::newRow("900 ORs") << chain(" OR ", 900, [](int i) {
            return QStringLiteral("[나이] = %1").arg(i + 40);
        }) << 1;
        // The excluded ages run from 42 to 941, so the five known ages pass; the Null age fails
        // the comparison.
        QTest::newRow("900 ANDs") << chain(" AND ", 900, [](int i) {
            return QStringLiteral("[나이] <> %1").arg(i + 41);
        }) << 5;
        QTest::newRow("50,000 ORs, more values than the engine binds")
            << chain(" OR ", 50000, [](int i) { return QStringLiteral("[나이] = %1").arg(i + 40); }) << 3360;
        // Ages 1 to 400 are asked for together with the selection, which leaves the selected
        // people aged 30, 41 and 30.
        QTest::newRow("ANDs within ORs") << chain(" OR ", 400, [](int i) {
            return QStringLiteral("([나이] = %1 AND [인쇄선택] = TRUE)").arg(i);
        }) << 3;
    }
    void longAndDeepConditions() {
        QFETCH(QString, condition);
        QFETCH(int, found);
        // One column serves for both outcomes: the table has six rows, so a number above 3000 can
        // only be an error.
        if (found > 3000) {
            QCOMPARE(errorOf([&] { db_->openFiltered(QStringLiteral("사람"), condition); }), found);
            return;
        }
        QCOMPARE(db_->openFiltered(QStringLiteral("사람"), condition)->recordCount(), found);
    }

    void jetLike_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("matches");
        const auto row = [](const char* value, const char* pattern, bool matches) {
            QTest::newRow(qPrintable(
                QStringLiteral("%1 ~ %2").arg(QString::fromUtf8(value), QString::fromUtf8(pattern))))
                << QString::fromUtf8(value) << QString::fromUtf8(pattern) << matches;
        };
        row("김철수", "김*", true);
        row("김철수", "*수", true);
        row("김철수", "*철*", true);
        row("김철수", "이*", false);
        // "?" stands for exactly one character, a whole Hangul syllable here; the next row fails
        // because one syllable is left over.
        row("김철수", "김?수", true);
        row("김철수", "김?", false);
        row("Seoul", "seo*", true);
        row("SEOUL", "s?oul", true);
        // "#" stands for one digit, so the A in the next row does not match.
        row("135-080", "###-###", true);
        row("135-08A", "###-###", false);
        row("b", "[a-c]", true);
        row("d", "[a-c]", false);
        row("d", "[!a-c]", true);
        // Brackets take the wildcard's meaning away: "[*]" matches an asterisk and nothing else.
        row("a*b", "a[*]b", true);
        row("axb", "a[*]b", false);
        // The wildcards of standard SQL, "%" and "_", are ordinary characters in these four rows.
        row("100%", "100%", true);
        row("1000", "100%", false);
        row("a_c", "a_c", true);
        row("abc", "a_c", false);
        row("", "*", true);
        row("", "?", false);
        // "*" may match nothing at all, so three letters are enough for this pattern, while two in
        // the next row are too few.
        row("aaa", "*a*a*a*", true);
        row("aa", "*a*a*a*", false);
    }
    void jetLike() {
        QFETCH(QString, value);
        QFETCH(QString, pattern);
        QFETCH(bool, matches);
        QCOMPARE(detail::jetLike(value, pattern), matches);
    }

    void likeInStatementsIsJets() {
        QCOMPARE(count(*db_, QStringLiteral("SELECT * FROM 사람 WHERE 성명 LIKE '%'")),
                 0); // "%" is no wildcard
        // The empty name matches as well, which makes it six.
        QCOMPARE(count(*db_, QStringLiteral("SELECT * FROM 사람 WHERE 성명 LIKE '*'")), 6);
        QCOMPARE(count(*db_, QStringLiteral("SELECT * FROM 사람 WHERE 성명 NOT LIKE '김*'")), 4);
    }

private:
    std::unique_ptr<QTemporaryDir> dir_;
    // Declared after dir_ and so destroyed before it, which closes the file before its directory
    // is removed.
    std::unique_ptr<Database> db_;
};

QTEST_GUILESS_MAIN(TestDbSql)
#include "tst_db_sql.moc"
