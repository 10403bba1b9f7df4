// Reading the directory's result pages: records from cells, names and types, addresses, the next-page
// image, the declared charset, and the addresses the control may fetch.

#include "core/PageDecoding.h"
#include "core/PageParser.h"
#include "core/PortalAddress.h"
#include "text/KoreanText.h"

#include <QTest>

using namespace kestal;

namespace {

QString row(const QString& name, const QString& phone, const QString& address) {
    return QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td></tr>").arg(name, phone, address);
}

} // namespace

class KestalPageParseTest : public QObject {
    Q_OBJECT

private slots:
    void records_data() {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QStringList>("entries"); // values joined by ";"
        QTest::addColumn<bool>("next");
        QTest::newRow("name and type")
            << row("▣ 가나 상회 (도매)", "02-123-4567", "서울 강남구") + "<img src=i_next.gif>"
            << QStringList{"가나상회;도매;02-123-4567;서울강남구;;"} << true;
        QTest::newRow("head office mark before the type") << row("▣ 다라식당 (대) (한식)", "051", "부산")
                                                          << QStringList{"다라식당;한식;051;부산;;"} << false;
        QTest::newRow("head office mark after the type") << row("▣ 다라식당 (한식)(대)", "051", "부산")
                                                         << QStringList{"다라식당;한식;051;부산;;"} << false;
        QTest::newRow("no type") << row("▣ <b>마바</b>&nbsp;문구", "031", "수원")
                                 << QStringList{"마바문구;;031;수원;;"} << false;
        QTest::newRow("postal code, address and detail")
            << row("▣ 가", "1", "[135-080] 서울특별시 강남구 역삼동 (역삼빌딩 2층)")
            << QStringList{"가;;1;서울특별시강남구역삼동;역삼빌딩2층;135-080"} << false;
        QTest::newRow("short address stays whole")
            << row("▣ 가", "1", "제주시 연동 (1층)") << QStringList{"가;;1;제주시연동(1층);;"} << false;
        QTest::newRow("bracket too early is no detail")
            << row("▣ 가", "1", "가(나다라마바사아자차카)") << QStringList{"가;;1;가(나다라마바사아자차카);;"}
            << false;
        QTest::newRow("upper and mixed case cells")
            << "<TR><TD>▣ 가</TD><Td>1</tD><td>2</TD></TR>" << QStringList{"가;;1;2;;"} << false;
        QTest::newRow("two records") << row("▣ 가", "1", "2") + row("▣ 나", "3", "4")
                                     << QStringList{"가;;1;2;;", "나;;3;4;;"} << false;
        QTest::newRow("no marker") << row("가", "1", "2") + "i_next.gif" << QStringList{} << true;
        QTest::newRow("marker outside a cell") << "<p>▣ 가</p>" << QStringList{} << false;
        QTest::newRow("name cell never closes, the next record is read")
            << "<tr><td>▣ 가<td>1</td><td>2</td></tr>" + row("▣ 나", "3", "4") << QStringList{"나;;3;4;;"}
            << false;
        QTest::newRow("address cell never closes")
            << "<tr><td>▣ 가</td><td>1</td><td>2</tr>" << QStringList{} << false;
        QTest::newRow("truncated page")
            << row("▣ 가", "1", "2") + "<tr><td>▣ 나</td><td>02-" << QStringList{"가;;1;2;;"} << false;
        QTest::newRow("tags break off")
            << "<tr><td>▣ 가</td><td>1</td><td>2</td><img src=\"i_nex" << QStringList{"가;;1;2;;"} << false;
    }
    void records() {
        QFETCH(QString, html);
        QFETCH(QStringList, entries);
        const ParsedPage page = wlParsePage(html);
        QStringList found;
        for (const QStringList& values : page.records) {
            QCOMPARE(values.size(), 6);
            found << values.join(u';');
        }
        QCOMPARE(found, entries);
        QTEST(page.hasNextPage, "next");
    }

    // Many markers in cells that never close give nothing (their cost is one pass: bench/control).
    void manyOpenCellsGiveNothing() {
        QString html = QStringLiteral("<table>");
        for (int i = 0; i < 100000; ++i)
            html += QStringLiteral("<td>▣ 이름");
        QVERIFY(wlParsePage(html).records.isEmpty());
    }

