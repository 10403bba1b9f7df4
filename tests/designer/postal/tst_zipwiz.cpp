/*
 * Builds two small postal directories in a temporary folder and drives ZipWiz against them,
 * comparing the entries it lists, the messages it shows, its word counts and its index costs.
 * initTestCase has to run first, since it redirects the settings folder and fills the paths that
 * the later tests open. Each test then makes its own ScriptedPrompter and ZipWiz, so no list or
 * message carries over from one query to the next. The larger tests come in pairs: a _data
 * function supplies named rows, and the function of the same name runs once per row through
 * setDBPath, find and a comparison.
 */
#include "ZipTestDirectory.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "postal/ZipDirectory.h"
#include "postal/ZipWiz.h"
#include "prompt/ScriptedPrompter.h"
#include "settings/Settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace drenvik;
using ziptest::entry;

namespace {

// Texts are compared character for character, so a change of wording or line ending in ZipWiz has
// to be repeated here.
const QString TwoCharacters = u"두 글자 이상을 입력하셔야 합니다."_qs;
const QString NotFound = u"주소를 찾을 수 없습니다."_qs;
const QString CodeNotFound = u"우편번호에 대한 주소를 찾을 수 없습니다."_qs;
const QString NoDirectory = u"DBPath 속성이 지정되어 있지 않거나, 지정된 파일이 없습니다.\r\n"
                            u"먼저 우편번호 데이타베이스의 경로를 지정해 주세요."_qs;

// Reads the list without clearing it, so findTwiceWithoutCls can look at what two searches left
// together.
QStringList entries(const ZipWiz& zip) {
    QStringList found;
    for (int i = 0; i < zip.listCount(); ++i)
        found << zip.list(i);
    return found;
}

// Copies the entries before cls, because cls empties the list and find would otherwise add the
// next results to these.
QStringList search(ZipWiz& zip, const QString& query) {
    zip.find(query, {});
    QStringList found = entries(zip);
    zip.cls();
    return found;
}

} // namespace

class TestZipWiz : public QObject {
    Q_OBJECT

private slots:
    // A failed check here makes Qt Test skip the test functions, so none of them runs with an
    // empty path.
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // Must come before the first use of the settings: homeEntry writes to them, and without
        // this the entry would land in the configuration of whoever runs the tests.
        qputenv("XDG_CONFIG_HOME", dir_.filePath(u"config"_qs).toUtf8());
        QVERIFY2(QFile::exists(ziptest::sampleSource()),
                 "the sample directory data/postal/zip.tsv is missing");
        sample_ = dir_.filePath(u"ZIP.MDB"_qs);
        buildZipDirectory(readZipSource(ziptest::sampleSource()), sample_);

