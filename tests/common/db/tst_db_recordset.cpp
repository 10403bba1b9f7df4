// Recordsets: values, navigation, bookmarks, edits, auto-increment, seeks on named indexes, find, ordering,
// transactions.

#include "db/Database.h"
#include "db/Recordset.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace tamion::db;

namespace {

// Drives recordsets against a real database file: values go in through the edit buffer or SQL and
// come back through tables, queries, seeks and finds. Each test starts with an empty database from
// init(), and many call fillList() for the same seven people, whose insertion order the expected
// lists rely on. Two helpers carry much of the checking: names() walks a whole recordset and
// leaves it at its end, and errorOf() turns a thrown error into a number, so one test can go on
// after several refusals. The last test compares index order with a sorted copy of a large data
// file.
const QString KoreanLocale = QStringLiteral(";LANGID=0x0412;CP=949;COUNTRY=0");

// Allows zero-length text, so an empty string can be stored and told apart from Null. The size
// stays 0 for types without a length.
FieldDef field(const char* name, FieldType type, int size = 0) {
    FieldDef def{QString::fromUtf8(name), type, size};
    def.allowZeroLength = true;
    return def;
}

// A list file's table plus a postal-directory-like two-field index.
TableDef listTable() {
    TableDef table{QStringLiteral("DATA1"),
                   {field("일련번호", FieldType::Long), field("인쇄선택", FieldType::Boolean),
                    field("인쇄매수", FieldType::Integer), field("성명", FieldType::Text, 50),
                    field("시도", FieldType::Text, 20), field("동", FieldType::Text, 30)},
                   {}};
    // Fields are addressed by position here, so the order in the list above matters: 0 is the
    // counter, 1 the yes/no field whose default of true shows up in new records.
    table.fields[0].autoIncrement = true;
    table.fields[1].defaultValue = true;
    // The counter's index is unique; the other two are not, as two people share 서울 and 역삼동. The
    // two-field index sorts by province first and by town within it.
    table.indexes << IndexDef{QStringLiteral("일련번호"), {QStringLiteral("일련번호")}, true, true}
                  << IndexDef{QStringLiteral("성명"), {QStringLiteral("성명")}, false, false}
                  << IndexDef{QStringLiteral("시도동"),
                              {QStringLiteral("시도"), QStringLiteral("동")},
                              false,
                              false};
    return table;
}

// Rows in insertion order: name, province, town (a Null town on purpose).
const QList<QStringList> people = {
    {"홍길동", "서울", "역삼동"}, {"김철수", "부산", "해운대동"}, {"이영희", "서울", "신사동"},
    {"박민수", "서울", "역삼동"}, {"Alice", "경기", "분당동"},    {"bob", "부산", ""},
    {"최지우", "서울", "가락동"},
};

// Creates and fills the table. The counter is not set here: it numbers the people 1 to 7 in list
// order, from 홍길동 to 최지우.
void fillList(Database& db) {
    // Undone on destruction unless commit() is reached, so an error halfway leaves neither table
    // nor rows.
    Transaction transaction(db);
    db.createTable(listTable());
    auto rs = db.openTable(QStringLiteral("DATA1"));
    for (const QStringList& person : people) {
        rs->addNew();
        rs->setValue(QStringLiteral("성명"), person.at(0));
        rs->setValue(QStringLiteral("시도"), person.at(1));
        // The empty town of bob becomes Null. Passed on as text it would be stored as a
        // zero-length string, which this field accepts, and the tests for Null would find nothing.
        rs->setValue(QStringLiteral("동"), person.at(2).isEmpty() ? QVariant() : QVariant(person.at(2)));
        rs->update();
    }
    transaction.commit();
}

QStringList names(Recordset& rs) {
    QStringList result;
    // moveFirst() raises 3021 on an empty recordset, so that case returns early.
    if (rs.recordCount() == 0) return result;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        result << rs.value(QStringLiteral("성명")).toString();
    return result;
}

// Gives 0 when the call succeeds, so a comparison with an expected error number then fails.
// Exceptions of other types pass through.
int errorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const DbError& error) {
        return error.number();
    }
    return 0;
}

} // namespace

