// The road-name directory: importing the address service's files and searching them.
#include "ZipTestDirectory.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "postal/RoadDirectory.h"
#include "postal/RoadWiz.h"
#include "prompt/ScriptedPrompter.h"
#include "text/KoreanText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace drenvik;
using ziptest::entry;

namespace {

// An address line of the published layout, with the fields a case changes.
QString addressLine(const QString& road, int main, const QString& code, const QString& building = {}) {
    // Only the road, main number, code and building vary. The first field, the lot 역삼동 737 and the
    // apartment flag 0 are the same in the lines built here, which lets a case replace one of them
    // by its text.
    return u"11680101312201000015200000|1168010100|서울특별시|강남구|역삼동||0|737|0|116803122010|%1|0|%2|0|"
           u"1168010100|역삼1동|%3||20110729|0|31||%4|"_qs.arg(road)
               .arg(main)
               .arg(code, building);
}

// Writes the lines in code page 949 with CRLF after each, the last included. The file is closed
// when the function returns, so an import that follows reads complete content. A failed QVERIFY
// leaves only this helper; the calling test goes on but is recorded as failed.
void writeFile(const QString& path, const QStringList& lines) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(tamion::encodeCodePage949(lines.join(u"\r\n"_qs) + u"\r\n"_qs));
}

// Opens the directory anew for the count, so it sees what is stored at that path now and not what
// an earlier handle showed.
int rows(const QString& path, const QString& table) {
    auto db = tamion::db::Database::open(path);
    return db->openTable(table)->recordCount();
}

} // namespace

// Imports the sample road files once into path_, and find and serviceInterface then only search
// that directory. The import tests work in temporary folders of their own, so replacing or
// refusing a directory there cannot disturb the searches.
class TestRoadWiz : public QObject {
    Q_OBJECT

    QStringList search(const QString& query, tamion::ScriptedPrompter& prompter) {
        // A new service for each query, because find appends to the list until cls; a shared one
        // would carry the hits of the previous query.
        RoadWiz road(prompter);
        road.setDBPath(path_);
        road.find(query);
        QStringList found;
        for (int i = 0; i < road.listCount(); ++i)
            found << road.list(i);
        return found;
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        path_ = dir_.filePath(u"ROAD.MDB"_qs);
        const QStringList files = roadFilesIn(QStringLiteral(TAMION_SOURCE_DIR "/data/postal/road"));
        QCOMPARE(files.size(), 4);
        QList<qint64> reported;
        importRoadFiles(files, path_, [&](qint64 done, qint64 total) {
            QCOMPARE(total, reported.isEmpty() ? total : reported.front());
            reported << done;
        });
        QVERIFY(!reported.isEmpty());
        // Progress is counted in bytes: the last report equals the sizes of the four files added
        // up.
        QCOMPARE(reported.back(), QFileInfo(files[0]).size() + QFileInfo(files[1]).size() +
                                      QFileInfo(files[2]).size() + QFileInfo(files[3]).size());
        // Hidden entries are listed too, since a leftover whose name starts with a dot would
        // otherwise go unnoticed.
        QCOMPARE(QDir(dir_.path()).entryList({u"*.partial*"_qs}, QDir::Files | QDir::Hidden), QStringList());
    }

