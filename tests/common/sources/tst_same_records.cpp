// The same five Korean records written in every format by its own tool read back from the engine alike, so a
// design linked to any of them prints the same labels.

#include "SourceTestSupport.h"
#include "db/Recordset.h"
#include "sources/Snapshot.h"
#include "text/KoreanText.h"

#include <QTemporaryDir>
#include <shapefil.h>

extern "C" {
#include <paradox.h>
}

using namespace tamion;
using namespace tamion::sources;
using namespace tamion::sources::testing;

namespace {

const QStringList fieldOrder{"이름", "주소", "우편번호"};
const QList<QStringList> records{
    {"김철수", "서울특별시 강남구 테헤란로 1", "06236"}, {"이영희", "부산광역시 해운대구 우동 2", "48058"},
    {"박민수", "대구광역시 중구 동성로 3", "41911"},     {"최지우", "인천광역시 남동구 구월동 4", "21556"},
    {"정하늘", "광주광역시 서구 치평동 5", "61945"},
};

QString writeDbf(const QString& folder) {
    const QString path = folder + "/주소록.dbf";
    DBFHandle dbf = DBFCreateEx(QFile::encodeName(path).constData(), "LDID/121");
    const int widths[3] = {20, 60, 7};
    for (int c = 0; c < 3; ++c)
        DBFAddNativeFieldType(dbf, encodeCodePage949(fieldOrder[c]).constData(), 'C', widths[c], 0);
    for (int r = 0; r < records.size(); ++r)
        for (int c = 0; c < 3; ++c)
            DBFWriteStringAttribute(dbf, r, c, encodeCodePage949(records[r][c]).constData());
    DBFClose(dbf);
    return path;
}

QString writeParadox(const QString& folder) {
    const QString path = folder + "/ADDRESS.DB";
    pxdoc_t* px = PX_new();
    const int widths[3] = {20, 60, 7};
    auto* fields = static_cast<pxfield_t*>(px->malloc(px, 3 * sizeof(pxfield_t), "fixture"));
    for (int c = 0; c < 3; ++c)
        fields[c] = {PX_strdup(px, encodeCodePage949(fieldOrder[c]).constData()), pxfAlpha, widths[c], 0};
    PX_create_file(px, fields, 3, QFile::encodeName(path).constData(), pxfFileTypNonIndexDB);
    PX_set_value(px, "codepage", 949);
    for (const QStringList& record : records) {
        QByteArray data(PX_get_recordsize(px), '\0');
        for (int c = 0, offset = 0; c < 3; offset += widths[c], ++c)
            PX_put_data_alpha(px, data.data() + offset, widths[c], encodeCodePage949(record[c]).data());
        PX_put_record(px, data.data());
    }
    PX_close(px);
    PX_delete(px);
    return path;
}

QString writeText(const QString& folder) {
    QString text = fieldOrder.join(u',') + u'\n';
    for (const QStringList& record : records)
        text += record.join(u',') + u'\n';
    const QString path = folder + "/주소록.csv";
    writeFile(path, encodeCodePage949(text));
    return path;
}

QString writeHtml(const QString& folder) {
    QString html = "<html><body><table><tr><th>" + fieldOrder.join("</th><th>") + "</th></tr>\n";
    for (const QStringList& record : records)
        html += "<tr><td>" + record.join("</td><td>") + "</td></tr>\n";
    html += "</table></body></html>";
    const QString path = folder + "/주소록.html";
    writeFile(path, html.toUtf8());
    return path;
}

QString writeWorkbook(const QString& folder, const QString& kind) {
    const QString path = folder + "/주소록." + kind;
    const char* script = R"(
import sys, json
kind, path, rows = sys.argv[1], sys.argv[2], json.loads(sys.argv[3])
if kind == 'xls':
    import xlwt
    book = xlwt.Workbook(encoding='utf-8'); sheet = book.add_sheet('주소록')
    for r, row in enumerate(rows):
        for c, value in enumerate(row): sheet.write(r, c, value)
    book.save(path)
else:
    import openpyxl
    book = openpyxl.Workbook(); sheet = book.active; sheet.title = '주소록'
    for row in rows: sheet.append(row)
    book.save(path)
)";
    QStringList rows{"[\"" + fieldOrder.join("\",\"") + "\"]"};
    for (const QStringList& record : records)
        rows << "[\"" + record.join("\",\"") + "\"]";
    if (runPython(QString::fromUtf8(script), {kind, path, "[" + rows.join(u',') + "]"}) != 0)
        qFatal("python could not write %s", qPrintable(path));
    return path;
}

} // namespace

class SameRecordsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void everyFormatGivesTheSameRecords_data() {
        QTest::addColumn<Format>("format");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("table");
        QTest::newRow("xls") << Format::Excel << writeWorkbook(dir.path(), "xls") << "주소록$";
        QTest::newRow("xlsx") << Format::ExcelXml << writeWorkbook(dir.path(), "xlsx") << "주소록$";
        QTest::newRow("dBASE") << Format::DBase << writeDbf(dir.path()) << "주소록.dbf";
        QTest::newRow("Paradox") << Format::Paradox << writeParadox(dir.path()) << "ADDRESS.DB";
        QTest::newRow("HTML") << Format::Html << writeHtml(dir.path()) << "Table1";
        QTest::newRow("text") << Format::Text << writeText(dir.path()) << "주소록.csv";
    }
    void everyFormatGivesTheSameRecords() {
        QFETCH(Format, format);
        QFETCH(QString, path);
        QFETCH(QString, table);
        const auto snapshot = Snapshot::load(format, path, {TextFormat{u',', true}}, {table});
        const auto recordset =
            snapshot->database().openRecordset("SELECT * FROM [" + engineTableName(table) + "]");
        QCOMPARE(fieldNames(recordset->fields()), fieldOrder);
        QList<QStringList> read;
        for (; !recordset->eof(); recordset->moveNext())
            read << QStringList{recordset->value(0).toString(), recordset->value(1).toString(),
                                recordset->value(2).toString()};
        QCOMPARE(read, records);
    }
};

QTEST_GUILESS_MAIN(SameRecordsTest)
#include "tst_same_records.moc"