class TestDbRecordset : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again for each data row, so no rows or
    // tables carry over.
    void init() {
        // Assigning the new directory deletes the previous one, whose database cleanup() has
        // closed by then.
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        db_ = Database::create(dir_->filePath(QStringLiteral("list.adb")), KoreanLocale);
    }
    void cleanup() { db_.reset(); }

    // Each row names a field type, the value handed to setValue() and the value expected back,
    // which differs wherever the field converts, rounds or fills in a type.
    void valuesRoundTripAfterReopening_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("written");
        QTest::addColumn<QVariant>("expected");
        const auto row = [](const char* name, FieldType type, QVariant written, QVariant expected) {
            QTest::newRow(name) << int(type) << written << expected;
        };
        row("yes", FieldType::Boolean, true, true);
        row("no", FieldType::Boolean, false, false);
        row("yes from text", FieldType::Boolean, QStringLiteral("True"), true);
        // A Null is expected to keep the field's type: an empty variant goes in, a null bool comes
        // out.
        row("yes null", FieldType::Boolean, QVariant(), QVariant(QMetaType::fromType<bool>()));
        row("integer", FieldType::Integer, -32768, -32768);
        row("integer from text", FieldType::Integer, QStringLiteral("12"), 12);
        row("long", FieldType::Long, 2147483647, 2147483647);
        // A half goes to the even neighbour: 2.5 becomes 2, where ordinary rounding would give 3.
        row("long rounds half to even", FieldType::Long, 2.5, 2);
        row("byte", FieldType::Byte, 255, 255);
        // The double 0.1 is narrowed on the way in, so the result equals 0.1f and not the double.
        row("single stays single", FieldType::Single, 0.1, QVariant(0.1f));
        row("single mm", FieldType::Single, 63.5f, QVariant(63.5f));
        row("double", FieldType::Double, 0.1, 0.1);
        // Currency keeps four decimals: 12.34567 is rounded to 12.3457.
        row("currency", FieldType::Currency, 12.34567, 12.3457);
        row("date", FieldType::Date, QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58)),
            QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58)));
        // Read as month, day and two-digit year, which gives 1 May 2024.
        row("date as typed", FieldType::Date, QStringLiteral("05-01-24"),
            QDateTime(QDate(2024, 5, 1), QTime(0, 0)));
        row("date only", FieldType::Date, QDate(1999, 12, 31), QDateTime(QDate(1999, 12, 31), QTime(0, 0)));
        row("date null", FieldType::Date, QVariant(), QVariant(QMetaType::fromType<QDateTime>()));
        row("text korean", FieldType::Text, QStringLiteral("서울특별시 강남구"),
            QStringLiteral("서울특별시 강남구"));
        row("text keeps leading zero", FieldType::Text, QStringLiteral("0123"), QStringLiteral("0123"));
        // An empty string that is not null; the next row writes a real Null, and the two must stay
        // distinct.
        row("text empty", FieldType::Text, QString(""), QString(""));
        row("text null", FieldType::Text, QVariant(), QVariant(QMetaType::fromType<QString>()));
        row("text from number", FieldType::Text, 42, QStringLiteral("42"));
        // Digits in a memo must stay text; stored as a number they would come back as 6236.
        row("memo keeps leading zero", FieldType::Memo, QStringLiteral("06236"), QStringLiteral("06236"));
        // The test declares the field with size 255, which does not limit a memo.
        row("memo long", FieldType::Memo, QString(70000, u'가'), QString(70000, u'가'));
        // The length is given because the first byte is zero and would otherwise end the data.
        row("binary", FieldType::LongBinary, QByteArray("\0\1\2", 3), QByteArray("\0\1\2", 3));
        row("binary empty", FieldType::LongBinary, QByteArray(""), QByteArray(""));
        row("binary null", FieldType::LongBinary, QVariant(), QVariant(QMetaType::fromType<QByteArray>()));
    }
    // Checks each value twice: in the edit buffer before it is saved, and in a query after the
    // file has been closed and opened again.
    void valuesRoundTripAfterReopening() {
        QFETCH(int, type);
        QFETCH(QVariant, written);
        QFETCH(QVariant, expected);
        FieldDef value = field("Value", FieldType(type), 255);
        db_->createTable({QStringLiteral("T"), {field("Id", FieldType::Long), value}, {}});
        {
            auto rs = db_->openTable(QStringLiteral("T"));
            rs->addNew();
            rs->setValue(QStringLiteral("Id"), 1);
            // Written in lower case although the field is called Value, so the lookup by name has
            // to ignore case.
            rs->setValue(QStringLiteral("value"), written);
            QCOMPARE(rs->value(1), expected); // the edit buffer already holds the field's own type
            rs->update();
        }
        // Taken before the reset, after which there is no database left to ask. Closing makes the
        // second read come from the file and not from anything the connection still holds.
        const QString path = db_->path();
        db_.reset();
        db_ = Database::open(path);
        auto rs = db_->openRecordset(QStringLiteral("SELECT * FROM [T]"));
        const QVariant read = rs->value(QStringLiteral("Value"));
        QCOMPARE(read.isNull(), expected.isNull());
        // QVariant can find an int and a double equal, so the type is compared separately;
        // otherwise a field returning the wrong type could pass.
        QCOMPARE(read.typeId(), expected.typeId());
        QCOMPARE(read, expected);
    }

    void longBinaryOfOneMegabyte() {
        db_->createTable({QStringLiteral("LabelDesign"), {field("Pic", FieldType::LongBinary)}, {}});
        // Left uninitialized because every byte is filled below. The size is 1,048,576 bytes.
        QByteArray picture(1 << 20, Qt::Uninitialized);
        // A fixed seed gives the same picture on each run, and bounded(256) draws from all byte
        // values, zero included.
        QRandomGenerator generator(7);
        std::generate(picture.begin(), picture.end(), [&] { return char(generator.bounded(256)); });
        {
            auto rs = db_->openTable(QStringLiteral("LabelDesign"));
            rs->addNew();
            rs->setValue(0, picture);
            rs->update();
        }
        // A new recordset, so the picture is read from the table and not from the buffer it was
        // written through.
        auto rs = db_->openTable(QStringLiteral("LabelDesign"));
        QCOMPARE(rs->value(0).toByteArray(), picture);
    }

    void wrongValuesAreRefused_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("zeroLength");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("error");
        // Four characters against a size of 3.
        QTest::newRow("text too long")
            << int(FieldType::Text) << 3 << true << QVariant(QStringLiteral("가나다라")) << 3163;
        QTest::newRow("zero length") << int(FieldType::Text) << 10 << false << QVariant(QString("")) << 3315;
        // An Integer ends at 32767, so 40000 is out of range; below, -1 is under a Byte's lowest
        // value, 0.
        QTest::newRow("integer overflow") << int(FieldType::Integer) << 0 << true << QVariant(40000) << 3349;
        QTest::newRow("byte negative") << int(FieldType::Byte) << 0 << true << QVariant(-1) << 3349;
        QTest::newRow("number from words")
            << int(FieldType::Long) << 0 << true << QVariant(QStringLiteral("abc")) << 3421;
        QTest::newRow("no date") << int(FieldType::Date) << 0 << true << QVariant(QStringLiteral("yesterday"))
                                 << 3421;
        // Numbers outside the date range, and NaN with them, count as overflow (3349), whereas
        // words that are no date fail as a conversion (3421).
        QTest::newRow("date number past 9999") << int(FieldType::Date) << 0 << true << QVariant(1e20) << 3349;
        QTest::newRow("date number before 100") << int(FieldType::Date) << 0 << true << QVariant(-3e52) << 3349;
        QTest::newRow("date not a number") << int(FieldType::Date) << 0 << true << QVariant(qQNaN()) << 3349;
    }
    void wrongValuesAreRefused() {
        QFETCH(int, type);
        QFETCH(int, size);
        QFETCH(bool, zeroLength);
        QFETCH(QVariant, value);
        QFETCH(int, error);
        // Built without field(), which would allow zero-length text; here that flag comes from the
        // row.
        FieldDef def{QStringLiteral("F"), FieldType(type), size};
        def.allowZeroLength = zeroLength;
        db_->createTable({QStringLiteral("T"), {def}, {}});
        auto rs = db_->openTable(QStringLiteral("T"));
        rs->addNew();
        // The refusal is expected from setValue() already, before update() writes anything.
        QCOMPARE(errorOf([&] { rs->setValue(0, value); }), error);
        // The engine refuses the same through SQL, whoever writes.
        if (error == 3163 || error == 3315)
            QCOMPARE(errorOf([&] { db_->execute(QStringLiteral("INSERT INTO T (F) VALUES (?)"), {value}); }),
                     error);
    }

    // Walks over both ends of a recordset. The query finds four people at positions 0 to 3: 홍길동,
    // 이영희, 박민수 and 최지우.
    void navigationAndCounts() {
        fillList(*db_);
        auto rs = db_->openRecordset(QStringLiteral("SELECT * FROM [DATA1] WHERE 시도 = '서울'"));
        QCOMPARE(rs->recordCount(), 4);
        QVERIFY(!rs->bof() && !rs->eof());
        QCOMPARE(rs->absolutePosition(), 0);
        rs->moveLast();
        QCOMPARE(rs->value(QStringLiteral("성명")).toString(), QStringLiteral("최지우"));
        // Stepping off the last row is allowed and leads to eof, where the position reads -1. Only
        // the second step raises an error.
        rs->moveNext();
        QVERIFY(rs->eof() && !rs->bof());
        QCOMPARE(rs->absolutePosition(), -1);
        QCOMPARE(errorOf([&] { rs->value(0); }), 3021);
        QCOMPARE(errorOf([&] { rs->moveNext(); }), 3021);
        // From eof one step back lands on the last row, position 3.
        rs->movePrevious();
        QCOMPARE(rs->absolutePosition(), 3);
        rs->setAbsolutePosition(1);
        QCOMPARE(rs->value(QStringLiteral("성명")).toString(), QStringLiteral("이영희"));
        rs->move(-1);
        QCOMPARE(rs->absolutePosition(), 0);
        // The other end mirrors this: one step before row 0 is bof, a further one is an error.
        rs->movePrevious();
        QVERIFY(rs->bof() && !rs->eof());
        QCOMPARE(errorOf([&] { rs->movePrevious(); }), 3021);
        // Before the first row counts as -1, so moving by 2 arrives at position 1.
        rs->move(2);
        QCOMPARE(rs->absolutePosition(), 1);

        auto none = db_->openRecordset(QStringLiteral("SELECT * FROM DATA1 WHERE 시도 = '제주'"));
        // With no rows, both ends are true at once, and even moveFirst() has nowhere to go.
        QVERIFY(none->bof() && none->eof());
        QCOMPARE(none->recordCount(), 0);
        QCOMPARE(errorOf([&] { none->moveFirst(); }), 3021);
    }

    void bookmarksReturnToTheirRecord() {
        fillList(*db_);
        auto rs = db_->openRecordset(QStringLiteral("SELECT * FROM DATA1 ORDER BY 성명"));
        // In name order position 3 is 박민수, after Alice, bob and 김철수.
        rs->setAbsolutePosition(3);
        const Recordset::Bookmark mark = rs->bookmark();
        const QString name = rs->value(QStringLiteral("성명")).toString();
        rs->moveFirst();
        // Restores the position as well as the record, so a following moveNext() continues from 3
        // to 4.
        rs->setBookmark(mark);
        QCOMPARE(rs->value(QStringLiteral("성명")).toString(), name);
        QCOMPARE(rs->absolutePosition(), 3);
        rs->moveNext();
        QCOMPARE(rs->absolutePosition(), 4);
    }

    // Takes one recordset through adding, cancelling, editing and deleting. The steps build on
    // each other, so the counts and numbers expected later depend on the earlier ones.
    void addNewEditDeleteAndCancel() {
        fillList(*db_);
        auto rs = db_->openRecordset(QStringLiteral("SELECT * FROM [DATA1]"));
        rs->setAbsolutePosition(2);
        rs->addNew();
        QCOMPARE(rs->editMode(), Recordset::EditMode::AddNew);
        QCOMPARE(rs->value(QStringLiteral("인쇄선택")),
                 QVariant(true)); // the default shows in the new record
        rs->setValue(QStringLiteral("성명"), QStringLiteral("정수진"));
        rs->update();
        QCOMPARE(rs->absolutePosition(), 2); // the position stays where it was
        QCOMPARE(rs->recordCount(), 8);
        // The added record does not become the current one; the bookmark of the last change is the
        // way to reach it.
        rs->setBookmark(rs->lastModified());
        QCOMPARE(rs->value(QStringLiteral("성명")).toString(), QStringLiteral("정수진"));
        QCOMPARE(rs->value(QStringLiteral("일련번호")).toInt(), 8);
        QCOMPARE(rs->value(QStringLiteral("인쇄선택")), QVariant(true));
        // Never set and without a default, so it is Null, unlike the yes/no field above.
        QVERIFY(rs->value(QStringLiteral("인쇄매수")).isNull());
        // update() has closed the edit buffer, so a value cannot be set until edit() or addNew()
        // opens it again.
        QCOMPARE(errorOf([&] { rs->setValue(QStringLiteral("성명"), QStringLiteral("x")); }), 3020);

        rs->moveFirst();
        rs->edit();
        rs->setValue(QStringLiteral("인쇄매수"), 3);
        // Throws the buffer away; the 3 was never written, and the stored Null is seen again.
        rs->cancelUpdate();
        QVERIFY(rs->value(QStringLiteral("인쇄매수")).isNull());
        rs->edit();
        // A refused value does not end the edit: the next setValue() and update() still go
        // through.
        QCOMPARE(errorOf([&] { rs->setValue(QStringLiteral("일련번호"), 99); }), 3164);
        rs->setValue(QStringLiteral("인쇄매수"), 3);
        rs->update();
        QCOMPARE(rs->value(QStringLiteral("인쇄매수")).toInt(), 3);

        // Deletes 홍길동 but stays on the gap he leaves, where reads raise 3167 until moveNext()
        // steps to 김철수. The count drops from 8 to 7.
        rs->deleteCurrent();
        QCOMPARE(errorOf([&] { rs->value(0); }), 3167);
        rs->moveNext();
        QCOMPARE(rs->value(QStringLiteral("성명")).toString(), QStringLiteral("김철수"));
        QCOMPARE(rs->recordCount(), 7);
        // Runs the query again and starts at its first row, which is now the record numbered 2.
        rs->requery();
        QCOMPARE(rs->recordCount(), 7);
        QCOMPARE(rs->value(QStringLiteral("일련번호")).toInt(), 2);
    }

    void autoIncrementNumbersRecords() {
        fillList(*db_);
        auto rs = db_->openTable(QStringLiteral("DATA1"));
        QList<int> numbers;
        for (; !rs->eof(); rs->moveNext())
            numbers << rs->value(0).toInt();
        QCOMPARE(numbers, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
        // Removes the highest number on purpose: a counter taking the highest remaining value plus
        // one would hand out 7 again, while 8 is expected below.
        db_->execute(QStringLiteral("DELETE * FROM DATA1 WHERE 일련번호 = 7"));
        db_->execute(QStringLiteral("INSERT INTO DATA1 (성명) VALUES ('새사람')"));
        auto last = db_->openRecordset(QStringLiteral("SELECT * FROM DATA1 WHERE 성명 = '새사람'"));
        QCOMPARE(last->value(0).toInt(), 8); // numbers are never reused
    }

    // The first matching record in index order is expected for =, >= and >, the last one for < and
    // <=. By name the order is Alice, bob, 김철수, 박민수, 이영희, 최지우, 홍길동.
    void seeksOnNamedIndexes_data() {
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("comparison");
        QTest::addColumn<QVariantList>("keys");
        QTest::addColumn<QString>("found"); // empty: no match
        const auto row = [](const char* name, const char* index, const char* op, QVariantList keys,
                            const char* found) {
            QTest::newRow(name) << QString::fromUtf8(index) << QString::fromLatin1(op) << keys
                                << QString::fromUtf8(found);
        };
        row("one field equal", "성명", "=", {"이영희"}, "이영희");
        row("one field equal missing", "성명", "=", {"이순신"}, "");
        row("one field at least", "성명", ">=", {"이"}, "이영희");
        row("one field after", "성명", ">", {"이영희"}, "최지우");
        row("one field ascii without case", "성명", "=", {"BOB"}, "bob");
        row("ascii before hangul", "성명", ">=", {"a"}, "Alice");
        row("one field at most", "성명", "<=", {"박민수"}, "박민수");
        row("one field before", "성명", "<", {"박민수"}, "김철수");
        row("one field before all", "성명", "<", {"Alice"}, "");
        // Two people share this key; the one stored first is found.
        row("two fields equal", "시도동", "=", {"서울", "역삼동"}, "홍길동");
        // 라 sorts between 가락동 and 신사동, so the seek lands on 이영희, who lives in the latter.
        row("two fields at least", "시도동", ">=", {"서울", "라"}, "이영희");
        // 힣 is the last Hangul syllable, so no town in 부산 reaches it and the seek runs on into 서울,
        // whose first town is 가락동.
        row("two fields past province", "시도동", ">=", {"부산", "힣"}, "최지우");
        row("two fields after the last", "시도동", ">", {"서울", "역삼동"}, "");
        // Fewer keys than index fields are allowed. Among the records of 부산 the one with a Null
        // town comes first, hence bob.
        row("leading field only", "시도동", "=", {"부산"}, "bob");
        row("two fields at most", "시도동", "<=", {"서울", "아"}, "이영희");
        // Null sorts before any text, so bob's record still lies before 부산 with 가.
        row("two fields before a null", "시도동", "<", {"부산", "가"}, "bob");
        row("counter", "일련번호", "=", {4}, "박민수");
        // The text is converted to the counter's type before comparing; record 6 is bob.
        row("counter from text", "일련번호", ">=", {"6"}, "bob");
    }
    void seeksOnNamedIndexes() {
        QFETCH(QString, index);
        QFETCH(QString, comparison);
        QFETCH(QVariantList, keys);
        QFETCH(QString, found);
        fillList(*db_);
        auto rs = db_->openTable(QStringLiteral("DATA1"));
        // An index has to be chosen before seek(), which otherwise fails with 3019.
        rs->setIndex(index);
        // The return value and noMatch() must be opposites, and a miss leaves the recordset at eof
        // with no record to read.
        const bool hit = rs->seek(comparison, keys);
        QCOMPARE(hit, !found.isEmpty());
        QCOMPARE(rs->noMatch(), found.isEmpty());
        if (hit)
            QCOMPARE(rs->value(QStringLiteral("성명")).toString(), found);
        else
            QVERIFY(rs->eof());
    }

    // A seek picks the starting point, but the recordset still spans the whole table in index
    // order: the moves, positions and counts below are not limited to the match.
    void movingAfterASeekFollowsTheIndex() {
        fillList(*db_);
        auto rs = db_->openTable(QStringLiteral("DATA1"));
        rs->setIndex(QStringLiteral("시도동"));
        // One key for a two-field index: the walk starts at the first record of 부산 and leaves out
        // the one of 경기 before it.
        QVERIFY(rs->seek(QStringLiteral(">="), {QStringLiteral("부산")}));
        QStringList walked;
        for (; !rs->eof(); rs->moveNext())
            walked << rs->value(QStringLiteral("시도")).toString() + u'/' +
                          rs->value(QStringLiteral("동")).toString();
        // Null sorts first; Hangul in dictionary order.
        QCOMPARE(walked, (QStringList{"부산/", "부산/해운대동", "서울/가락동", "서울/신사동", "서울/역삼동",
                                      "서울/역삼동"}));
        rs->moveLast();
        rs->movePrevious();
        QCOMPARE(rs->value(QStringLiteral("성명")).toString(),
                 QStringLiteral("홍길동")); // ties keep stored order
        // Counted from the start of the index and not from the seek: 홍길동 is the sixth of seven.
        QCOMPARE(rs->absolutePosition(), 5);
        QCOMPARE(rs->recordCount(), 7);
        rs->setAbsolutePosition(2);
        QCOMPARE(rs->value(QStringLiteral("성명")).toString(), QStringLiteral("김철수"));
        rs->setAbsolutePosition(5);
        // Taken at position 5 and used again from bof, so a bookmark also works when there is no
        // current record.
        const auto mark = rs->bookmark();
        rs->moveFirst();
        QCOMPARE(rs->value(QStringLiteral("시도")).toString(), QStringLiteral("경기"));
        rs->movePrevious();
        QVERIFY(rs->bof());
        rs->setBookmark(mark);
        QCOMPARE(rs->value(QStringLiteral("성명")).toString(), QStringLiteral("홍길동"));
    }

    void tableInStoredOrderUntilAnIndexIsSet() {
        fillList(*db_);
        auto rs = db_->openTable(QStringLiteral("DATA1"));
        QCOMPARE(names(*rs).first(), QStringLiteral("홍길동"));
        // No index is set yet, so the key is not even looked at.
        QCOMPARE(errorOf([&] { rs->seek(QStringLiteral("="), {1}); }), 3019);
        QCOMPARE(errorOf([&] { rs->setIndex(QStringLiteral("없는색인")); }), 3015);
        rs->setIndex(QStringLiteral("성명"));
        QCOMPARE(names(*rs), (QStringList{"Alice", "bob", "김철수", "박민수", "이영희", "최지우", "홍길동"}));
        // An empty name takes the index off and brings back stored order.
        rs->setIndex({});
        QCOMPARE(names(*rs).first(), QStringLiteral("홍길동"));
    }

    void tableOpenedOnAnIndexStartsInItsOrder() {
        fillList(*db_);
        // Naming the index at opening has the effect of setIndex(), including the error 3015 for
        // an unknown name checked at the end.
        auto rs = db_->openTable(QStringLiteral("DATA1"), QStringLiteral("성명"));
        QCOMPARE(rs->index(), QStringLiteral("성명"));
        QCOMPARE(names(*rs), (QStringList{"Alice", "bob", "김철수", "박민수", "이영희", "최지우", "홍길동"}));
        QVERIFY(rs->seek(QStringLiteral(">="), {QStringLiteral("이")}));
        QCOMPARE(rs->value(QStringLiteral("성명")).toString(), QStringLiteral("이영희"));
        rs->setIndex({});
        QCOMPARE(names(*rs).first(), QStringLiteral("홍길동"));
        QCOMPARE(errorOf([&] { db_->openTable(QStringLiteral("DATA1"), QStringLiteral("없는색인")); }), 3015);
    }

    void textOrderIsKoreanDictionaryOrderWithoutCase() {
        fillList(*db_);
        auto rs = db_->openRecordset(QStringLiteral("SELECT * FROM DATA1 ORDER BY [성명] DESC"));
        QCOMPARE(names(*rs), (QStringList{"홍길동", "최지우", "이영희", "박민수", "김철수", "bob", "Alice"}));
        // The comparison in WHERE ignores ASCII case just as the ordering does, so Alice is found.
        auto equal = db_->openRecordset(QStringLiteral("SELECT * FROM DATA1 WHERE 성명 = 'ALICE'"));
        QCOMPARE(equal->recordCount(), 1);
    }

    // The expected names are in stored order, the order in which a search goes forward.
    void findFirstNextPreviousLast_data() {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QStringList>("forward");
        const auto row = [](const char* name, const char* condition, QStringList forward) {
            QTest::newRow(name) << QString::fromUtf8(condition) << forward;
        };
        row("equal", "[시도] = '서울'", {"홍길동", "이영희", "박민수", "최지우"});
        // The wildcard is the asterisk: 수 ends 김철수 and 박민수, and an asterisk also matches nothing.
        row("like anywhere", "[성명] LIKE '*수*'", {"김철수", "박민수"});
        row("like prefix", "[성명] like '이*'", {"이영희"});
        row("like ascii without case", "[성명] LIKE 'B*'", {"bob"});
        row("and or", "시도 = '부산' OR (시도 = '서울' AND 동 = '역삼동')",
            {"홍길동", "김철수", "박민수", "bob"});
        row("is null", "[동] IS NULL", {"bob"});
        // fillList() does not set this field, so all seven match through its default.
        row("yes/no", "[인쇄선택] = TRUE",
            {"홍길동", "김철수", "이영희", "박민수", "Alice", "bob", "최지우"});
        row("number", "일련번호 >= 6", {"bob", "최지우"});
        row("none", "[성명] = '없음'", {});
    }
    void findFirstNextPreviousLast() {
        QFETCH(QString, condition);
        QFETCH(QStringList, forward);
        fillList(*db_);
        auto rs = db_->openRecordset(QStringLiteral("SELECT * FROM DATA1"));
        // Starts away from the top, so findFirst() has to search from the beginning and not from
        // the current row; 홍길동 at position 0 would otherwise be missed.
        rs->setAbsolutePosition(1);
        QStringList found;
        // Each findNext() continues behind the last hit, and the first miss ends the loop.
        for (bool hit = rs->findFirst(condition); hit; hit = rs->findNext(condition))
            found << rs->value(QStringLiteral("성명")).toString();
        QCOMPARE(found, forward);
        QVERIFY(rs->noMatch());
        if (!forward.isEmpty())
            QCOMPARE(rs->value(QStringLiteral("성명")).toString(), forward.last()); // stays put
        QStringList backward;
        // Hits arrive from last to first and are put in front, so the list can be compared with
        // the forward one directly.
        for (bool hit = rs->findLast(condition); hit; hit = rs->findPrevious(condition))
            backward.prepend(rs->value(QStringLiteral("성명")).toString());
        QCOMPARE(backward, forward);
    }

    void transactionsAreAllOrNothing() {
        fillList(*db_);
        {
            // Leaving this block without commit() undoes the DELETE. The recordset is declared
            // later and therefore goes first, before the rollback.
            Transaction transaction(*db_);
            db_->execute(QStringLiteral("DELETE * FROM DATA1"));
            auto rs = db_->openTable(QStringLiteral("DATA1"));
            QCOMPARE(rs->recordCount(), 0);
        } // not committed
        QCOMPARE(db_->openTable(QStringLiteral("DATA1"))->recordCount(), 7);
        {
            Transaction transaction(*db_);
            db_->execute(QStringLiteral("UPDATE [DATA1] SET 인쇄매수 = 2"));
            // Opens a second level inside the transaction. Its rollback brings the deleted rows
            // back but keeps the UPDATE made before it.
            db_->beginTransaction();
            db_->execute(QStringLiteral("DELETE * FROM DATA1 WHERE 시도 = '서울'"));
            db_->rollback(); // an inner level undoes only itself
            transaction.commit();
        }
        auto rs = db_->openRecordset(QStringLiteral("SELECT SUM(인쇄매수) AS 합계 FROM DATA1"));
        // All seven rows survive with the value 2, which makes 14; had the inner DELETE lasted,
        // the sum would be 6.
        QCOMPARE(rs->value(QStringLiteral("합계")).toInt(), 14);
        QCOMPARE(errorOf([&] { db_->commit(); }), 3034);
    }

    // A read hold over a walk keeps what was written meanwhile, in a transaction of its own or not, and an
    // outer transaction still decides for itself.
    void readHoldKeepsWhatWasWritten() {
        fillList(*db_);
        {
            const ReadHold reading(db_.get());
            auto rs = db_->openRecordset(QStringLiteral("SELECT * FROM DATA1 ORDER BY 성명"));
            QCOMPARE(names(*rs).size(), 7);
            // Writes while the hold is open and a recordset is in use. The transaction below is
            // then nested in the one the hold keeps.
            db_->execute(QStringLiteral("UPDATE [DATA1] SET 인쇄매수 = 3 WHERE 시도 = '서울'"));
            Transaction transaction(*db_);
            db_->execute(QStringLiteral("DELETE * FROM DATA1 WHERE 시도 = '경기'"));
            transaction.commit();
        }
        QCOMPARE(errorOf([&] { db_->commit(); }), 3034); // the hold ended its transaction
        // A second connection sees committed data alone, so these figures show that the writes
        // reached the file.
        auto reopened = Database::open(dir_->filePath(QStringLiteral("list.adb")));
        auto sum = reopened->openRecordset(
            QStringLiteral("SELECT SUM(인쇄매수) AS 합계, COUNT(*) AS 수 FROM DATA1"));
        // The other rows have no value here, and SUM passes over Null.
        QCOMPARE(sum->value(QStringLiteral("합계")).toInt(), 12); // four in 서울 at 3
        QCOMPARE(sum->value(QStringLiteral("수")).toInt(), 6);
        {
            // The hold is declared second and so ends first; the outer transaction then rolls the
            // DELETE back, and six records remain.
            Transaction outer(*db_);
            const ReadHold reading(db_.get());
            db_->execute(QStringLiteral("DELETE * FROM DATA1"));
        } // the outer transaction was not committed
        QCOMPARE(db_->openTable(QStringLiteral("DATA1"))->recordCount(), 6);
        // A null database is accepted and must cause no error.
        const ReadHold nothing(nullptr); // a database server's records: nothing to hold
    }

    // The real postal directory: seeks and walks on two-field indexes land exactly where a sorted copy says.
    void realPostalDirectoryIndexOrder() {
        QFile source(QStringLiteral(TAMION_SHARED_DIR "/data/zip.tsv"));
        if (!source.open(QIODevice::ReadOnly))
            QSKIP("the postal directory zip.tsv is not in the shared data folder");
        QList<QStringList> rows;
        const QList<QByteArray> lines = source.readAll().split('\n');
        // Starts at 1 to skip the heading line, and passes over blank lines such as the one after
        // the final line break.
        for (qsizetype i = 1; i < lines.size(); ++i)
            if (!lines.at(i).trimmed().isEmpty())
                rows << QString::fromUtf8(lines.at(i)).remove(u'\r').split(u'\t');
        // A guard against a shortened file, with which the comparisons would prove little.
        QVERIFY(rows.size() > 50000);
        TableDef zip{QStringLiteral("ZIP"), {}, {}};
        for (int i = 0; i < 6; ++i)
            zip.fields << field(qPrintable(QStringLiteral("ZIP%1").arg(i)), FieldType::Text, 100);
        zip.indexes << IndexDef{QStringLiteral("ZIP23"),
                                {QStringLiteral("ZIP2"), QStringLiteral("ZIP3")},
                                false,
                                false}
                    << IndexDef{QStringLiteral("ZIP4"), {QStringLiteral("ZIP4")}, false, false};
        {
            // One transaction for the whole load; committing row by row would make tens of
            // thousands of separate writes.
            Transaction transaction(*db_);
            db_->createTable(zip);
            auto table = db_->openTable(QStringLiteral("ZIP"));
            for (const QStringList& row : std::as_const(rows)) {
                table->addNew();
                // value() gives an empty string when a line has fewer columns, so missing fields
                // become Null too.
                for (int i = 0; i < 6; ++i) // an empty field holds no value
                    table->setValue(i, row.value(i).isEmpty() ? QVariant() : QVariant(row.value(i)));
                table->update();
            }
            transaction.commit();
        }
        // The expected order: keys compared without ASCII case, Hangul by code point, Null first, ties as
        // stored.
        const auto key = [](const QString& text) {
            // An empty field turns into an empty list, which sorts before any other; "가" becomes
            // the list 1, 0xAC00.
            return text.isEmpty() ? QList<uint>{} : (QList<uint>{1} + text.toLower().toUcs4());
        };
        // Pairs each index with the columns it covers, so the same check serves one field and two.
        for (const auto& [name, columns] :
             {std::pair{"ZIP23", QList<int>{2, 3}}, std::pair{"ZIP4", QList<int>{4}}}) {
            QList<int> order(rows.size());
            // Row numbers are sorted instead of the rows, so each entry still points to its
            // original line.
            std::iota(order.begin(), order.end(), 0);
            const auto keysOf = [&](int row) {
                QList<QList<uint>> keys;
                for (int column : columns)
                    keys << key(rows.at(row).value(column));
                return keys;
            };
            // The sort must be stable: rows with equal keys keep file order, just as ties in the
            // index keep stored order.
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keysOf(a) < keysOf(b); });
            auto table = db_->openTable(QStringLiteral("ZIP"));
            table->setIndex(QString::fromLatin1(name));
            // A fixed seed picks the same 150 targets on each run, so a failure can be repeated.
            QRandomGenerator random(52144);
            for (int trial = 0; trial < 150; ++trial) {
                const int target = order.at(random.bounded(int(order.size())));
                QVariantList seekKeys;
                for (int column : columns) {
                    const QString value = rows.at(target).value(column);
                    // An empty value is sought as Null, matching how it was stored.
                    seekKeys << (value.isEmpty() ? QVariant() : QVariant(value));
                }
                QVERIFY(table->seek(QStringLiteral(">="), seekKeys));
                // Many rows can share the target's keys. The seek lands on the first of them, so
                // the comparison starts there and not at the target itself.
                const auto first = std::lower_bound(order.begin(), order.end(), target,
                                                    [&](int a, int b) { return keysOf(a) < keysOf(b); });
                // Follows the index for up to twelve rows, fewer near the end, and compares all
                // six fields, which also reveals ties in the wrong order.
                for (auto it = first; it != order.end() && it - first < 12; ++it, table->moveNext()) {
                    for (int i = 0; i < 6; ++i)
                        QCOMPARE(table->value(i).toString(), rows.at(*it).value(i));
                }
                // The very first row has nothing before it. Elsewhere the seek is repeated,
                // because the walk has moved on, and one step back must reach the preceding row of
                // the sorted copy.
                if (first != order.begin()) {
                    QVERIFY(table->seek(QStringLiteral(">="), seekKeys));
                    table->movePrevious();
                    QCOMPARE(table->value(0).toString(), rows.at(*(first - 1)).value(0));
                    QCOMPARE(table->value(5).toString(), rows.at(*(first - 1)).value(5));
                }
            }
        }
    }

private:
    // Declared before the connection, so it is destroyed after it and the directory is not removed
    // under an open file.
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<Database> db_;
};

QTEST_GUILESS_MAIN(TestDbRecordset)
#include "tst_db_recordset.moc"