    // Queries as users type them, and the whole answer.
    void find_data() {
        // An empty expected list stands for two things in find(): no hits, and the message that
        // the address was not found.
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        const QString financeCenter =
            entry(u"06236"_qs, u"서울특별시 강남구 테헤란로 152 (역삼동, 강남파이낸스센터)"_qs);
        QTest::newRow("road and number") << u"테헤란로 152"_qs << QStringList{financeCenter};
        QTest::newRow("province and district before the road")
            << u"서울 강남구 테헤란로 152"_qs << QStringList{financeCenter};
        // An unknown province is not skipped over: although 테헤란로 152 exists, the query finds
        // nothing.
        QTest::newRow("province name the table lacks") << u"강원특별자치도 테헤란로 152"_qs << QStringList{};
        QTest::newRow("official province name")
            << u"서울특별시 테헤란로 152"_qs << QStringList{financeCenter};
        QTest::newRow("another province") << u"부산 테헤란로 152"_qs << QStringList{};
        QTest::newRow("representative lot") << u"역삼동 737"_qs << QStringList{financeCenter};
        // A building can stand on several lots. 737-1 leads to the same road address as 737, and
        // the answer does not show which lot was asked for.
        QTest::newRow("related lot") << u"역삼동 737-1"_qs << QStringList{financeCenter};
        QTest::newRow("lot with 번지") << u"강남구 역삼동 737번지"_qs << QStringList{financeCenter};
        // Underground numbers are kept apart from those above ground. 지하 396 finds the station,
        // while plain 396 in the next row finds nothing.
        QTest::newRow("underground")
            << u"강남대로 지하 396"_qs
            << QStringList{entry(u"06232"_qs, u"서울특별시 강남구 강남대로 지하 396 (역삼동, 강남역)"_qs)};
        QTest::newRow("underground number without its word") << u"강남대로 396"_qs << QStringList{};
        // 강남대로 runs through two districts, so the district has to match the very entry with that
        // number: 373 is found in 서초구, but 382 is not.
        QTest::newRow("one road in two districts")
            << u"서초구 강남대로 373"_qs
            << QStringList{entry(u"06621"_qs, u"서울특별시 서초구 강남대로 373 (서초동, 홍우빌딩)"_qs)};
        QTest::newRow("district that road number is not in") << u"서초구 강남대로 382"_qs << QStringList{};
        QTest::newRow("sub-number") << u"테헤란로8길 11-5"_qs
                                    << QStringList{entry(u"06234"_qs,
                                                         u"서울특별시 강남구 테헤란로8길 11-5 (역삼동)"_qs)};
        // The 8 belongs to the road name and is not a building number, so 테헤란로 8길 has to be joined
        // into 테헤란로8길 before 11-3 is read as the number.
        QTest::newRow("side road typed apart")
            << u"테헤란로 8길 11-3"_qs
            << QStringList{entry(u"06234"_qs, u"서울특별시 강남구 테헤란로8길 11-3 (역삼동)"_qs)};
        // The stored name is 에이치스퀘어 N동; typing its first word is enough to match.
        QTest::newRow("building name with a space narrows")
            << u"판교역로 235 에이치스퀘어"_qs
            << QStringList{
                   entry(u"13494"_qs, u"경기도 성남시 분당구 판교역로 235 (삼평동, 에이치스퀘어 N동)"_qs)};
        // The order of hits is compared as well. Here 235 comes before 231, so a building search
        // does not sort by number.
        QTest::newRow("building name alone")
            << u"에이치스퀘어"_qs
            << QStringList{
                   entry(u"13494"_qs, u"경기도 성남시 분당구 판교역로 235 (삼평동, 에이치스퀘어 N동)"_qs),
                   entry(u"13494"_qs, u"경기도 성남시 분당구 판교역로 231 (삼평동, 에이치스퀘어 S동)"_qs)};
        // Without a number the whole road is listed, in rising order 134, 152, 521 across both
        // towns.
        QTest::newRow("a road in two towns")
            << u"테헤란로"_qs
            << QStringList{entry(u"06235"_qs, u"서울특별시 강남구 테헤란로 134 (역삼동, 포스코타워 역삼)"_qs),
                           financeCenter,
                           entry(u"06164"_qs, u"서울특별시 강남구 테헤란로 521 (삼성동, 파르나스타워)"_qs)};
        // A 면 is written between the county and the road, and the parentheses then hold the
        // building alone. A 동, as in the rows above, goes inside the parentheses.
        QTest::newRow("town outside a city goes before the road")
            << u"경기 연천군 청신로 1101"_qs
            << QStringList{entry(u"11023"_qs, u"경기도 연천군 청산면 청신로 1101 (청산면 행정복지센터)"_qs)};
        // With neither a 동 nor a building to show, the parentheses are left out altogether.
        QTest::newRow("village lot") << u"청산면 대전리 355-3"_qs
                                     << QStringList{
                                            entry(u"11022"_qs, u"경기도 연천군 청산면 청신로 943"_qs)};
        // 산 15-2 and 15-2 are different lots, so the word 산 must be part of the match; the next
        // row leaves it out and finds nothing.
        QTest::newRow("mountain lot")
            << u"대전리 산 15-2"_qs
            << QStringList{entry(u"11022"_qs, u"경기도 연천군 청산면 청신로 1000"_qs)};
        QTest::newRow("mountain lot typed as a plain lot") << u"대전리 15-2"_qs << QStringList{};
        QTest::newRow("apartment") << u"개포로 310"_qs
                                   << QStringList{entry(
                                          u"06349"_qs,
                                          u"서울특별시 강남구 개포로 310 (개포동, 개포주공1단지아파트)"_qs)};
        // One lot can give several road addresses, and both are listed.
        QTest::newRow("lot shared by two roads' addresses")
            << u"삼성동 159"_qs
            << QStringList{entry(u"06164"_qs, u"서울특별시 강남구 테헤란로 521 (삼성동, 파르나스타워)"_qs),
                           entry(u"06164"_qs, u"서울특별시 강남구 영동대로 513 (삼성동, 코엑스)"_qs)};
        QTest::newRow("sub-number of a long road")
            << u"킨텍스로 217-60"_qs
            << QStringList{entry(u"10390"_qs,
                                 u"경기도 고양시 일산서구 킨텍스로 217-60 (대화동, 킨텍스 제1전시장)"_qs)};
        QTest::newRow("town outside a city with a village")
            << u"에버랜드로 199"_qs
            << QStringList{entry(u"17023"_qs, u"경기도 용인시 처인구 포곡읍 에버랜드로 199 (에버랜드)"_qs)};
        QTest::newRow("a road through two districts")
            << u"세종대로"_qs
            << QStringList{entry(u"04524"_qs, u"서울특별시 중구 세종대로 110 (태평로1가, 서울특별시청)"_qs),
                           entry(u"03172"_qs, u"서울특별시 종로구 세종대로 175 (세종로, 세종문화회관)"_qs),
                           entry(u"03171"_qs, u"서울특별시 종로구 세종대로 209 (세종로, 정부서울청사)"_qs)};
        // 110 lies in 중구, as the row above shows, so asking for it in 종로구 finds nothing.
        QTest::newRow("district narrows a road through two") << u"종로구 세종대로 110"_qs << QStringList{};
        // Five digits are taken as a postal code and not as part of an address.
        QTest::newRow("five-digit code")
            << u"03172"_qs
            << QStringList{entry(u"03172"_qs, u"서울특별시 종로구 세종대로 175 (세종로, 세종문화회관)"_qs)};
    }
    void find() {
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        tamion::ScriptedPrompter prompter;
        QCOMPARE(search(query, prompter), expected);
        // A successful search shows no message, and a failed one shows exactly one.
        QCOMPARE(prompter.shownTexts(),
                 expected.isEmpty() ? QStringList{u"주소를 찾을 수 없습니다."_qs} : QStringList{});
    }

