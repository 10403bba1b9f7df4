/*
 * Has Python libraries write xls and xlsx workbooks, opens them through openSource and checks
 * sheet names, guessed field types, values and the effect of the connect string's HDR setting. The
 * other half of the tests damages workbooks, from plain text under a workbook's name down to
 * single structure fields and zip entries, and expects error 3274. The sound workbooks come from
 * fixture, which makes each kind once and shares it between tests, so damage is done to copies.
 * The scripts must exit with 0, or the test stops before anything is opened.
 */
#include "SourceTestSupport.h"

#include <QDateTime>
#include <QTemporaryDir>

using namespace tamion;
using namespace tamion::sources;
using namespace tamion::sources::testing;
using db::FieldType;

namespace {

// Two sheets: "회원" with Korean text, whole and decimal numbers, dates and empty cells; "Sheet2" with codes.
const char* const pythonFixture = R"(
import sys, datetime
rows = [['이름', '수량', '금액', '가입일', '비고'],
        ['김철수', 12, 1234.5, datetime.datetime(2024, 3, 5), '서울'],
        ['이영희', None, -0.25, datetime.datetime(2023, 12, 31, 14, 30), None]]
codes = [['코드'], ['A-1'], ['B-2']]
kind, path = sys.argv[1], sys.argv[2]
if kind == 'xls':
    import xlwt
    book = xlwt.Workbook(encoding='utf-8')
    dated = xlwt.easyxf(num_format_str='YYYY-MM-DD hh:mm')
    for title, data in (('회원', rows), ('Sheet2', codes)):
        sheet = book.add_sheet(title)
        for r, row in enumerate(data):
            for c, value in enumerate(row):
                if isinstance(value, datetime.datetime):
                    sheet.write(r, c, value, dated)
                elif value is not None:
                    sheet.write(r, c, value)
    book.save(path)
elif kind == 'xlsx-shared':
    # xlsxwriter keeps text in the shared strings part
    import xlsxwriter
    book = xlsxwriter.Workbook(path)
    dated = book.add_format({'num_format': 'yyyy-mm-dd hh:mm'})
    for title, data in (('회원', rows), ('Sheet2', codes)):
        sheet = book.add_worksheet(title)
        for r, row in enumerate(data):
            for c, value in enumerate(row):
                if isinstance(value, datetime.datetime):
                    sheet.write_datetime(r, c, value, dated)
                elif value is not None:
                    sheet.write(r, c, value)
    book.close()
else:
    import openpyxl
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = '회원'
    for row in rows:
        sheet.append(row)
    other = book.create_sheet('Sheet2')
    for row in codes:
        other.append(row)
    book.save(path)
)";

// A workbook of 301 records by xlwt, damaged where freexl trusts the file (argument 1; "intact" leaves it
// whole), or a hand-made Excel 3 worksheet.
const char* const damagedStructureFixture = R"(
import sys, struct, xlwt
from xlwt.CompoundDoc import XlsDoc
damage, path = sys.argv[1], sys.argv[2]

def record(kind, data):
    return struct.pack('<HH', kind, len(data)) + data

if damage == 'legacy label':
    # Excel 3: a cell whose text claims 65535 bytes in a record of 3
    open(path, 'wb').write(record(0x0209, struct.pack('<HHH', 3, 0x10, 0)) +
                           record(0x0200, struct.pack('<HHHHH', 0, 1, 0, 1, 0)) +
                           record(0x0204, struct.pack('<HHHH', 0, 0, 0, 0xffff) + b'abc') + record(0x000a, b''))
    sys.exit()

book = xlwt.Workbook(encoding='utf-8')
sheet = book.add_sheet('회원')
for r, row in enumerate([['이름', '수량']] + [['회원%d' % i, i + 0.123456789] for i in range(300)] + [['A']]):
    for c, value in enumerate(row):
        sheet.write(r, c, value)
if damage == 'late date':
    # a date freexl counts out day by day from 1900 (some 5 s)
    sheet.write(0, 2, 2.0e9, xlwt.easyxf(num_format_str='YYYY-MM-DD'))
stream = bytearray(book.get_biff_data())

def records():
    at = 0
    while at + 4 <= len(stream):
        kind, length = struct.unpack_from('<HH', stream, at)
        yield at, kind, length
        at += 4 + length

def first(kind):
    return next(at for at, k, _ in records() if k == kind)

