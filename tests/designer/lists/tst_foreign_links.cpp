// Links to foreign sources: delimited text and real Access files, read into read-only snapshots.

#include "ScriptedListChooser.h"
#include "lists/ListLink.h"
#include "lists/ListRecordSource.h"
#include "lists/SourceKinds.h"
#include "prompt/ScriptedPrompter.h"
#include "text/KoreanText.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace drenvik;
using tamion::ScriptedPrompter;

namespace {

struct Harness {
    DataLink link;
    ScriptedPrompter prompter;
    ScriptedListChooser chooser;
    ListLink list{link, prompter, chooser};
};

// The shared folder beside the source tree, or where TAMION_SHARED_DIR points (a worktree elsewhere).
QString jetFixture(const QString& name) {
    return qEnvironmentVariable("TAMION_SHARED_DIR", QStringLiteral(TAMION_SHARED_DIR)) +
           QStringLiteral("/fixtures/jet/") + name;
}

} // namespace

class TestForeignLinks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }
    void textFiles_data();
    void textFiles();
    void realAccessFiles_data();
    void realAccessFiles();
    void wrongFormat_data();
    void wrongFormat();
    void cancelledLoadSaysSo();

private:
    QTemporaryDir dir_;
};

void TestForeignLinks::textFiles_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("delimit");
    QTest::addColumn<QString>("sepChr");
    QTest::addColumn<bool>("header");
    QTest::addColumn<QString>("connect");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("current");

    QTest::newRow("comma with a header, UTF-8 with BOM")
        << "주소록.csv"
        << QByteArray("\xEF\xBB\xBF") + QStringLiteral("이름,주소\r\n김철수,서울\r\n이영희,부산\r\n").toUtf8()
        << 1 << "" << true << "Text;Format = CSVDelimited;ColNameHeader =True" << QStringList{"이름", "주소"}
        << "김철수";
    QTest::newRow("tab without a header, code page 949")
        << "명단.txt" << tamion::encodeCodePage949(QStringLiteral("똠방각하\t서울\n홍길동\t부산\n")) << 0
        << "" << false << "Text;Format = TabDelimited;ColNameHeader =False" << QStringList{"F1", "F2"}
        << "똠방각하";
    QTest::newRow("a delimiter of the user's own, UTF-8")
        << "거래처.txt" << QStringLiteral("상호;전화\n한빛;02-1234\n").toUtf8() << 2 << ";" << true
        << "Text;Format = Delimited(;);ColNameHeader =True" << QStringList{"상호", "전화"} << "한빛";
}

void TestForeignLinks::textFiles() {
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    QFETCH(int, delimit);
    QFETCH(QString, sepChr);
    QFETCH(bool, header);
    QFETCH(QString, connect);
    QFETCH(QStringList, fields);
    QFETCH(QString, current);

    const QString path = dir_.filePath(fileName);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    Harness h;
    h.chooser.textFormat = TextFormat{delimit, sepChr, header};
    h.list.wlOpenList(path, dbText, {});

    QVERIFY2(h.prompter.shown().isEmpty(), qPrintable(h.prompter.shownTexts().join(u'|')));
    QCOMPARE(h.chooser.textFormatAsked, 1);
    QVERIFY(h.link.DataUsed);
    QCOMPARE(h.link.DBType, qint16(dbText));
    QCOMPARE(h.link.DataDBPath, dir_.path()); // the folder is the database
    QCOMPARE(h.link.DataTblName, fileName);   // the file is the table
    QCOMPARE(h.link.DBConnectStr, connect);
    QCOMPARE(h.list.fieldNames(false), fields);
    QCOMPARE(ListRecordSource(h.list).fieldValue(fields[0])->toString(), current);

    QVERIFY(h.list.isReadOnly());
    QVERIFY(!h.list.ensureWritable());
    QCOMPARE(h.prompter.shownTexts(), QStringList{ReadOnlyListMessage});

    h.list.wlCloseList();
    QVERIFY(!h.list.ListDatabase());
}