    void serviceInterface() {
        tamion::ScriptedPrompter prompter;
        RoadWiz road(prompter);
        road.find(u"테헤란로 152"_qs); // no directory yet
        QVERIFY(prompter.shownTexts().front().startsWith(u"DBPath 속성이"_qs));
        road.setDBPath(path_);
        road.find(u"테헤란로 152"_qs);
        road.find(u"코엑스"_qs); // find appends until cls
        // One hit from each of the two searches. Indexes start at 0, so list(1) is the hit for 코엑스
        // and list(2) is already out of range.
        QCOMPARE(road.listCount(), 2);
        QCOMPARE(road.listZip(1), u"06164"_qs);
        QCOMPARE(road.listAdd(1), u"서울특별시 강남구 영동대로 513 (삼성동, 코엑스)"_qs);
        // Counts the words of the latest query only: 코엑스 is one word, while the query before it
        // had two.
        QCOMPARE(road.wordCount(), 1);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, road.list(2));
        road.cls();
        QCOMPARE(road.listCount(), 0);
        road.find(u"테"_qs);
        QCOMPARE(prompter.shownTexts().last(), u"두 글자 이상을 입력하셔야 합니다."_qs);
        road.find(u"99999"_qs);
        // The first two messages, for the unset path and the short query, are skipped. An unknown
        // code gives two messages, the one about codes first.
        QCOMPARE(prompter.shownTexts().mid(2), (QStringList{u"우편번호에 대한 주소를 찾을 수 없습니다."_qs,
                                                            u"주소를 찾을 수 없습니다."_qs}));
    }

    // A bad line anywhere leaves the directory that was there, and no partial file.
    void importIsAllOrNothing_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("error");
        QTest::newRow("four-digit code") << QStringList{addressLine(u"새길"_qs, 1, u"0623"_qs)}
                                         << u"line 1: \"0623\" is not a five-digit postal code"_qs;
        // The first line is good and the second is not, so the import has already accepted a line
        // when it fails. Line numbers in errors start at 1.
        QTest::newRow("missing fields") << QStringList{addressLine(u"새길"_qs, 1, u"06236"_qs), u"1|2|3"_qs}
                                        << u"line 2: 3 fields: neither an address line"_qs;
        // The text |0|31| occurs once in the line, so the replacement hits the apartment flag
        // alone.
        QTest::newRow("letters for a number")
            << QStringList{addressLine(u"새길"_qs, 1, u"06236"_qs).replace(u"|0|31|"_qs, u"|X|31|"_qs)}
            << u"line 1: \"X\" is not 0 or 1 (apartment flag)"_qs;
    }
    void importIsAllOrNothing() {
        QFETCH(QStringList, lines);
        QFETCH(QString, error);
        QTemporaryDir folder;
        const QString target = folder.filePath(u"ROAD.MDB"_qs);
        // A good import comes first, so that there is a directory for the failing one to leave in
        // place.
        writeFile(folder.filePath(u"rnaddrkor_seoul.txt"_qs), {addressLine(u"새길"_qs, 7, u"06236"_qs)});
        importRoadFiles(roadFilesIn(folder.path()), target);
        QCOMPARE(rows(target, u"ROAD"_qs), 1);

        writeFile(folder.filePath(u"rnaddrkor_seoul.txt"_qs), lines);
        try {
            importRoadFiles(roadFilesIn(folder.path()), target);
            QFAIL("a bad line was imported");
        } catch (const RoadSourceError& e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(error), e.what());
        }
        QCOMPARE(rows(target, u"ROAD"_qs), 1);
        QCOMPARE(QDir(folder.path()).entryList({u"*.partial*"_qs}, QDir::Files | QDir::Hidden),
                 QStringList());
    }

    // An empty file list is refused, and so is a folder holding only a lot file, because lots need
    // address lines to belong to. Neither attempt may leave a ROAD.MDB behind.
    void importNeedsAddresses() {
        QTemporaryDir folder;
        QVERIFY_THROWS_EXCEPTION(RoadSourceError, importRoadFiles({}, folder.filePath(u"ROAD.MDB"_qs)));
        writeFile(
            folder.filePath(u"jibun_rnaddrkor_seoul.txt"_qs),
            {u"11680101312201000015200000|1168010100|서울특별시|강남구|역삼동||0|737|1|116803122010|0|152|0"_qs});
        QVERIFY_THROWS_EXCEPTION(
            RoadSourceError, importRoadFiles(roadFilesIn(folder.path()), folder.filePath(u"ROAD.MDB"_qs)));
        QVERIFY(!QFile::exists(folder.filePath(u"ROAD.MDB"_qs)));
    }

private:
    QTemporaryDir dir_;
    // Path of the imported directory; empty until initTestCase sets it.
    QString path_;
};

// Importing and searching need no window, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestRoadWiz)
#include "tst_road_wiz.moc"