        // The province column spelled the canonical way ("서울시", "울산시", "강원도"), not short.
        partSpelled_ = dir_.filePath(u"canonical.mdb"_qs);
        // The last row keeps the short "경남", so this one directory mixes both spellings and a
        // search cannot settle on a single form for all provinces.
        buildZipDirectory({{u"100-100"_qs, u"서울시"_qs, u"중구"_qs, u"명동1가"_qs, {}, {}},
                           {u"100-101"_qs, u"서울시"_qs, u"중구"_qs, u"명동2가"_qs, {}, {}},
                           {u"680-100"_qs, u"울산시"_qs, u"남구"_qs, u"달동"_qs, {}, {}},
                           {u"200-100"_qs, u"강원도"_qs, u"춘천시"_qs, u"효자1동"_qs, {}, {}},
                           {u"641-100"_qs, u"경남"_qs, u"창원시"_qs, u"용호동"_qs, {}, {}}},
                          partSpelled_);
    }

    void findOnSample_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("messages");

        const QString gaepo = u"서울 강남구 개포1동"_qs;
        // Several results keep the building and lot range of their rows. 135-874 appears twice
        // because two ranges, 560∼569 and 640∼655, share that code.
        const QStringList gaepo1 = {entry(u"135-240"_qs, gaepo),
                                    entry(u"135-870"_qs, gaepo + u" 한빛아파트 (1∼12동)"_qs),
                                    entry(u"135-871"_qs, gaepo + u" 한빛아파트 (13∼30동)"_qs),
                                    entry(u"135-872"_qs, gaepo + u" 소나무아파트 (101∼108동)"_qs),
                                    entry(u"135-873"_qs, gaepo + u" 경남아파트"_qs),
                                    entry(u"135-874"_qs, gaepo + u" 560∼569"_qs),
                                    entry(u"135-874"_qs, gaepo + u" 640∼655"_qs),
                                    entry(u"135-875"_qs, gaepo + u" 660"_qs)};
        // Takes the two 한빛아파트 rows, 135-870 and 135-871, which all the spellings of "apartment"
        // below must reach.
        const QStringList hanbit = gaepo1.mid(1, 2);
        const QStringList samsung = {entry(u"135-097"_qs, u"서울 강남구 삼성동"_qs),
                                     entry(u"135-731"_qs, u"서울 강남구 삼성동 한국무역센터"_qs),
                                     entry(u"135-732"_qs, u"서울 강남구 삼성동 코엑스"_qs),
                                     entry(u"135-915"_qs, u"서울 강남구 삼성동 1∼99"_qs),
                                     entry(u"135-916"_qs, u"서울 강남구 삼성동 100∼199"_qs),
                                     entry(u"135-917"_qs, u"서울 강남구 삼성동 산1∼20"_qs)};
        const QStringList yongho = {entry(u"641-010"_qs, u"경남 창원시 의창구 용호동"_qs),
                                    entry(u"641-820"_qs, u"경남 창원시 의창구 용호동 1∼80"_qs),
                                    entry(u"641-821"_qs, u"경남 창원시 의창구 용호동 81∼160"_qs)};
        const QStringList samsan = {entry(u"680-010"_qs, u"울산 남구 삼산동"_qs),
                                    entry(u"680-811"_qs, u"울산 남구 삼산동 1∼150"_qs),
                                    entry(u"680-812"_qs, u"울산 남구 삼산동 151∼300"_qs)};
        const QString seongnae = u"서울 강동구 성내1동"_qs;
        // Holds 성내2동 as well as 성내1동, because a lot search looks at towns beyond the typed number
        // before it filters.
        const QStringList seongnaeAll = {entry(u"134-030"_qs, seongnae),
                                         entry(u"134-811"_qs, seongnae + u" 111-1∼8"_qs),
                                         entry(u"134-812"_qs, seongnae + u" 111-9∼54"_qs),
                                         entry(u"134-813"_qs, seongnae + u" 120-30∼125-10"_qs),
                                         entry(u"134-814"_qs, seongnae + u" 293-22"_qs),
                                         entry(u"134-031"_qs, u"서울 강동구 성내2동"_qs),
                                         entry(u"134-815"_qs, u"서울 강동구 성내2동 400∼450"_qs)};

        // Leaving out messages means that none may be shown, not that they go unchecked.
        const auto row = [](const char* name, const QString& query, const QStringList& expected,
                            const QStringList& messages = {}) {
            QTest::newRow(name) << query << expected << messages;
        };
        // An empty query is silent, while a single character gets a message. Length counts after
        // trimming, so "  동 " is still one character.
        row("empty query", QString(), {});
        row("one character", u"가"_qs, {}, {TwoCharacters});
        row("one character after trimming", u"  동 "_qs, {}, {TwoCharacters});
        // A lone result drops the range of its row and ends in a blank, leaving room for a lot:
        // "(1∼12동)" is not in the expected text.
        row("code", u"135-870"_qs, {entry(u"135-870"_qs, gaepo + u" 한빛아파트 "_qs)});
        // One entry stands for both rows of the code, with neither range shown.
        row("code shared by two rows", u"135-874"_qs, {entry(u"135-874"_qs, gaepo + u" "_qs)});
        row("code not in the directory", u"999-999"_qs, {}, {CodeNotFound, NotFound});
        // Six digits without a hyphen still count as a code, as the code message before the
        // general one shows.
        row("code without hyphen", u"135874"_qs, {}, {CodeNotFound, NotFound});
        row("town", u"개포1동"_qs, gaepo1);
        row("building", u"강남파이낸스빌딩"_qs,
            {entry(u"135-911"_qs, u"서울 강남구 역삼1동 강남파이낸스빌딩 "_qs)});
        row("APT", u"한빛APT"_qs, hanbit);
        row("apt lower case", u"한빛apt"_qs, hanbit);
        row("at sign", u"한빛@"_qs, hanbit);
        row("(아)", u"한빛(아)"_qs, hanbit);
        row("A.P.T.", u"한빛a.p.t."_qs, hanbit);
        row("A.P.T", u"한빛A.P.T"_qs, hanbit);
        row("서울특별시", u"서울특별시 삼성동"_qs, samsung);
        row("서울", u"서울 삼성동"_qs, samsung);
        row("서울시", u"서울시 삼성동"_qs, samsung);
        row("경상남도", u"경상남도 용호동"_qs, yongho);
        row("경남도", u"경남도 용호동"_qs, yongho);
        row("경남", u"경남 용호동"_qs, yongho);
        row("울산광역시", u"울산광역시 삼산동"_qs, samsan);
        row("울산", u"울산 삼산동"_qs, samsan);
        row("울산직할시", u"울산직할시 삼산동"_qs, samsan);
        row("세종특별자치시", u"세종특별자치시 도담동"_qs, {entry(u"339-001"_qs, u"세종 도담동 "_qs)});
        row("세종시", u"세종시 도담동"_qs, {entry(u"339-001"_qs, u"세종 도담동 "_qs)});
        row("세종", u"세종 도담동"_qs, {entry(u"339-001"_qs, u"세종 도담동 "_qs)});
        // No message is expected: the province is given up quietly and the 삼성동 rows of 서울 are
        // listed.
        row("province without the town falls back to the country", u"제주 삼성동"_qs, samsung);
        row("district and town", u"강남구 청담동"_qs,
            {entry(u"135-130"_qs, u"서울 강남구 청담동"_qs),
             entry(u"135-918"_qs, u"서울 강남구 청담동 1∼60"_qs),
             entry(u"135-919"_qs, u"서울 강남구 청담동 61∼135"_qs)});
        row("district named after its city", u"수원시 권선구 고색동"_qs,
            {entry(u"441-110"_qs, u"경기 수원시 권선구 고색동 "_qs)});
        row("province, city, district, town", u"경기 수원시 권선구 고색동"_qs,
            {entry(u"441-110"_qs, u"경기 수원시 권선구 고색동 "_qs)});
        row("city without its district", u"수원시 인계동"_qs,
            {entry(u"442-190"_qs, u"경기 수원시 팔달구 인계동 "_qs)});
        row("district and a building after its last town", u"강남구 한빛아파트"_qs, hanbit);
        // Unlike an unmatched province, a known district is not dropped to search the rest of the
        // country, so this ends in a message.
        row("district and an unknown town", u"강남구 없는동"_qs, {}, {NotFound});
        // 652 falls in 640∼655 and not in 560∼569, so one row remains, and the typed lot takes the
        // place of its range.
        row("numbered town and lot", u"강남구 개포1동 652"_qs, {entry(u"135-874"_qs, gaepo + u" 652"_qs)});
        row("two words: town and lot", u"개포1동 652"_qs, {entry(u"135-874"_qs, gaepo + u" 652"_qs)});
        row("two ranges of one code", u"대치2동 1050"_qs,
            {entry(u"135-884"_qs, u"서울 강남구 대치2동 1050"_qs)});
        // Building 15 lies in "(13∼30동)" and outside "(1∼12동)", which picks 135-871 over 135-870.
        row("apartment building before 동", u"개포1동 한빛아파트 15동"_qs,
            {entry(u"135-871"_qs, gaepo + u" 한빛아파트 15동"_qs)});
        // Only the part before the hyphen is the building: 15 selects the range, while 1203 is
        // just carried into the entry.
        row("apartment building before a hyphen", u"개포1동 한빛아파트 15-1203"_qs,
            {entry(u"135-871"_qs, gaepo + u" 한빛아파트 15-1203"_qs)});
        // Lettered buildings follow the 가나다 order, where 다 is third and 바 sixth; the two queries
        // must land on different codes of the same apartment.
        row("apartment of lettered buildings", u"시온아파트 다동"_qs,
            {entry(u"135-880"_qs, u"서울 강남구 개포4동 시온아파트 다동"_qs)});
        row("apartment of later lettered buildings", u"시온아파트 바동"_qs,
            {entry(u"135-885"_qs, u"서울 강남구 개포4동 시온아파트 바동"_qs)});
        // Within lot 111 the sub-number decides: 5 belongs to 111-1∼8, and 20 in the next row to
        // 111-9∼54.
        row("sub-number range of one lot", u"강동구 성내1동 111-5"_qs,
            {entry(u"134-811"_qs, seongnae + u" 111-5"_qs)});
        row("later sub-number range", u"강동구 성내1동 111-20"_qs,
            {entry(u"134-812"_qs, seongnae + u" 111-20"_qs)});
        // For 120-30∼125-10 the sub-number counts only at the two ends. 122 is strictly between
        // 120 and 125, so 122-3 matches although 3 is below 30.
        row("lot between two main numbers", u"강동구 성내1동 122-3"_qs,
            {entry(u"134-813"_qs, seongnae + u" 122-3"_qs)});
        row("lot at the start's main number", u"강동구 성내1동 120-31"_qs,
            {entry(u"134-813"_qs, seongnae + u" 120-31"_qs)});
        // The end of a range is included: 125-10 is the last lot that 120-30∼125-10 accepts.
        row("lot at the end's main number", u"강동구 성내1동 125-10"_qs,
            {entry(u"134-813"_qs, seongnae + u" 125-10"_qs)});
        row("single lot with sub-number", u"성내1동 293-22"_qs,
            {entry(u"134-814"_qs, seongnae + u" 293-22"_qs)});
        // 120-5 has the main number of the start but a sub-number below 30, so no range takes it.
        // A filter that leaves nothing is ignored, and the unfiltered rows come back, those of
        // 성내2동 included.
        row("filter that would remove everything", u"강동구 성내1동 120-5"_qs, seongnaeAll);
        // The prefix 산 is part of the lot: 산85 and plain 85 in the same town have different codes.
        row("mountain lot", u"강동구 고덕1동 산85"_qs,
            {entry(u"134-802"_qs, u"서울 강동구 고덕1동 산85"_qs)});
        row("plain lot beside mountain lots", u"강동구 고덕1동 85"_qs,
            {entry(u"134-803"_qs, u"서울 강동구 고덕1동 85"_qs)});
        // Boxes are grouped by hundreds: 123 belongs to 0100-0199, while 99 belongs to the first
        // group, which starts at 0001.
        row("box 123", u"서울강남우체국 사서함 123"_qs,
            {entry(u"135-621"_qs, u"서울 강남구 서울강남우체국사서함 0100-0199 "_qs)});
        row("box 99", u"서울강남 사서함 99"_qs,
            {entry(u"135-620"_qs, u"서울 강남구 서울강남우체국사서함 0001-0099 "_qs)});
        // The trailing 호 does not stop 1234 from being read as a number, which gives 1200-1299.
        row("box 1234호", u"서울강남우체국 사서함 1234호"_qs,
            {entry(u"135-632"_qs, u"서울 강남구 서울강남우체국사서함 1200-1299 "_qs)});
        row("box after 우체국사서함", u"무역센터 우체국사서함 150"_qs,
            {entry(u"135-661"_qs, u"서울 강남구 무역센터우체국사서함 0100-0199 "_qs)});
        // An office without box ranges is found by name alone. An office with ranges needs a
        // number, so the next two rows, one without a number and one with it in words, end in
        // NotFound.
        row("box of an office without ranges", u"서울강동우체국 사서함"_qs,
            {entry(u"134-690"_qs, u"서울 강동구 서울강동우체국사서함 "_qs)});
        row("listed office without a box number", u"서울강남우체국 사서함"_qs, {}, {NotFound});
        row("box number in words", u"서울강남 사서함 일호"_qs, {}, {NotFound});
        row("town number typed apart, nothing found", u"고양시 1가 5"_qs, {}, {NotFound});
    }
    // Both lists are compared whole, so a wrong order, a duplicate entry or an extra message fails
    // the row.
    void findOnSample() {
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, messages);
        tamion::ScriptedPrompter prompter;
        ZipWiz zip(prompter);
        zip.setDBPath(sample_);
        QCOMPARE(search(zip, query), expected);
        QCOMPARE(prompter.shownTexts(), messages);
    }

    // Each search seeks an index and walks only the run of entries it takes (or the districts of one city).
    void searchCost_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("seeks");
        QTest::addColumn<int>("moves");
        QTest::newRow("code") << u"135-870"_qs << 1 << 0;
        // The eight moves match the eight 개포1동 entries expected in findOnSample; in the same way,
        // three moves match 청담동 and six match 삼성동.
        QTest::newRow("town") << u"개포1동"_qs << 2 << 8;
        QTest::newRow("district and town") << u"강남구 청담동"_qs << 2 << 3;
        QTest::newRow("province and town") << u"서울 삼성동"_qs << 3 << 6;
        QTest::newRow("city without its district") << u"수원시 인계동"_qs << 2 << 16;
        // Finds one entry but makes 17 moves against 8 for the plain town, because the lot filter
        // runs over a wider walk than 개포1동 itself.
        QTest::newRow("numbered town and lot") << u"강남구 개포1동 652"_qs << 2 << 17;
        QTest::newRow("box") << u"서울강남우체국 사서함 123"_qs << 1 << 0;
    }
    void searchCost() {
        QFETCH(QString, query);
        QFETCH(int, seeks);
        QFETCH(int, moves);
        tamion::ScriptedPrompter prompter;
        ZipWiz zip(prompter);
        zip.setDBPath(sample_);
        zip.find(query);
        // Keeps a search that finds nothing from passing on its cost alone.
        QVERIFY(zip.listCount() > 0);
        // Exact counts, so a cheaper search fails too and the table must then be updated.
        QCOMPARE(zip.lastCost().seeks, seeks);
        QCOMPARE(zip.lastCost().moves, moves);
    }

    void messageIcons() {
        tamion::ScriptedPrompter prompter;
        ZipWiz zip(prompter);
        // Runs before setDBPath on purpose, to get the message about the missing directory.
        zip.find(u"개포1동"_qs);
        zip.setDBPath(sample_);
        zip.find(u"가"_qs);
        zip.find(u"000-000"_qs);
        const QList<tamion::ScriptedPrompter::Shown>& shown = prompter.shown();
        // Three searches give four boxes, since the unknown code 000-000 shows two. The size is
        // checked first because the lines below index up to 3.
        QCOMPARE(shown.size(), 4);
        QCOMPARE(shown[0].text, NoDirectory);
        QCOMPARE(shown[0].icon, tamion::MsgIcon::Error);
        QCOMPARE(shown[1].icon, tamion::MsgIcon::Error);
        QCOMPARE(shown[2].icon, tamion::MsgIcon::Warning);
        QCOMPARE(shown[3].icon, tamion::MsgIcon::Warning);
        for (const auto& box : shown)
            QCOMPARE(box.buttons, tamion::MsgButtons::Ok);
    }

    void wordCount_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("words");
        QTest::newRow("one") << u"개포1동"_qs << 1;
        QTest::newRow("double spaces") << u"강남구   청담동"_qs << 2;
        QTest::newRow("three") << u"강남구 개포1동 652"_qs << 3;
        // Three typed words count as two: 1가 is joined to the word before it, and 5 stays apart.
        QTest::newRow("number joined to its town") << u"고양시 1가 5"_qs << 2;
    }
    void wordCount() {
        QFETCH(QString, query);
        QFETCH(int, words);
        tamion::ScriptedPrompter prompter;
        ZipWiz zip(prompter);
        zip.setDBPath(sample_);
        // The count is read after find because it describes the query of that search.
        zip.find(query);
        QCOMPARE(zip.wordCount(), words);
    }

    void provinceSpelledCanonically_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        // The query 명동 carries no number and matches as the start of a name, so both 명동1가 and 명동2가
        // are expected.
        const QStringList myeongdong = {entry(u"100-100"_qs, u"서울시 중구 명동1가"_qs),
                                        entry(u"100-101"_qs, u"서울시 중구 명동2가"_qs)};
        QTest::newRow("서울특별시") << u"서울특별시 명동"_qs << myeongdong;
        QTest::newRow("서울") << u"서울 명동"_qs << myeongdong;
        QTest::newRow("서울시") << u"서울시 명동"_qs << myeongdong;
        QTest::newRow("울산직할시") << u"울산직할시 달동"_qs
                                    << QStringList{entry(u"680-100"_qs, u"울산시 남구 달동 "_qs)};
        QTest::newRow("강원") << u"강원 효자1동"_qs
                              << QStringList{entry(u"200-100"_qs, u"강원도 춘천시 효자1동 "_qs)};
        // Goes the other way from the rows above: the long name has to reach the short "경남" in the
        // directory.
        QTest::newRow("경상남도") << u"경상남도 용호동"_qs
                                  << QStringList{entry(u"641-100"_qs, u"경남 창원시 용호동 "_qs)};
    }
    void provinceSpelledCanonically() {
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        tamion::ScriptedPrompter prompter;
        ZipWiz zip(prompter);
        zip.setDBPath(partSpelled_);
        QCOMPARE(search(zip, query), expected);
    }

    void findTwiceWithoutCls() {
        tamion::ScriptedPrompter prompter;
        ZipWiz zip(prompter);
        zip.setDBPath(sample_);
        zip.find(u"강남구 청담동"_qs);
        zip.find(u"135-870"_qs);
        // The second search adds to the first. The 135-870 entry keeps "(1∼12동)" here, though the
        // same code searched alone loses it, because the list now holds four entries instead of
        // one.
        QCOMPARE(entries(zip),
                 (QStringList{entry(u"135-130"_qs, u"서울 강남구 청담동"_qs),
                              entry(u"135-918"_qs, u"서울 강남구 청담동 1∼60"_qs),
                              entry(u"135-919"_qs, u"서울 강남구 청담동 61∼135"_qs),
                              entry(u"135-870"_qs, u"서울 강남구 개포1동 한빛아파트 (1∼12동)"_qs)}));
        zip.cls();
        QCOMPARE(zip.listCount(), 0);
    }

    void listParts() {
        tamion::ScriptedPrompter prompter;
        ZipWiz zip(prompter);
        zip.setDBPath(sample_);
        zip.find(u"강남구 청담동"_qs);
        QCOMPARE(zip.listCount(), 3);
        QCOMPARE(zip.listZip(1), u"135-918"_qs);
        QCOMPARE(zip.listAdd(1), u"서울 강남구 청담동 1∼60"_qs);
        // Indexes start at zero, so with three entries 3 is the first one past the end. Both sides
        // of the range throw instead of returning an empty text.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, zip.list(3));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, zip.listZip(-1));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, zip.listAdd(3));
    }

    void homeEntry() {
        const QString home = entry(u"135-874"_qs, u"서울 강남구 개포1동 652"_qs);
        // A static call made before any ZipWiz exists, so the entry has to reach the search
        // through the stored settings.
        ZipWiz::setHomeEntry(home);
        tamion::ScriptedPrompter prompter;
        ZipWiz zip(prompter);
        zip.setDBPath(sample_);
        // The blanks around 우리집 are trimmed before the word is recognised, and the stored entry
        // comes back unchanged.
        QCOMPARE(search(zip, u" 우리집 "_qs), QStringList{home});
        QVERIFY(prompter.shown().isEmpty());
        QCOMPARE(tamion::settingText(u"Zip"_qs, u"HomeEntry"_qs), home);
        QVERIFY(QFile::exists(tamion::settingsFilePath()));
        // Confirms that the redirection in initTestCase took effect and the file was written
        // inside the temporary folder.
        QVERIFY(tamion::settingsFilePath().startsWith(dir_.path()));
    }

    void missingDirectory() {
        tamion::ScriptedPrompter prompter;
        ZipWiz zip(prompter);
        const QString missing = dir_.filePath(u"nowhere/ZIP.MDB"_qs);
        try {
            zip.setDBPath(missing);
            // Reached only when setDBPath does not throw; without it the test would pass over a
            // missing exception.
            QFAIL("opening a missing directory must fail");
        } catch (const tamion::db::DbError& error) {
            QCOMPARE(error.number(), tamion::db::jet::FileNotFound);
        }
        // The path is kept although opening it failed. The later search then reports the missing
        // directory in a message, not by an exception.
        QCOMPARE(zip.dbPath(), missing);
        zip.find(u"개포1동"_qs);
        QCOMPARE(prompter.shownTexts(), QStringList{NoDirectory});
        QCOMPARE(zip.listCount(), 0);
    }

    void databaseWithoutTheTable() {
        const QString path = dir_.filePath(u"other.mdb"_qs);
        {
            // The inner block releases the database before ZipWiz opens the same file.
            auto db = tamion::db::Database::create(path, u";LANGID=0x0412;CP=949;COUNTRY=0"_qs);
            db->createTable({u"Other"_qs, {{u"A"_qs}}, {}});
        }
        tamion::ScriptedPrompter prompter;
        ZipWiz zip(prompter);
        QVERIFY_THROWS_EXCEPTION(tamion::db::DbError, zip.setDBPath(path));
        // The engine's failure reaches the caller of a search too; nothing is listed.
        QVERIFY_THROWS_EXCEPTION(tamion::db::DbError, zip.find(u"개포1동"_qs));
        QCOMPARE(zip.listCount(), 0);
        // A file that opens but lacks the table is reported by exception alone, in contrast to a
        // missing file, where find shows a message.
        QVERIFY(prompter.shown().isEmpty());
    }

private:
    // Removes the folder with its databases and settings when the test object is destroyed, so
    // everything written must stay under it.
    QTemporaryDir dir_;
    QString sample_;
    QString partSpelled_;
};

// Runs with a QCoreApplication and needs no display. The .moc include after it is required because
// a Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestZipWiz)
#include "tst_zipwiz.moc"