void TestForeignLinks::realAccessFiles_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("tables");
    QTest::addColumn<QStringList>("firstFields");
    QTest::addColumn<int>("probeAt");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("Jet 3 with a non-ASCII table name")
        << "nwind.mdb"
        << "Umsätze" << QStringList{"Order Details", "Orders",    "Products",  "Shippers", "Categories",
                                    "Customers",     "Employees", "Suppliers", "Umsätze"}
        << QStringList{"OrderID", "CustomerID", "EmployeeID", "OrderDate"} << 1
        << QVariant(QStringLiteral("LILAS"));
    QTest::newRow("Jet 4 with dates") << "DateTestDatabase.mdb"
                                      << "DateTest" << QStringList{"DateTest"} << QStringList{} << 1
                                      << QVariant(QDateTime(QDate(2021, 12, 2), QTime(0, 0)));
}

void TestForeignLinks::realAccessFiles() {
    QFETCH(QString, file);
    QFETCH(QString, table);
    QFETCH(QStringList, tables);
    QFETCH(QStringList, firstFields);
    QFETCH(int, probeAt);
    QFETCH(QVariant, value);
    const QString path = jetFixture(file);
    if (!QFileInfo::exists(path))
        QSKIP("the Access files of the shared fixtures folder are not here (set TAMION_SHARED_DIR)");

    Harness h;
    h.chooser.table = table;
    QVERIFY(h.list.wlOpenDataSource(path, dbAccess));
    QVERIFY2(h.prompter.shown().isEmpty(), qPrintable(h.prompter.shownTexts().join(u'|')));
    QCOMPARE(h.chooser.offeredTables, tables); // no system table is offered
    QCOMPARE(h.link.DataTblName, table);
    QCOMPARE(h.link.DataDBPath, path);
    QCOMPARE(h.list.fieldNames(true).mid(0, firstFields.size()), firstFields);
    const auto read = ListRecordSource(h.list).fieldValueAt(probeAt);
    QVERIFY(read.has_value());
    if (value.typeId() == QMetaType::QDateTime)
        QCOMPARE(read->toDateTime(), value.toDateTime());
    else
        QCOMPARE(*read, value);
    QVERIFY(h.list.isReadOnly());

    h.list.wlCloseList();
    QVERIFY(!h.list.ListDatabase());
    QVERIFY(!ListRecordSource(h.list).fieldValueAt(probeAt));
}

void TestForeignLinks::wrongFormat_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("kind");
    QTest::newRow("binary data as text") << "binary.csv" << QByteArray("a,b\n\0\1\2\3", 8) << int(dbText);
    QTest::newRow("Jet signature, then noise")
        << "damaged.mdb" << QByteArray(4, '\0') + QByteArray("Standard Jet DB") + QByteArray(4077, 'x')
        << int(dbAccess);
    QTest::newRow("text named .mdb") << "text.mdb" << QByteArray("이름,주소\n") << int(dbAccess);
}

void TestForeignLinks::wrongFormat() {
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    QFETCH(int, kind);
    const QString path = dir_.filePath(fileName);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    Harness h;
    h.chooser.table = QStringLiteral("anything");
    h.chooser.textFormat = TextFormat{TextFormat::Comma, {}, true};
    QVERIFY(!h.list.wlOpenDataSource(path, qint16(kind)));
    QCOMPARE(h.prompter.shownTexts(),
             QStringList{
                 QStringLiteral("지정된 파일 형식이 잘못되었습니다.다른 파일 형식을 선택해서 시도해 주시기 "
                                "바랍니다.\n\n가져오기를 중단합니다.")});
    QCOMPARE(h.prompter.shown()[0].title, QStringLiteral("데이타 파일 읽어오기 오류"));
    QVERIFY(!h.link.DataUsed);
}

void TestForeignLinks::cancelledLoadSaysSo() {
    const QString path = dir_.filePath(QStringLiteral("cancel.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("a,b\n1,2\n");
    file.close();

    Harness h;
    h.chooser.textFormat = TextFormat{TextFormat::Comma, {}, true};
    int reports = 0;
    h.list.setLoadProgress([&reports](qint64, qint64) {
        ++reports;
        return false;
    });
    QVERIFY(!h.list.wlOpenDataSource(path, dbText));
    QCOMPARE(reports, 1);
    QCOMPARE(h.prompter.shownTexts(), QStringList{QStringLiteral("파일 열기를 취소했습니다.")});
    QCOMPARE(h.prompter.shown()[0].icon, tamion::MsgIcon::Information);
    QVERIFY(!h.link.DataUsed);
    QVERIFY(!h.list.ListDatabase());
}

QTEST_GUILESS_MAIN(TestForeignLinks)
#include "tst_foreign_links.moc"
