/*
 * Builds Paradox tables with pxlib and reads them back through openSource, comparing names, types,
 * cells, nulls and a memo kept in a second file. writeMembers makes the two-record table that the
 * tests share, except for the memo test, which builds its own. The damage test alters the bytes of
 * such a table and expects one error number, with a reason that fits the damage. Text is encoded
 * by the caller, so the encoding and the code page in the header are separate choices, and one
 * test lets them disagree.
 */
#include "SourceTestSupport.h"
#include "text/KoreanText.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QtEndian>

extern "C" {
#include <paradox.h>
}

using namespace tamion;
using namespace tamion::sources;
using namespace tamion::sources::testing;
using db::FieldType;

namespace {

// Makes 0001-01-01 day 1: its Julian day is 1721426, and 1721426 - 1721425 = 1.
constexpr long ParadoxEpochJulianDay = 1721425;

// One cell of a record, with at most one member set; none set means null. For text an empty array
// counts as not set, so an empty string cannot be told from null.
struct Cell {
    QByteArray text;
    std::optional<long> whole;
    std::optional<double> real;
    std::optional<QDate> date;
    std::optional<bool> flag;
};

// 이름 A20, 수량 long, 금액 number, 가입일 date, 회원 logical; empty cells stay zero bytes, Paradox's null.
void writeMembers(const QString& path, int codePage,
                  const std::function<QByteArray(const QString&)>& encode) {
    pxdoc_t* px = PX_new();
    // pxlib takes the field list and frees it with the table, so it is allocated through pxlib.
    const QStringList names{"이름", "수량", "금액", "가입일", "회원"};
    const char types[5] = {pxfAlpha, pxfLong, pxfNumber, pxfDate, pxfLogical};
    // Lengths in bytes, 37 in all, in the order of the names and types. The offsets further down
    // are their running sums, so a change here must be made there too.
    const int lengths[5] = {20, 4, 8, 4, 1};
    auto* fields = static_cast<pxfield_t*>(px->malloc(px, 5 * sizeof(pxfield_t), "fixture"));
    // PX_strdup copies the name because the encoded array is a temporary that ends with the
    // statement.
    for (int i = 0; i < 5; ++i)
        fields[i] = {PX_strdup(px, encode(names[i]).constData()), types[i], lengths[i], 0};
    QCOMPARE(PX_create_file(px, fields, 5, QFile::encodeName(path).constData(), pxfFileTypNonIndexDB), 0);
    // The code page goes into the table's header, so it can be set only once the file has been
    // created.
    PX_set_value(px, "codepage", float(codePage));
    // The position in the braces picks the member: {{}, 12} skips text and sets whole, {{}, {},
    // 1234.5} sets real, and {} alone leaves the cell null.
    const QList<QList<Cell>> records{
        {{encode("김철수")},
         {{}, 12},
         {{}, {}, 1234.5},
         {{}, {}, {}, QDate(2024, 3, 5)},
         {{}, {}, {}, {}, true}},
        {{encode("이영희")}, {}, {{}, {}, -0.25}, {}, {{}, {}, {}, {}, false}},
    };
    // Where each field starts in the record: 20, 20 + 4 = 24, 24 + 8 = 32, 32 + 4 = 36.
    const int offsets[5] = {0, 20, 24, 32, 36};
    for (const auto& record : records) {
        // A fresh buffer for each record keeps the values of the one before out of its null cells.
        QByteArray data(PX_get_recordsize(px), '\0');
        for (int i = 0; i < 5; ++i) {
            char* at = data.data() + offsets[i];
            const Cell& cell = record[i];
            if (!cell.text.isEmpty()) PX_put_data_alpha(px, at, 20, const_cast<char*>(cell.text.constData()));
            if (cell.whole) PX_put_data_long(px, at, 4, int(*cell.whole));
            if (cell.real) PX_put_data_double(px, at, 8, *cell.real);
            // 2024-03-05 is Julian day 2460375 and is stored as 2460375 - 1721425 = 738950.
            if (cell.date) PX_put_data_long(px, at, 4, int(cell.date->toJulianDay() - ParadoxEpochJulianDay));
            if (cell.flag) PX_put_data_byte(px, at, 1, *cell.flag ? 1 : 0);
        }
        QVERIFY(PX_put_record(px, data.data()) >= 0);
    }
    // The table is closed before a test opens it, so the reader finds a finished file.
    PX_close(px);
    PX_delete(px);
}

} // namespace

class ParadoxSourceTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void readsTable() {
        const QString path = dir.filePath(QStringLiteral("MEMBERS.DB"));
        writeMembers(path, 949, [](const QString& text) { return encodeCodePage949(text); });
        const auto source = openSource(Format::Paradox, path);
        // A Paradox file holds one table, named after the file with its suffix.
        const QString table = QFileInfo(path).fileName();
        QCOMPARE(source->tableNames(), QStringList{table});
        const auto fields = source->fields(table);
        QCOMPARE(fieldNames(fields), (QStringList{"이름", "수량", "금액", "가입일", "회원"}));
        QCOMPARE(fieldTypes(fields), (QList<FieldType>{FieldType::Text, FieldType::Long, FieldType::Double,
                                                       FieldType::Date, FieldType::Boolean}));
        QCOMPARE(source->rowCount(table), 2);
        const auto rows = allRows(*source, table);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0][0].toString(), QStringLiteral("김철수"));
        QCOMPARE(rows[0][1].toInt(), 12);
        QCOMPARE(rows[0][2].toDouble(), 1234.5);
        QCOMPARE(rows[0][3].toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
        QCOMPARE(rows[0][4], QVariant(true));
        QCOMPARE(rows[1][0].toString(), QStringLiteral("이영희"));
        // The zero bytes of the second record must read as null, not as the number 0 or a date on
        // day 0.
        QVERIFY(rows[1][1].isNull());
        QCOMPARE(rows[1][2].toDouble(), -0.25);
        QVERIFY(rows[1][3].isNull());
        QCOMPARE(rows[1][4], QVariant(false));
    }

    void headerCodePage() {
        // Korean names in the table's 1252 header are read as 1252 text: the header is what counts.
        const QString path = dir.filePath(QStringLiteral("WESTERN.DB"));
        // Only the first name is swapped for Latin-1 bytes; the field names and the other name
        // stay in code page 949. The byte of ü, 0xFC, is the same in Latin-1 and 1252, so the name
        // reads right under the header's page.
        writeMembers(path, 1252, [](const QString& text) {
            return text == QStringLiteral("김철수") ? QStringLiteral("Müller").toLatin1()
                                                    : encodeCodePage949(text);
        });
        const auto source = openSource(Format::Paradox, path);
        QCOMPARE(allRows(*source, "WESTERN.DB")[0][0].toString(), QStringLiteral("Müller"));
    }

    void readsMemoFromBlobFile() {
        const QString path = dir.filePath("NOTES.DB");
        pxdoc_t* px = PX_new();
        auto* fields = static_cast<pxfield_t*>(px->malloc(px, 2 * sizeof(pxfield_t), "fixture"));
        fields[0] = {PX_strdup(px, "NAME"), pxfAlpha, 10, 0};
        // The memo takes 11 bytes of the record, far fewer than the note needs, so the text has to
        // come from the blob file.
        fields[1] = {PX_strdup(px, "NOTE"), pxfMemoBLOb, 11, 0};
        QCOMPARE(PX_create_file(px, fields, 2, QFile::encodeName(path).constData(), pxfFileTypNonIndexDB), 0);
        PX_set_value(px, "codepage", 949);
        // The blob file must be set before the record is put. The reader is later given only the
        // path of NOTES.DB and has to find NOTES.MB beside it.
        QVERIFY(PX_set_blob_file(px, QFile::encodeName(dir.filePath("NOTES.MB")).constData()) >= 0);
        const QByteArray note = encodeCodePage949("서울시 강남구 테헤란로 123, 둘째 줄까지 이어지는 긴 메모");
        QByteArray data(PX_get_recordsize(px), '\0');
        PX_put_data_alpha(px, data.data(), 10, const_cast<char*>("a"));
        // The size is in bytes, not characters: a Korean syllable takes two bytes in code page
        // 949.
        PX_put_data_blob(px, data.data() + 10, 11, const_cast<char*>(note.constData()), int(note.size()));
        QVERIFY(PX_put_record(px, data.data()) >= 0);
        PX_close(px);
        PX_delete(px);

        const auto source = openSource(Format::Paradox, path);
        QCOMPARE(source->fields("NOTES.DB")[1].type, FieldType::Memo);
        QCOMPARE(allRows(*source, "NOTES.DB")[0][1].toString(),
                 QStringLiteral("서울시 강남구 테헤란로 123, 둘째 줄까지 이어지는 긴 메모"));
    }

    // The error number is the same for all rows, so the reason alone shows which check refused the
    // file.
    void damagedFiles_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("reason");
        QTest::newRow("text") << "text"
                              << "no Paradox header";
        QTest::newRow("truncated header") << "truncated header"
                                          << "no Paradox header";
        QTest::newRow("truncated data") << "truncated data"
                                        << "the table is shorter than its header says";
        QTest::newRow("dBASE table") << "dbase"
                                     << "not a Paradox table";
        QTest::newRow("block chain loops") << "loop"
                                           << "the chain of data blocks is broken";
        QTest::newRow("block beyond the file") << "beyond"
                                               << "the chain of data blocks is broken";
        QTest::newRow("block with a negative record count") << "negative"
                                                            << "a data block holds more records than fit it";
        QTest::newRow("table with a password") << "password"
                                               << "the table is protected by a password";
    }
    void damagedFiles() {
        QFETCH(QString, damage);
        QFETCH(QString, reason);
        const QString good = dir.filePath("GOOD.DB");
        writeMembers(good, 949, [](const QString& text) { return encodeCodePage949(text); });
        // Each row starts from a sound table, so the damage is the only difference. A cut to 0x40
        // bytes leaves too little to be a header, while 2000 bytes off the end leave a header that
        // promises more data than there is.
        QByteArray bytes = readFile(good);
        if (damage == u"text")
            bytes = "이름;수량\n김철수;12\n";
        else if (damage == u"truncated header")
            bytes = bytes.left(0x40);
        else if (damage == u"truncated data")
            bytes = bytes.left(bytes.size() - 2000);
        else if (damage == u"loop" || damage == u"beyond" || damage == u"negative") {
            // The first data block's link to the next (itself, or a block the file does not have), or the
            // offset of its last record.
            const auto* head = reinterpret_cast<const uchar*>(bytes.constData());
            const quint16 first = qFromLittleEndian<quint16>(head + 0x0e);
            // Blocks are numbered from 1 and follow the header, whose size is at offset 2; byte 5
            // gives the block size in units of 1024. With a header of 2048 bytes and a block size
            // of 1, block 1 starts at 2048 and block 3 at 2048 + 2 * 1024 = 4096.
            const qint64 at = qFromLittleEndian<quint16>(head + 2) + (first - 1) * qint64(head[5]) * 1024;
            // The link to the next block is at offset 0 of a block, the offset of the last record
            // at 4. The number 999 must stay above the count of blocks, which a table of two
            // records does not come near.
            if (damage == u"negative")
                qToLittleEndian<qint16>(-17458, bytes.data() + at + 4);
            else
                qToLittleEndian<quint16>(damage == u"loop" ? first : quint16(999), bytes.data() + at);
        } else if (damage == u"password")
            // pxlib takes the key from the header alone and decrypts every block with it.
            qToLittleEndian<quint32>(0x1234abcd, bytes.data() + 0x25);
        else
            bytes = QByteArray("\x03\x7c\x03\x05\x02\0\0\0\x61\0\x15\0", 12) + QByteArray(100, ' ');
        const QString path = dir.filePath("DAMAGED.DB");
        writeFile(path, bytes);
        try {
            // Opening and reading are both inside the try, since damage to the blocks may show
            // only when they are followed.
            const auto source = openSource(Format::Paradox, path);
            allRows(*source, "DAMAGED.DB");
            QFAIL("read a damaged table");
        } catch (const db::DbError& e) {
            QCOMPARE(e.number(), 3274);
            // The description must name the file as well as the reason; if it does not, the whole
            // text is printed.
            QVERIFY2(e.description().contains("DAMAGED.DB") && e.description().contains(reason),
                     qPrintable(e.description()));
        }
    }
};

QTEST_GUILESS_MAIN(ParadoxSourceTest)
#include "tst_paradox_source.moc"
