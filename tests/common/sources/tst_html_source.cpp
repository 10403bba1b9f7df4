/*
 * Builds HTML pages in memory, saves them and checks which tables, field names, types and values
 * openSource finds. One page, made by page, is encoded in three ways and must read the same each
 * time; other files without a usable table must be refused. The last test goes through
 * Snapshot::load, where the limit on columns applies.
 */
#include "SourceTestSupport.h"
#include "sources/Snapshot.h"
#include "text/KoreanText.h"

#include <QDateTime>
#include <QTemporaryDir>

using namespace tamion;
using namespace tamion::sources;
using namespace tamion::sources::testing;
using db::FieldType;

namespace {

// Returns a page with two tables, putting the given meta tag into its head. The markup is loose on
// purpose of the checks: a row inside a comment, a last row without its end tag, and cells in the
// second table that are never closed.
QString page(const QString& meta) {
    return QStringLiteral(R"(<!DOCTYPE html>
<html><head>%1<title>회원</title><style>td { color: red }</style></head>
<body><p>목록 <b>두 개</b></p>
<table border=1>
  <tr><th>이름</th><th>수량</th><th>가입일</th><th>비고</th></tr>
  <tr><td>김철수</td><td> 12 </td><td>2024-03-05</td><td>서울 &amp; 경기<br>둘째 줄</td></tr>
  <!-- <tr><td>숨은 줄</td></tr> -->
  <tr><td>이영희</td><td></td><td>2023-12-31</td><td></td>
</table>
<TABLE><CAPTION>코드</CAPTION><TR><TD>코드<TD>설명
<TR><TD>A-1<TD colspan=2>첫째
</TABLE>
</body></html>
)")
        .arg(meta);
}

} // namespace

class HtmlSourceTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void readsTables_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("utf-8 declared") << page("<meta charset=\"utf-8\">").toUtf8();
        QTest::newRow("euc-kr declared") << encodeCodePage949(
            page("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=euc-kr\">"));
        // With no charset in the page, the reader has to recognise code page 949 from the bytes.
        QTest::newRow("undeclared code page 949") << encodeCodePage949(page(""));
    }
    void readsTables() {
        QFETCH(QByteArray, bytes);
        const QString path = dir.filePath("members.html");
        writeFile(path, bytes);
        const auto source = openSource(Format::Html, path);
        // A table without a caption is named by its position, one with a caption by its text.
        QCOMPARE(source->tableNames(), (QStringList{"Table1", "코드"}));

        const auto fields = source->fields("Table1");
        QCOMPARE(fieldNames(fields), (QStringList{"이름", "수량", "가입일", "비고"}));
        QCOMPARE(fieldTypes(fields),
                 (QList<FieldType>{FieldType::Text, FieldType::Long, FieldType::Date, FieldType::Text}));
        const auto rows = allRows(*source, "Table1");
        // The commented row is left out, and the row that lacks its end tag still counts.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0][0].toString(), QStringLiteral("김철수"));
        QCOMPARE(rows[0][1].toInt(), 12);
        QCOMPARE(rows[0][2].toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
        QCOMPARE(rows[0][3].toString(), QStringLiteral("서울 & 경기\n둘째 줄"));
        QCOMPARE(rows[1][0].toString(), QStringLiteral("이영희"));
        QVERIFY(rows[1][1].isNull());
        QVERIFY(rows[1][3].isNull());

        // The header has two cells, but the next row spans 1 + 2 = 3 columns, so the third gets
        // the name F3.
        QCOMPARE(fieldNames(source->fields("코드")), (QStringList{"코드", "설명", "F3"}));
        const auto codes = allRows(*source, "코드");
        QCOMPARE(codes.size(), 1);
        QCOMPARE(codes[0][0].toString(), QStringLiteral("A-1"));
        QCOMPARE(codes[0][1].toString(), QStringLiteral("첫째"));
    }

    void notHtmlTables_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("no table") << QByteArray("<html><body><p>이름 없음</p></body></html>");
        // The size is given because the bytes contain zeros, at which a plain string would end.
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
        QTest::newRow("empty") << QByteArray();
    }
    void notHtmlTables() {
        QFETCH(QByteArray, bytes);
        const QString path = dir.filePath("other.htm");
        writeFile(path, bytes);
        QCOMPARE(errorOf([&] { openSource(Format::Html, path); }), 3274);
    }

    // A table wider than a table may be is refused when loaded, in time proportional to its size.
    void tableOfAHundredThousandColumns() {
        QByteArray html = "<table><tr>";
        for (int c = 1; c <= 100000; ++c)
            html += "<td>열" + QByteArray::number(c) + "</td>";
        html += "</tr><tr><td>값</td></tr></table>";
        const QString path = dir.filePath("wide.htm");
        writeFile(path, html);
        // Too many columns raise 3190, apart from the 3274 of a file that is no table at all.
        QCOMPARE(errorOf([&] { Snapshot::load(Format::Html, path); }), 3190);
    }
};

QTEST_GUILESS_MAIN(HtmlSourceTest)
#include "tst_html_source.moc"