    void decoding_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("text");
        const QString korean = QStringLiteral("똠방각하 뷁");
        const QByteArray cp949 = tamion::encodeCodePage949(korean);
        QTest::newRow("header euc-kr reads 949")
            << cp949 << QByteArray("text/html; charset=EUC-KR") << korean;
        QTest::newRow("header utf-8")
            << korean.toUtf8() << QByteArray("text/html;charset=\"utf-8\"") << korean;
        QTest::newRow("meta charset") << QByteArray("<meta charset=utf-8>") + korean.toUtf8()
                                      << QByteArray("text/html") << "<meta charset=utf-8>" + korean;
        QTest::newRow("meta http-equiv")
            << QByteArray("<META HTTP-EQUIV='Content-Type' CONTENT='text/html; charset=ks_c_5601-1987'>") +
                   cp949
            << QByteArray()
            << "<META HTTP-EQUIV='Content-Type' CONTENT='text/html; charset=ks_c_5601-1987'>" + korean;
        QTest::newRow("nothing declared is 949") << cp949 << QByteArray() << korean;
        QTest::newRow("unknown charset is 949")
            << cp949 << QByteArray("text/html; charset=x-nonsense") << korean;
        QTest::newRow("header wins over meta")
            << QByteArray("<meta charset=windows-949>") + korean.toUtf8()
            << QByteArray("text/html; charset=utf-8") << "<meta charset=windows-949>" + korean;
        QTest::newRow("byte order mark")
            << QByteArray("\xEF\xBB\xBF") + korean.toUtf8() << QByteArray() << korean;
    }
    void decoding() {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QTEST(decodePage(body, contentType), "text");
    }

    // Bytes that do not fit the declared charset become replacement characters; the rest still reads.
    void brokenAndMixedEncodings() {
        const QString asUtf8 = decodePage(QStringLiteral("가").toUtf8() + tamion::encodeCodePage949("나") +
                                              QStringLiteral("다").toUtf8(),
                                          "text/html; charset=utf-8");
        QVERIFY(asUtf8.startsWith(QStringLiteral("가")));
        QVERIFY(asUtf8.endsWith(QStringLiteral("다")));
        QVERIFY(asUtf8.contains(QChar::ReplacementCharacter));
        QVERIFY(!decodePage(QByteArray("\xFF\xFE\x80\x81", 4), {}).isNull());
    }

    void portalAddresses_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("portal");
        QTest::addColumn<bool>("allowed");
        const QString portal = QStringLiteral("http://127.0.0.1:8080/sonadan/list");
        QTest::newRow("the result page") << "http://127.0.0.1:8080/sonadan/list?q=1&posi=1" << portal << true;
        QTest::newRow("https of it") << "https://127.0.0.1:8080/sonadan/list" << portal << true;
        QTest::newRow("setting without scheme") << "http://www.sonadan.kr/dir/list.asp?posi=1"
                                                << "www.sonadan.kr/dir" << true;
        QTest::newRow("host letter case") << "http://WWW.Sonadan.kr/dir/x"
                                          << "www.sonadan.kr/dir" << true;
        QTest::newRow("other path") << "http://127.0.0.1:8080/other?x=/sonadan/list" << portal << false;
        QTest::newRow("other port") << "http://127.0.0.1:8081/sonadan/list" << portal << false;
        QTest::newRow("portal only in the query")
            << "http://evil.example/?u=http://127.0.0.1:8080/sonadan/list" << portal << false;
        QTest::newRow("portal as user name")
            << "http://127.0.0.1:8080@evil.example/sonadan/list" << portal << false;
        QTest::newRow("file address") << "file:///127.0.0.1:8080/sonadan/list" << portal << false;
        QTest::newRow("javascript") << "javascript:alert('http://127.0.0.1:8080/sonadan/list')" << portal
                                    << false;
        QTest::newRow("no setting") << "http://127.0.0.1:8080/sonadan/list" << QString() << false;
        QTest::newRow("the box's prompt") << "여기에 URL을 입력해 주세요." << portal << false;
    }
    void portalAddresses() {
        QFETCH(QString, address);
        QFETCH(QString, portal);
        QTEST(isPortalAddress(QUrl(address, QUrl::StrictMode), portal), "allowed");
    }
};

QTEST_GUILESS_MAIN(KestalPageParseTest)
#include "tst_kestal_page_parse.moc"