if damage == 'string table':
    # the last string's header announces formatting runs and phonetic bytes past the record's end
    at = first(0x00fc)
    end = at + 4 + struct.unpack_from('<H', stream, at + 2)[0]
    p, count = at + 12, struct.unpack_from('<I', stream, at + 8)[0]
    for i in range(count - 1):
        chars, flags = struct.unpack_from('<HB', stream, p)
        p += 3 + chars * (2 if flags & 1 else 1)
    assert end - p == 4
    struct.pack_into('<HB', stream, p, 0xffff, 0x0d)
elif damage == 'number format':
    # a format's text of 65535 UTF-16 characters in a record of a few
    at = first(0x041e)
    struct.pack_into('<HB', stream, at + 6, 0xffff, 0x01)
elif damage == 'two dimensions':
    # a second DIMENSION in the worksheet, of a size freexl cannot hold
    at = next(at for at, k, _ in records() if at > first(0x0200) and k == 0x0203)
    struct.pack_into('<H', stream, at, 0x0200)
    struct.pack_into('<IIHH', stream, at + 4, 0, 0x00ffffff, 0, 0xffff)
elif damage == 'cell formats':
    # 9000 more XF records, and a cell that names the last one
    at = max(at for at, k, _ in records() if k == 0x00e0)
    xf = stream[at:at + 24]
    stream[at:at] = xf * 9000
    for p, kind, _ in records():
        if kind == 0x0085:
            offset = struct.unpack_from('<I', stream, p + 4)[0]
            struct.pack_into('<I', stream, p + 4, offset + 24 * 9000)
    at = next(at for at, k, _ in records() if k in (0x0203, 0x027e))
    struct.pack_into('<H', stream, at + 8, 9000)

XlsDoc().save(path, bytes(stream))
data = bytearray(open(path, 'rb').read())
directory = (struct.unpack_from('<I', data, 0x30)[0] + 1) * 512
table = (struct.unpack_from('<I', data, 0x4c)[0] + 1) * 512
book_entry = directory + 128
if damage == 'directory name':
    struct.pack_into('<H', data, directory + 64, 0xfffe)
elif damage == 'chain cut short':
    # the chain ends halfway through the cells: freexl reads half the list as the whole
    struct.pack_into('<I', data, table + 4 * 15, 0xfffffffe)
elif damage == 'stream short of its chain':
    # the stream ends in its second sector of many: freexl reads on past its end
    struct.pack_into('<I', data, book_entry + 120, 1000)
elif damage == 'chain loops':
    # records up to the stream's end, which leads back to its start
    size = struct.unpack_from('<I', data, book_entry + 120)[0]
    filler = size - len(stream)
    data[512 + len(stream):512 + size] = (record(0x0809, struct.pack('<HH', 0x0600, 0x10) + bytes(12)) +
                                          record(0x00eb, bytes(filler - 24)))
    struct.pack_into('<I', data, table + 4 * (size // 512 - 1), 0)
elif damage == 'mini stream':
    # the workbook is read from a mini stream of one sector, the workbook's first
    struct.pack_into('<III', data, 0x38, 0x10000, 1, 1)
    struct.pack_into('<I', data, table, 0xfffffffe)
    struct.pack_into('<II', data, directory + 116, 0, 512)
open(path, 'wb').write(data)
)";

} // namespace

class ExcelSourceTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // Returns the path of the sound workbook of this kind, running the script only when the file
    // is not there yet. Tests share the result and must not write to it. QtTest's checks leave a
    // failing function by a plain return, which does not suit one that returns a path, so a failed
    // script ends the run through qFatal.
    QString fixture(const QString& kind) {
        // The extension is cut from the kind: "xls" gives members-xls.xls and "xlsx-shared" gives
        // members-xlsx-shared.xlsx.
        const QString path = dir.filePath(
            QStringLiteral("members-%1.%2").arg(kind, kind.startsWith("xls") ? kind.left(4) : kind));
        if (QFileInfo::exists(path)) return path;
        if (runPython(QString::fromUtf8(pythonFixture), {kind, path}) != 0)
            qFatal("python could not write the %s fixture", qPrintable(kind));
        return path;
    }

