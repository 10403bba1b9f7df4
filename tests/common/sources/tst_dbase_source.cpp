/*
 * Writes small dBASE tables, memo files and Avery label files into a temporary directory, opens
 * them through openSource and compares the fields and rows that come back with what was written.
 * writeMembers builds the member table with shapelib; the other tests patch bytes, add memo files
 * or cut a table short. A table has to be closed, patched and given its memo file before
 * openSource sees it. Refusals are checked by number through errorOf, where 0 means that nothing
 * was thrown.
 */
#include "SourceTestSupport.h"
#include "sources/AveryNames.h"
#include "text/KoreanText.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QtEndian>
#include <shapefil.h>

using namespace tamion;
using namespace tamion::sources;
using namespace tamion::sources::testing;
using db::FieldType;

namespace {

// Text for a table written in `codePage` ("" = shapelib's default, "LDID/121" = code page 949, "UTF-8" a
// .cpg).
QByteArray encode(const QString& text, const QString& codePage) {
    // Both the empty name and "LDID/121" give code page 949 bytes, so the table made with
    // shapelib's default marker still holds Korean text.
    return codePage == QLatin1String("UTF-8") ? text.toUtf8() : encodeCodePage949(text);
}

// 이름 C(20), 수량 N(5), 금액 N(10,2), 가입일 D, 회원 L; three records, the second deleted, the third with
// empty cells.
void writeMembers(const QString& path, const QString& codePage) {
    // The code page passed here only marks the file; shapelib stores names and text byte for byte,
    // which is why the strings go through encode first.
    DBFHandle dbf = codePage.isEmpty()
                        ? DBFCreate(QFile::encodeName(path).constData())
                        : DBFCreateEx(QFile::encodeName(path).constData(), codePage.toLatin1().constData());
    QVERIFY(dbf);
    // The call returns the new field's index, or -1 on failure, so these comparisons also pin the
    // column numbers used by the writes below.
    QCOMPARE(DBFAddNativeFieldType(dbf, encode("이름", codePage).constData(), 'C', 20, 0), 0);
    QCOMPARE(DBFAddNativeFieldType(dbf, encode("수량", codePage).constData(), 'N', 5, 0), 1);
    QCOMPARE(DBFAddNativeFieldType(dbf, encode("금액", codePage).constData(), 'N', 10, 2), 2);
    QCOMPARE(DBFAddNativeFieldType(dbf, encode("가입일", codePage).constData(), 'D', 8, 0), 3);
    QCOMPARE(DBFAddNativeFieldType(dbf, encode("회원", codePage).constData(), 'L', 1, 0), 4);
    DBFWriteStringAttribute(dbf, 0, 0, encode("김철수", codePage).constData());
    DBFWriteIntegerAttribute(dbf, 0, 1, 12);
    DBFWriteDoubleAttribute(dbf, 0, 2, 1234.5);
    DBFWriteAttributeDirectly(dbf, 0, 3, const_cast<char*>("20240305"));
    DBFWriteLogicalAttribute(dbf, 0, 4, 'T');
    DBFWriteStringAttribute(dbf, 1, 0, encode("삭제됨", codePage).constData());
    // The record must exist before it can be marked. Marking only sets its delete flag: the record
    // stays in the file and in the header's count, and the reader has to skip it.
    DBFMarkRecordDeleted(dbf, 1, 1);
    DBFWriteStringAttribute(dbf, 2, 0, encode("이영희", codePage).constData());
    // shapelib fills an empty number with asterisks and an empty date with zeros; the reader has
    // to turn both into null.
    DBFWriteNULLAttribute(dbf, 2, 1);
    DBFWriteDoubleAttribute(dbf, 2, 2, -0.25);
    DBFWriteNULLAttribute(dbf, 2, 3);
    DBFWriteLogicalAttribute(dbf, 2, 4, 'F');
    DBFClose(dbf);
}

} // namespace

class DBaseSourceTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void readsTable_data() {
        QTest::addColumn<QString>("codePage");
        QTest::newRow("language driver 949") << "LDID/121";
        QTest::newRow("system code page") << "";
        QTest::newRow("cpg UTF-8") << "UTF-8";
    }
    void readsTable() {
        QFETCH(QString, codePage);
        // The first letter of the row's name keeps the files apart (membersl.dbf, memberss.dbf,
        // membersc.dbf); a new row needs a first letter of its own.
        const QString path = dir.filePath(QStringLiteral("members%1.dbf").arg(QTest::currentDataTag()[0]));
        writeMembers(path, codePage);
        const auto source = openSource(Format::DBase, path);
        const QString table = QFileInfo(path).fileName();
        QCOMPARE(source->tableNames(), QStringList{table});
        const auto fields = source->fields(table);
        QCOMPARE(fieldNames(fields), (QStringList{"이름", "수량", "금액", "가입일", "회원"}));
        QCOMPARE(fieldTypes(fields), (QList<FieldType>{FieldType::Text, FieldType::Long, FieldType::Double,
                                                       FieldType::Date, FieldType::Boolean}));
        QCOMPARE(fields[0].size, 20);
        const auto rows = allRows(*source, table);
        QCOMPARE(rows.size(), 2); // the deleted record is not part of the list
        QCOMPARE(rows[0][0].toString(), QStringLiteral("김철수"));
        QCOMPARE(rows[0][1].toInt(), 12);
        QCOMPARE(rows[0][2].toDouble(), 1234.5);
        QCOMPARE(rows[0][3].toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
        QCOMPARE(rows[0][4].toBool(), true);
        QCOMPARE(rows[1][0].toString(), QStringLiteral("이영희"));
        QVERIFY(rows[1][1].isNull());
        QCOMPARE(rows[1][2].toDouble(), -0.25);
        QVERIFY(rows[1][3].isNull());
        QCOMPARE(rows[1][4].toBool(), false);
        // A null variant also gives false from toBool, so the type shows that a stored F was read
        // and not an empty cell.
        QCOMPARE(rows[1][4].typeId(), QMetaType::Bool);
    }

    void readsMemoFiles_data() {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("memoName");
        QTest::addColumn<QByteArray>("memo");
        // 22 bytes in code page 949. The table refers to block 1, so the text has to start one
        // block into each memo file: at byte 512 for dBASE III, at 64 for the other two.
        const QByteArray text = encodeCodePage949("서울시 강남구\r\n둘째 줄");
        // dBASE III: 512-byte blocks, a memo ends at 0x1A.
        QTest::newRow("dBASE III .dbt") << 0x83 << "memo3.dbt" << QByteArray(512, '\0') + text + "\x1a\x1a";
        // dBASE IV: block size in the header, each memo opens with FF FF 08 00 and its length.
        QByteArray four(64, '\0');
        qToLittleEndian<quint16>(64, four.data() + 20);
        four += QByteArray("\xff\xff\x08\x00", 4);
        QByteArray length(4, '\0');
        // The length counts the 8 bytes of the memo's own head as well: 22 + 8 = 30.
        qToLittleEndian<quint32>(quint32(text.size() + 8), length.data());
        four += length + text;
        QTest::newRow("dBASE IV .dbt") << 0x8b << "memo4.dbt" << four;
        // FoxPro 2.x: big-endian block size at offset 6, each memo opens with its type and length.
        QByteArray fox(64, '\0');
        qToBigEndian<quint16>(64, fox.data() + 6);
        QByteArray head(8, '\0');
        qToBigEndian<quint32>(1, head.data());
        // Here the length is that of the text alone, 22, without the 8-byte head.
        qToBigEndian<quint32>(quint32(text.size()), head.data() + 4);
        fox += head + text;
        QTest::newRow("FoxPro 2.x .fpt") << 0xf5 << "memo5.FPT" << fox;
    }
    void readsMemoFiles() {
        QFETCH(int, version);
        QFETCH(QString, memoName);
        QFETCH(QByteArray, memo);
        const QString path = dir.filePath(QFileInfo(memoName).completeBaseName() + ".dbf");
        DBFHandle dbf = DBFCreateEx(QFile::encodeName(path).constData(), "LDID/121");
        DBFAddNativeFieldType(dbf, "NAME", 'C', 10, 0);
        DBFAddNativeFieldType(dbf, "NOTE", 'M', 10, 0);
        DBFWriteStringAttribute(dbf, 0, 0, "a");
        // A memo cell holds the number of the memo's block as text, not the memo itself.
        DBFWriteStringAttribute(dbf, 0, 1, "1");
        DBFWriteStringAttribute(dbf, 1, 0, "b");
        DBFWriteNULLAttribute(dbf, 1, 1);
        DBFClose(dbf);
        QByteArray table = readFile(path);
        // shapelib writes a plain table's version byte; the patched one tells which memo format
        // goes with the table. This has to follow DBFClose, which writes the header out.
        table[0] = char(version);
        writeFile(path, table);
        writeFile(dir.filePath(memoName), memo);

        const auto source = openSource(Format::DBase, path);
        const QString name = QFileInfo(path).fileName();
        QCOMPARE(source->fields(name)[1].type, FieldType::Memo);
        const auto rows = allRows(*source, name);
        QCOMPARE(rows[0][1].toString(), QStringLiteral("서울시 강남구\r\n둘째 줄"));
        QVERIFY(rows[1][1].isNull());
    }

    void averyFile() {
        const QString path = dir.filePath("labels.avd");
        fixtures::writeAvery(path, {{true, {"김철수", "06236"}}, {false, {"이영희", QString()}}});
        fixtures::writeAveryNames(path, {"이름", "우편번호"});

        const auto source = openSource(Format::Avery, path);
        const auto fields = source->fields("labels.avd");
        QCOMPARE(fieldNames(fields), (QStringList{"PRCNT", "F1", "F2"}));
        QCOMPARE(fields[0].type, FieldType::Boolean);
        const auto rows = allRows(*source, "labels.avd");
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0][0], QVariant(true));
        QCOMPARE(rows[1][0], QVariant(false));
        QCOMPARE(rows[0][1].toString(), QStringLiteral("김철수"));
        // The leading zero survives only as text; a number would come back as 6236.
        QCOMPARE(rows[0][2].toString(), QStringLiteral("06236"));

        const auto names = readAveryNames(path);
        QVERIFY(names);
        // The list has its full number of slots however few names were written: slot 0 belongs to
        // the print flag, the given names follow, and the rest are empty.
        QCOMPARE(names->size(), AveryNameSlots);
        QCOMPARE(names->mid(0, 4), (QStringList{"인쇄선택", "이름", "우편번호", ""}));
        QVERIFY(!readAveryNames(dir.filePath("nothing.avd")));
    }

    void damagedFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("text") << QByteArray("this is not a table at all, only some words in a file");
        QTest::newRow("empty") << QByteArray();
        // The first byte passes for a dBASE III version, but the header length at offset 8 then
        // reads 0x0303 = 771 bytes in a file of 32.
        QTest::newRow("header only") << QByteArray(32, '\x03');
    }
    void damagedFiles() {
        QFETCH(QByteArray, bytes);
        const QString path = dir.filePath("damaged.dbf");
        writeFile(path, bytes);
        QCOMPARE(errorOf([&] { openSource(Format::DBase, path); }), 3274);
        QCOMPARE(errorOf([&] { openSource(Format::Avery, path); }), 3274);
    }

    void truncatedTable() {
        const QString path = dir.filePath("truncated.dbf");
        writeMembers(path, "LDID/121");
        QByteArray bytes = readFile(path);
        // A record takes 1 + 20 + 5 + 10 + 8 + 1 = 45 bytes, so losing 20 leaves the third one
        // incomplete while the header still counts three.
        writeFile(path, bytes.left(bytes.size() - 20));
        QCOMPARE(errorOf([&] { openSource(Format::DBase, path); }), 3274);
    }
};

QTEST_GUILESS_MAIN(DBaseSourceTest)
#include "tst_dbase_source.moc"
