// Searches against the official directory, imported once per run; skipped when the file is not here.
#include "ZipTestDirectory.h"
#include "postal/ZipDirectory.h"
#include "postal/ZipWiz.h"
#include "prompt/ScriptedPrompter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace drenvik;
using ziptest::entry;

namespace {

using RowTest = std::function<bool(const ZipRow&)>;

// Joins the filled columns with single blanks, the form an entry has when a search lists several
// rows. A lone result looks different, ending in a blank or in the typed lot, so this cannot
// predict one.
QString entryOf(const ZipRow& row) {
    QString address = row[1];
    for (int i = 2; i < 6; ++i)
        if (!row[i].isEmpty()) address += u' ' + row[i];
    return entry(row[0], address);
}

} // namespace

class TestZipWizFull : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Skipping in initTestCase skips the whole class, so no test sees rows_ or path_ unfilled.
        if (!QFile::exists(ziptest::fullSource()))
            QSKIP("the official postal directory (shared data/zip.tsv) is not on this machine");
        QVERIFY(dir_.isValid());
        rows_ = readZipSource(ziptest::fullSource());
        // The expected answers belong to exactly this set of rows; another edition of the file, or
        // a reader that loses lines, stops here and not in scattered mismatches.
        QCOMPARE(rows_.size(), 52144);
        path_ = dir_.filePath(u"ZIP.MDB"_qs);
        buildZipDirectory(rows_, path_);
    }

    // Queries whose whole answer is known.
    void exactAnswers_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        const auto row = [](const char* name, const QString& query, const QStringList& expected) {
            QTest::newRow(name) << query << expected;
        };
        // The codes differ from those of the small sample, 135-601 here against 135-621 there for
        // the same box, so expectations cannot be copied between the two tests.
        row("box 123 at a listed office", u"서울강남우체국 사서함 123"_qs,
            {entry(u"135-601"_qs, u"서울 강남구 서울강남우체국사서함 0100-0199 "_qs)});
        row("box 99", u"서울강남우체국 사서함 99"_qs,
            {entry(u"135-600"_qs, u"서울 강남구 서울강남우체국사서함 0001-0099 "_qs)});
        row("box 1234", u"서울강남 사서함 1234"_qs,
            {entry(u"135-612"_qs, u"서울 강남구 서울강남우체국사서함 1200-1299 "_qs)});
        row("numbered town with a lot in a range", u"강남구 개포1동 650"_qs,
            {entry(u"135-806"_qs, u"서울 강남구 개포1동 650"_qs)});
        row("numbered town with a single lot", u"서울 강남구 개포2동 178"_qs,
            {entry(u"135-803"_qs, u"서울 강남구 개포2동 178"_qs)});
        row("apartment by building number", u"개포1동 주공아파트 20동"_qs,
            {entry(u"135-805"_qs, u"서울 강남구 개포1동 주공아파트 20동"_qs)});
        // 90 is the building and 101 the flat; only 90 takes part in choosing the row.
        row("apartment building and flat", u"강남구 개포1동 주공아파트 90-101"_qs,
            {entry(u"135-807"_qs, u"서울 강남구 개포1동 주공아파트 90-101"_qs)});
        row("town and lot range", u"세종로 80-1"_qs, {entry(u"110-821"_qs, u"서울 종로구 세종로 80-1"_qs)});
        // Without the "-1" of the query above, the answer leaves 세종로 altogether: only the boxes
        // 8000-8099 of another district are expected.
        row("a number alone matches box ranges", u"세종로 80"_qs,
            {entry(u"100-680"_qs, u"서울 중구 서울중앙우체국사서함 8000-8099 "_qs)});
        row("full address of a building", u"서울 종로구 세종로 광화문빌딩"_qs,
            {entry(u"110-730"_qs, u"서울 종로구 세종로 광화문빌딩 "_qs)});
        row("세종 short", u"세종 도담동"_qs, {entry(u"339-006"_qs, u"세종 도담동 "_qs)});
        row("세종특별자치시", u"세종특별자치시 도담동"_qs, {entry(u"339-006"_qs, u"세종 도담동 "_qs)});
        // The three words are matched as the single name 무역센터우체국사서함, and 99 then picks 0001-0099.
        row("box office written in three words", u"무역센터 우체국 사서함 99"_qs,
            {entry(u"135-650"_qs, u"서울 강남구 무역센터우체국사서함 0001-0099 "_qs)});
        // 대전 is also the name of a province, but here it must be joined with 1리 into the village
        // 대전1리.
        row("province word then a village number apart", u"연천군 대전 1리"_qs,
            {entry(u"486-852"_qs, u"경기 연천군 청산면 대전1리 "_qs)});
        // The last fallback looks for the canonical spelling "서울시" in town and building names.
        row("a province with a town it lacks", u"서울 없는동"_qs,
            {entry(u"110-781"_qs, u"서울 종로구 신문로2가 서울시교육청"_qs),
             entry(u"138-742"_qs, u"서울 송파구 신천동 서울시교통회관건물"_qs),
             entry(u"463-940"_qs, u"경기 성남시 분당구 구미동 서울시니어스분당타워"_qs),
             entry(u"130-743"_qs, u"서울 동대문구 전농2동 서울시립대학교"_qs),
             entry(u"100-744"_qs, u"서울 중구 태평로1가 서울시청"_qs),
             entry(u"100-741"_qs, u"서울 중구 남대문로5가 서울시티타워빌딩"_qs)});
        row("a district the directory lacks, then a town number apart", u"반구 1동 10"_qs,
            {entry(u"681-804"_qs, u"울산 중구 반구2동 10"_qs)});
        row("code", u"135-612"_qs, {entry(u"135-612"_qs, u"서울 강남구 서울강남우체국사서함 1200-1299 "_qs)});
    }
    void exactAnswers() {
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        // Compared unsorted, so the order of the list is part of the answer.
        QCOMPARE(search(query), expected);
    }

    // Queries whose answer is every row of a part of the directory, checked against the file itself.
    void wholeParts_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<RowTest>("belongs");
        // Tests the start of the town name because the search does the same, which also admits
        // longer names beginning with 개포1동.
        const RowTest seoulGaepo1 = [](const ZipRow& r) {
            return r[1] == u"서울" && r[3].startsWith(u"개포1동");
        };
        QTest::newRow("서울특별시") << u"서울특별시 개포1동"_qs << seoulGaepo1;
        QTest::newRow("서울") << u"서울 개포1동"_qs << seoulGaepo1;
        QTest::newRow("서울시") << u"서울시 개포1동"_qs << seoulGaepo1;
        // City and district sit together in one column, so two words of the query have to match a
        // single field.
        QTest::newRow("경상남도, city, district and town")
            << u"경상남도 창원시 마산합포구 오동동"_qs << RowTest([](const ZipRow& r) {
                   return r[2] == u"창원시 마산합포구" && r[3].startsWith(u"오동동");
               });
        QTest::newRow("city plus district")
            << u"경기 수원시 권선구 고색동"_qs << RowTest([](const ZipRow& r) {
                   return r[2] == u"수원시 권선구" && r[3].startsWith(u"고색동");
               });
        // No range holds 9999, so the filter is ignored and every 개포 row of the district is
        // expected, whatever its town number.
        QTest::newRow("range filter that would remove everything")
            << u"강남구 개포1동 9999"_qs << RowTest([](const ZipRow& r) {
                   return r[2] == u"강남구" && (r[3].startsWith(u"개포") || r[4].startsWith(u"개포"));
               });
    }
    void wholeParts() {
        QFETCH(QString, query);
        QFETCH(RowTest, belongs);
        QStringList expected;
        for (const ZipRow& row : std::as_const(rows_))
            if (belongs(row)) expected << entryOf(row);
        // Guards against a condition that matches nothing, and against a single row, whose entry
        // would not have the form entryOf builds.
        QVERIFY(expected.size() > 1);
        QStringList found = search(query);
        // The file and the list may differ in order, so both are sorted; duplicates stay, so the
        // number of equal entries still counts.
        found.sort();
        expected.sort();
        QCOMPARE(found, expected);
    }

private:
    // A new ZipWiz for each query starts with an empty list, so no cls is needed. The prompter is
    // local, so messages go unchecked here.
    QStringList search(const QString& query) {
        tamion::ScriptedPrompter prompter;
        ZipWiz zip(prompter);
        zip.setDBPath(path_);
        zip.find(query);
        QStringList found;
        for (int i = 0; i < zip.listCount(); ++i)
            found << zip.list(i);
        return found;
    }

    QTemporaryDir dir_;
    // Kept after the import because wholeParts works out its expected entries from these rows,
    // independently of the built database.
    QList<ZipRow> rows_;
    QString path_;
};

QTEST_GUILESS_MAIN(TestZipWizFull)
#include "tst_zipwiz_full.moc"