private slots:
    // The rows differ in how the file stores its text and cells; the expectations in readsWorkbook
    // are the same for all three.
    void readsWorkbook_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Format>("format");
        QTest::newRow("xls by xlwt") << "xls" << Format::Excel;
        QTest::newRow("xlsx by openpyxl, inline strings") << "xlsx" << Format::ExcelXml;
        QTest::newRow("xlsx by libxlsxwriter, shared strings") << "xlsx-shared" << Format::ExcelXml;
    }
    void readsWorkbook() {
        QFETCH(QString, kind);
        QFETCH(Format, format);
        const auto source = openSource(format, fixture(kind));
        QCOMPARE(source->tableNames(), (QStringList{"회원$", "Sheet2$"}));

        // Cells carry values but no declared column type, so the types have to follow from the
        // data: 12 beside an empty cell gives Long, 1234.5 and -0.25 give Double, and numbers with
        // a date format give Date.
        const auto fields = source->fields("회원$");
        QCOMPARE(fieldNames(fields), (QStringList{"이름", "수량", "금액", "가입일", "비고"}));
        QCOMPARE(fieldTypes(fields), (QList<FieldType>{FieldType::Text, FieldType::Long, FieldType::Double,
                                                       FieldType::Date, FieldType::Text}));
        const auto rows = allRows(*source, "회원$");
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0][0].toString(), QStringLiteral("김철수"));
        QCOMPARE(rows[0][1].toInt(), 12);
        QCOMPARE(rows[0][2].toDouble(), 1234.5);
        QCOMPARE(rows[0][3].toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
        QCOMPARE(rows[0][4].toString(), QStringLiteral("서울"));
        QCOMPARE(rows[1][0].toString(), QStringLiteral("이영희"));
        // The scripts leave None cells without a value. toInt would turn null into 0, so only
        // isNull tells an empty cell from a stored zero.
        QVERIFY(rows[1][1].isNull());
        QCOMPARE(rows[1][2].toDouble(), -0.25);
        // A Date field keeps the time of day; a reader that dropped the fraction of the day would
        // return midnight here.
        QCOMPARE(rows[1][3].toDateTime(), QDateTime(QDate(2023, 12, 31), QTime(14, 30)));
        QVERIFY(rows[1][4].isNull());

        // The other sheet is a table of its own.
        QCOMPARE(fieldNames(source->fields("sheet2$")), QStringList{"코드"});
        const auto codes = allRows(*source, "Sheet2$");
        QCOMPARE(codes.size(), 2);
        QCOMPARE(codes[1][0].toString(), QStringLiteral("B-2"));
        // The lookup above found "sheet2$" in spite of its small letter; a name that matches no
        // sheet at all raises 3078, not the 3274 of a refused file.
        QCOMPARE(errorOf([&] { source->fields("Sheet3$"); }), 3078);
    }

    // HDR=NO (the control's import) makes the header row a record and names the fields F1, F2, ... as Jet
    // does; HDR=YES keeps the names.
    void headerRowAsConnectStringSays_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Format>("format");
        QTest::addColumn<QString>("connect");
        QTest::addColumn<bool>("header");
        for (const auto& [kind, format] : {std::pair{QStringLiteral("xls"), Format::Excel},
                                           std::pair{QStringLiteral("xlsx"), Format::ExcelXml}}) {
            // The rows cover a space before the equals sign, mixed case, a last setting without
            // its semicolon, and True beside YES. Without HDR the first row counts as the header.
            // The Excel version in the string differs from the actual file in several rows, since
            // the format is passed to openSource separately.
            QTest::newRow(qPrintable(kind + " HDR =NO")) << kind << format << "Excel 5.0;HDR =NO;" << false;
            QTest::newRow(qPrintable(kind + " HDR=No")) << kind << format << "Excel 8.0;HDR=No" << false;
            QTest::newRow(qPrintable(kind + " HDR=YES")) << kind << format << "Excel 8.0;HDR=YES" << true;
            QTest::newRow(qPrintable(kind + " HDR =True"))
                << kind << format << "Excel 5.0;HDR =True;" << true;
            QTest::newRow(qPrintable(kind + " no HDR")) << kind << format << "Excel 4.0;" << true;
        }
    }
    void headerRowAsConnectStringSays() {
        QFETCH(QString, kind);
        QFETCH(Format, format);
        QFETCH(QString, connect);
        QFETCH(bool, header);
        const auto source = openSource(format, fixture(kind), OpenOptions::fromConnect(connect));
        const auto rows = allRows(*source, "회원$");
        const auto codes = allRows(*source, "Sheet2$");
        // With a header the first row only names the fields, so the member sheet has 2 records;
        // without one it is a record too and there are 3.
        if (header) {
            QCOMPARE(fieldNames(source->fields("회원$")),
                     (QStringList{"이름", "수량", "금액", "가입일", "비고"}));
            QCOMPARE(rows.size(), 2);
            QCOMPARE(rows[0][0].toString(), QStringLiteral("김철수"));
            QCOMPARE(fieldNames(source->fields("Sheet2$")), QStringList{"코드"});
            QCOMPARE(codes.size(), 2);
            return;
        }
        const auto fields = source->fields("회원$");
        QCOMPARE(fieldNames(fields), (QStringList{"F1", "F2", "F3", "F4", "F5"}));
        // A column whose first cell is its old name holds text and numbers: text throughout.
        QCOMPARE(fieldTypes(fields), (QList<FieldType>(5, FieldType::Text)));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0][0].toString(), QStringLiteral("이름"));
        QCOMPARE(rows[0][4].toString(), QStringLiteral("비고"));
        QCOMPARE(rows[1][0].toString(), QStringLiteral("김철수"));
        // The number becomes text in its shortest form, "12" and not "12.0", because the header
        // cell has made the whole column text.
        QCOMPARE(rows[1][1].toString(), QStringLiteral("12"));
        QCOMPARE(rows[2][2].toString(), QStringLiteral("-0.25"));
        // An empty cell stays null in a text column as well; it does not become an empty string.
        QVERIFY(rows[2][1].isNull());
        QCOMPARE(fieldNames(source->fields("Sheet2$")), QStringList{"F1"});
        QCOMPARE(codes.size(), 3);
        QCOMPARE(codes[0][0].toString(), QStringLiteral("코드"));
        QCOMPARE(codes[2][0].toString(), QStringLiteral("B-2"));
    }

    void damagedFiles_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Format>("format");
        QTest::addColumn<QString>("damage");
        for (const auto& [kind, format] : {std::pair{QStringLiteral("xls"), Format::Excel},
                                           std::pair{QStringLiteral("xlsx"), Format::ExcelXml}}) {
            for (const QString damage : {"text", "truncated", "scrambled"})
                QTest::newRow(qPrintable(kind + u' ' + damage)) << kind << format << damage;
        }
        QTest::newRow("xlsx without workbook") << "xlsx" << Format::ExcelXml << "zip without workbook";
        QTest::newRow("xlsx cell past the last column") << "xlsx" << Format::ExcelXml << "long reference";
        // "none" matches no branch in damagedFiles, so the bytes stay whole and only the requested
        // format is wrong. The file keeps the extension of its true kind, so the error shows that
        // the format argument decides how it is read.
        QTest::newRow("xls read as xlsx") << "xls" << Format::ExcelXml << "none";
        QTest::newRow("xlsx read as xls") << "xlsx" << Format::Excel << "none";
    }
    void damagedFiles() {
        QFETCH(QString, kind);
        QFETCH(Format, format);
        QFETCH(QString, damage);
        // The changes are made to a copy in memory and saved under another name, since the fixture
        // file is used again by other rows and tests.
        QByteArray bytes = readFile(fixture(kind));
        if (damage == u"text")
            bytes = "이름,수량\n김철수,12\n";
        else if (damage == u"truncated")
            bytes = bytes.left(bytes.size() / 2);
        else if (damage == u"scrambled")
            for (qsizetype i = 600; i < bytes.size(); i += 7)
                bytes[i] = char(bytes[i] ^ 0x5a);
        else if (damage == u"zip without workbook") {
            // The result is a sound zip archive, so the refusal has to come from the absent
            // workbook part and not from the archive itself.
            const QString other = dir.filePath("other.zip");
            writeFile(dir.filePath("note.txt"), "no workbook here");
            QCOMPARE(runPython("import zipfile,sys\nwith zipfile.ZipFile(sys.argv[1],'w') as z: "
                               "z.write(sys.argv[2],'note.txt')",
                               {other, dir.filePath("note.txt")}),
                     0);
            bytes = readFile(other);
        } else if (damage == u"long reference") {
            // Letters enough to overflow any integer, as a hostile file may have them.
            const QString other = dir.filePath("long.xlsx");
            // The reference of cell B1 becomes 60 letters and a row number. The script exits with
            // 3 when it replaced nothing; otherwise an unchanged workbook could go on to the check
            // below.
            QCOMPARE(
                runPython(
                    "import zipfile,sys,re\n"
                    "changed = 0\n"
                    "with zipfile.ZipFile(sys.argv[1]) as src, zipfile.ZipFile(sys.argv[2],'w') as z:\n"
                    "    for item in src.infolist():\n"
                    "        data = src.read(item.filename)\n"
                    "        if item.filename.startswith('xl/worksheets/'):\n"
                    "            data, n = re.subn(rb' r=\"B1\"', b' r=\"' + b'XFD' * 20 + b'1\"', data)\n"
                    "            changed += n\n"
                    "        z.writestr(item, data)\n"
                    "sys.exit(0 if changed else 3)\n",
                    {fixture(kind), other}),
                0);
            bytes = readFile(other);
        }
        const QString path = dir.filePath("damaged." + kind);
        writeFile(path, bytes);
        int error = 0;
        try {
            const auto source = openSource(format, path);
            // Reading the rows as well catches damage that is noticed only beyond the opening; an
            // error from either step counts.
            for (const QString& table : source->tableNames())
                allRows(*source, table);
        } catch (const db::DbError& e) {
            error = e.number();
        }
        // Scrambling changes every seventh byte from 600 on, which spares the 512-byte header of
        // an xls. What those bytes belong to depends on the library that wrote the file, so a
        // workbook that can still be read is skipped and not failed.
        if (damage == u"scrambled" && error == 0) QSKIP("the scrambled bytes left a readable workbook");
        QCOMPARE(error, 3274);
    }

    // What freexl trusts and reads past its buffers when a file lies (a fuzzed file showed the first): each
    // file is refused, naming it and the damage, before freexl opens it.
    void damagedStructure_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("reason");
        // The control row: it shows that the script's workbook opens when nothing is changed, so
        // the refusals below come from the damage. An empty reason means that opening must
        // succeed.
        QTest::newRow("intact") << "intact"
                                << "";
        // The last string is the single letter A: 2 bytes of length, 1 of flags and 1 of text, the
        // 4 bytes the script asserts. Its length becomes 65535 with the record's size unchanged.
        QTest::newRow("string table entry past its record") << "string table"
                                                            << "the shared string table runs past its record";
        // 65535 characters of two bytes each would need 131070 bytes, far more than the record
        // has.
        QTest::newRow("number format past its record") << "number format"
                                                       << "a number format runs past its record";
        // This file is a bare run of records, written before the script reaches the compound
        // document that the other rows are wrapped in.
        QTest::newRow("Excel 3 cell text past its record") << "legacy label"
                                                           << "a cell's text runs past its record";
        // A number record is turned into the second DIMENSION in place. Values such as 0.123456789
        // need the full 14-byte number record, so the 12 bytes written fit and no later record
        // moves.
        QTest::newRow("second DIMENSION in a worksheet") << "two dimensions"
                                                         << "a worksheet has two DIMENSION records";
        // Each XF record is 24 bytes with its head, so 9000 of them push the sheet back by 216000
        // bytes. The script adds this to the sheet's offset; without that, the sheet would not be
        // found and the file would fail for another reason.
        QTest::newRow("more XF records than freexl holds") << "cell formats"
                                                           << "more cell formats than freexl holds";
        // The cell holds 2000000000 days under a date format, some 5.5 million years.
        QTest::newRow("date past the year 9999") << "late date"
                                                 << "a date lies past the year 9999";
        // The length is set to 65534 bytes, while a whole directory entry has 128 and its name
        // field 64.
        QTest::newRow("directory name longer than its entry")
            << "directory name"
            << "a directory entry's name is longer than the entry";
        // This row and the next two share one message, as in each the stream's size and its chain
        // of sectors disagree. Here the chain ends after sector 15, so it covers 16 * 512 = 8192
        // bytes of a longer stream.
        QTest::newRow("sector chain cut short") << "chain cut short"
                                                << "the workbook stream does not fill its sector chain";
        // The opposite case: the size says 1000 bytes, which two sectors hold, while the chain
        // goes on.
        QTest::newRow("stream short of its sector chain")
            << "stream short of its chain"
            << "the workbook stream does not fill its sector chain";
        // The last sector leads back to sector 0, so following the chain until its end mark would
        // not finish. The padding is filled with records of exactly its length, 20 + 4 + (filler -
        // 24) bytes, so that reading records meets no gap before the loop.
        QTest::newRow("sector chain looping") << "chain loops"
                                              << "the workbook stream does not fill its sector chain";
        // Streams below the cutoff size are looked up in the mini stream. The script raises the
        // cutoff to 65536 and gives the mini stream 512 bytes, so the workbook's stated size
        // cannot fit.
        QTest::newRow("workbook larger than its mini stream")
            << "mini stream"
            << "the workbook stream is larger than the mini stream holding it";
    }
    void damagedStructure() {
        QFETCH(QString, damage);
        QFETCH(QString, reason);
        // Each damage gets a file of its own, such as late-date.xls, and the name is looked for in
        // the error's description below.
        const QString path = dir.filePath(QString(damage).replace(u' ', u'-') + QStringLiteral(".xls"));
        QCOMPARE(runPython(QString::fromUtf8(damagedStructureFixture), {damage, path}), 0);
        try {
            const auto source = openSource(Format::Excel, path);
            // Reached only when opening did not throw, which is right for the intact row alone.
            QVERIFY2(reason.isEmpty(), "opened a damaged workbook");
            // 300 numbered members and the closing row with A; the header row is not a record.
            QCOMPARE(allRows(*source, "회원$").size(), 301);
        } catch (const db::DbError& e) {
            QCOMPARE(e.number(), 3274);
            // contains is true for an empty string, so without the isEmpty test a refused intact
            // workbook would pass.
            QVERIFY2(!reason.isEmpty() && e.description().contains(QFileInfo(path).fileName()) &&
                         e.description().contains(reason),
                     qPrintable(e.description()));
        }
    }

    // A sheet is read straight from its zip entry: damage deep inside a long entry refuses the workbook on
    // opening, also when the XML stays well formed and only the entry's checksum tells.
    void damagedSheetEntry_data() {
        QTest::addColumn<QString>("storage");
        QTest::newRow("compressed entry scrambled halfway") << "deflated";
        // The script picks a digit from 1 to 8 that follows ">" or another digit and raises it by
        // one. An 8 becomes 9 and stays a digit, so the XML remains well formed; a 9 would turn
        // into a colon. The entry's stored checksum no longer matches.
        QTest::newRow("stored entry with a digit changed halfway") << "stored";
    }
    void damagedSheetEntry() {
        QFETCH(QString, storage);
        const QString path = dir.filePath("long-" + storage + ".xlsx");
        // Python finds the middle of the sheet's data from the entry's local header: 30 fixed
        // bytes, then the name and the extra field, whose lengths stand at offsets 26 and 28, then
        // half the stored size. The 20000 rows put that point far behind the sheet's beginning, so
        // a look at the first rows would not meet the damage.
        QCOMPARE(runPython(R"(
import sys, zipfile, openpyxl
path, storage = sys.argv[1], sys.argv[2]
book = openpyxl.Workbook(write_only=True); sheet = book.create_sheet('회원')
sheet.append(['번호', '이름'])
for i in range(20000): sheet.append([i, '김철수%d' % i])
book.save(path)
with zipfile.ZipFile(path) as z: parts = [(i, z.read(i.filename)) for i in z.infolist()]
with zipfile.ZipFile(path, 'w') as z:
    for info, data in parts:
        info.compress_type = zipfile.ZIP_STORED if storage == 'stored' else zipfile.ZIP_DEFLATED
        z.writestr(info, data)
data = bytearray(open(path, 'rb').read())
with zipfile.ZipFile(path) as z: info = z.getinfo('xl/worksheets/sheet1.xml')
o = info.header_offset
middle = o + 30 + int.from_bytes(data[o+26:o+28], 'little') + int.from_bytes(data[o+28:o+30], 'little') + info.compress_size // 2
if storage == 'stored':
    while not (data[middle] in b'12345678' and data[middle - 1] in b'>0123456789'): middle += 1
    data[middle] += 1
else:
    for k in range(64): data[middle + k] ^= 0x5a
open(path, 'wb').write(data)
)",
                           {path, storage}),
                 0);
        try {
            // No row is read here: the error has to come from opening itself. QFAIL records the
            // failure and returns, so the catch below does not see it.
            openSource(Format::ExcelXml, path);
            QFAIL("opened a damaged workbook");
        } catch (const db::DbError& e) {
            QCOMPARE(e.number(), 3274);
            QVERIFY2(e.description().contains(QFileInfo(path).fileName()), qPrintable(e.description()));
        }
    }
};

QTEST_GUILESS_MAIN(ExcelSourceTest)
#include "tst_excel_source.moc"
