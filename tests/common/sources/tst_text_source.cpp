/*
 * Writes small and very large delimited text files into a temporary folder, opens them through
 * openSource and compares the table name, field types, row count and rows with what was written.
 * The format is either given by the test or left to the default, and the encoding is never passed,
 * so it has to be found from the bytes. A file that can't be read must raise a DbError as it is
 * opened, before a test asks for fields or rows.
 */
#include "sources/Source.h"
#include "text/KoreanText.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace tamion;
using namespace tamion::sources;
using db::FieldType;

class TextSourceTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // Returns the full path of the new file. The folder is shared by the whole class, so writing a
    // name again replaces the earlier file. A short write ends the test program, since later
    // checks would mean nothing.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write fixture");
        return path;
    }

    // Collects the rows that readRows hands over one by one; the callback answers true each time
    // so that reading goes on to the last row.
    static QList<Row> allRows(const Source& source, const QString& table) {
        QList<Row> rows;
        source.readRows(table, [&](const Row& row) {
            rows << row;
            return true;
        });
        return rows;
    }

private slots:
    void connectString_data() {
        QTest::addColumn<QString>("connect");
        QTest::addColumn<QChar>("delimiter");
        QTest::addColumn<bool>("header");
        QTest::newRow("tab") << "Text;Format = TabDelimited;ColNameHeader =True" << QChar(u'\t') << true;
        QTest::newRow("comma") << "Text;Format = CSVDelimited;ColNameHeader =True" << QChar(u',') << true;
        QTest::newRow("own") << "Text;Format = Delimited(;);ColNameHeader =False" << QChar(u';') << false;
        QTest::newRow("own pipe") << "Text;Format = Delimited(|);ColNameHeader =True" << QChar(u'|') << true;
        QTest::newRow("import comma")
            << "Text;Format = CSVDelimited;ColNameHeader = False" << QChar(u',') << false;
        QTest::newRow("import tab") << "Text;Format = TabDelimited;ColNameHeader = False" << QChar(u'\t')
                                    << false;
        // FMT and HDR work as short forms of Format and ColNameHeader, and NO counts as False.
        QTest::newRow("short keys") << "Text;FMT=Delimited(|);HDR=NO" << QChar(u'|') << false;
        // With neither key given, the format is tab with a header row.
        QTest::newRow("no keys") << "Text;" << QChar(u'\t') << true;
    }
    void connectString() {
        QFETCH(QString, connect);
        QFETCH(QChar, delimiter);
        QFETCH(bool, header);
        const TextFormat format = TextFormat::fromConnect(connect);
        QCOMPARE(format.delimiter, delimiter);
        QCOMPARE(format.header, header);
    }

    void readsFile_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QChar>("delimiter");
        QTest::addColumn<bool>("header");
        QTest::addColumn<QStringList>("names");
        // Each %1 marks a delimiter. They are split out rather than filled by QString::arg, which
        // would read the %112 of the first record as marker 11 followed by a 2.
        const QString body = QStringLiteral("%1이름%1수량%1가입일%1비고\n"
                                            "%1김철수%112%1 2024-03-05%1서울 \"강남\"\n"
                                            "%1이영희%1%1 2023-12-31%1\n");
        auto table = [&](QChar d, bool withHeader) {
            QString text = body;
            QStringList lines = text.split(u'\n');
            if (!withHeader) lines.removeFirst();
            for (QString& line : lines) {
                // Lines start with a marker, so the split yields an empty first cell that has to
                // go. The empty piece after the last line break ends up with no cells, and the
                // size check below keeps cells[3] from being read there.
                QStringList cells = line.split(QStringLiteral("%1"));
                cells.removeFirst();
                if (cells.size() == 4 && cells[3].contains(u'"'))
                    cells[3] = QStringLiteral("\"서울 \"\"강남\"\"\"");
                line = cells.join(d);
            }
            return lines.join(u'\n');
        };
        const QStringList named{"이름", "수량", "가입일", "비고"};
        QTest::newRow("tab, header, utf-8 with BOM")
            << QByteArray("\xEF\xBB\xBF") + table(u'\t', true).toUtf8() << QChar(u'\t') << true << named;
        QTest::newRow("comma, header, code page 949")
            << encodeCodePage949(table(u',', true)) << QChar(u',') << true << named;
        // utf16() gives code units in the machine's own byte order, so the FF FE mark fits on a
        // little-endian host. The size is doubled because each code unit takes two bytes.
        QTest::newRow("tab, header, utf-16 with BOM (Windows Unicode text)")
            << QByteArray("\xff\xfe") + QByteArray(reinterpret_cast<const char*>(table(u'\t', true).utf16()),
                                                   table(u'\t', true).size() * 2)
            << QChar(u'\t') << true << named;
        QTest::newRow("own delimiter, no header, utf-8")
            << table(u';', false).toUtf8() << QChar(u';') << false << QStringList{"F1", "F2", "F3", "F4"};
    }
    void readsFile() {
        QFETCH(QByteArray, bytes);
        QFETCH(QChar, delimiter);
        QFETCH(bool, header);
        QFETCH(QStringList, names);
        const QString path = write(QStringLiteral("주소록.csv"), bytes);
        const auto source = openSource(Format::Text, path, {TextFormat{delimiter, header}});
        QCOMPARE(source->tableNames(), QStringList{"주소록.csv"});
        const auto fields = source->fields("주소록.csv");
        QStringList fieldNames;
        for (const auto& f : fields)
            fieldNames << f.name;
        QCOMPARE(fieldNames, names);
        // Types follow from the cells: 12 and an empty cell still make a Long column, and the
        // space before 2024-03-05 does not stop it from being a Date.
        QCOMPARE(fields[0].type, FieldType::Text);
        QCOMPARE(fields[1].type, FieldType::Long);
        QCOMPARE(fields[2].type, FieldType::Date);
        QCOMPARE(fields[3].type, FieldType::Text);
        // Neither the header nor the line break at the end of the file counts as a row.
        QCOMPARE(source->rowCount("주소록.csv"), 2);
        const auto rows = allRows(*source, "주소록.csv");
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0][0].toString(), QStringLiteral("김철수"));
        QCOMPARE(rows[0][1].toInt(), 12);
        // A date without a time arrives as midnight of that day.
        QCOMPARE(rows[0][2].toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
        QCOMPARE(rows[0][3].toString(), QStringLiteral("서울 \"강남\""));
        QCOMPARE(rows[1][0].toString(), QStringLiteral("이영희"));
        // Empty cells come back as null, not as 0 or an empty string.
        QVERIFY(rows[1][1].isNull());
        QVERIFY(rows[1][3].isNull());
    }

    // As a number 06236 would come back as 6236, so one value with a leading zero keeps the column
    // Text, even beside 12345.
    void leadingZerosStayText() {
        const QString path = write("zip.txt", "우편번호\n06236\n12345\n");
        const auto source = openSource(Format::Text, path, {TextFormat{u'\t', true}});
        QCOMPARE(source->fields("zip.txt")[0].type, FieldType::Text);
        QCOMPARE(allRows(*source, "zip.txt")[0][0].toString(), QStringLiteral("06236"));
    }

    void failures_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("error");
        // The length is given because the literal holds zero bytes, at which a plain conversion to
        // QByteArray would stop.
        QTest::newRow("binary") << "binary.txt" << QByteArray("PK\x03\x04\0\0\xff\xfe", 8) << 3274;
        // An empty name tells failures() to use a path where no file was written.
        QTest::newRow("missing") << "" << QByteArray() << 3024;
    }
    void failures() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, error);
        const QString path = name.isEmpty() ? dir.filePath("missing.txt") : write(name, bytes);
        try {
            // The error has to come from opening itself; nothing is read from the source
            // afterwards.
            openSource(Format::Text, path);
            QFAIL("opened a file that is no delimited text");
        } catch (const db::DbError& e) {
            QCOMPARE(e.number(), error);
        }
    }

    // Files many read blocks long: characters, rows and quoted line breaks that a block boundary cuts come
    // out whole, and the encoding is chosen from the whole file.
    void longFiles_data() {
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<bool>("koreanFromStart");
        QTest::newRow("utf-8") << "utf-8" << true;
        QTest::newRow("utf-8 with BOM") << "utf-8 bom" << true;
        QTest::newRow("code page 949") << "949" << true;
        // Only the name in record 5999 is Korean; the header and all earlier records are ASCII,
        // which would also pass as UTF-8 if the choice were made from the start of the file.
        QTest::newRow("code page 949 only in the last row") << "949" << false;
        QTest::newRow("utf-16 with BOM") << "utf-16" << true;
    }
    void longFiles() {
        QFETCH(QString, encoding);
        QFETCH(bool, koreanFromStart);
        constexpr int records = 6000;
        const auto name = [&](int i) {
            return koreanFromStart || i == records - 1 ? QStringLiteral("홍길동%1").arg(i)
                                                       : QStringLiteral("name%1").arg(i);
        };
        // The memo mixes both kinds of line break with a comma and quotes, so a reader that ends
        // records at line breaks or normalises them fails here.
        const auto memo = [&](int i) {
            return koreanFromStart ? QStringLiteral("첫 줄 %1\n둘째, \"줄\"\r\n셋째").arg(i)
                                   : QStringLiteral("line %1\nsecond, \"line\"\r\nthird").arg(i);
        };
        QString text = QStringLiteral("번호,이름,메모\r\n");
        if (!koreanFromStart) text = QStringLiteral("no,name,memo\r\n");
        // The two-string arg fills %2 and %3 in one pass. Quotes in the memo are doubled because
        // that field is quoted; the names hold no comma or quote and can stand bare.
        for (int i = 0; i < records; ++i)
            text += QStringLiteral("%1,%2,\"%3\"\r\n")
                        .arg(i)
                        .arg(name(i), QString(memo(i)).replace(u'"', "\"\""));
        QByteArray bytes;
        if (encoding == u"949")
            bytes = encodeCodePage949(text);
        else if (encoding == u"utf-16")
            bytes = QByteArray("\xff\xfe") +
                    QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        else
            bytes = (encoding == u"utf-8 bom" ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8();
        // Guards the fixture: the file must exceed 262,144 bytes, or shorter records could leave
        // too few block boundaries to test.
        QVERIFY(bytes.size() > 4 * 64 * 1024);

        const auto source = openSource(Format::Text, write("long.csv", bytes), {TextFormat{u',', true}});
        const auto fields = source->fields("long.csv");
        QCOMPARE(fields.size(), 3);
        QCOMPARE(fields[0].type, FieldType::Long);
        QCOMPARE(fields[2].type, FieldType::Text);
        // Each record spans three lines, so the count shows that quoted line breaks do not start
        // new rows.
        QCOMPARE(source->rowCount("long.csv"), records);
        const auto rows = allRows(*source, "long.csv");
        QCOMPARE(rows.size(), records);
        for (int i = 0; i < records; ++i) {
            QCOMPARE(rows[i][0].toInt(), i);
            QCOMPARE(rows[i][1].toString(), name(i));
            QCOMPARE(rows[i][2].toString(), memo(i));
        }
        // The records are read again alike.
        QCOMPARE(allRows(*source, "long.csv"), rows);
    }

    // A row far longer than a read block: a field of 1,000,000 characters and a quoted one of many lines.
    void hugeRow() {
        // This character takes three bytes in UTF-8, so the first cell alone fills 3,000,000
        // bytes.
        const QString wide(1000000, u'가');
        QString lines;
        for (int i = 0; i < 20000; ++i)
            lines += QStringLiteral("줄 %1\n").arg(i);
        const QString path =
            write("huge.txt", ("제목\t본문\n" + wide + "\t\"" + lines + "\"\n짧은\t끝\n").toUtf8());
        const auto source = openSource(Format::Text, path, {TextFormat{u'\t', true}});
        const auto fields = source->fields("huge.txt");
        // One very long cell is enough to make a column Memo, though the other row holds only 짧은
        // and 끝. The short multi-line field in longFiles() stays Text.
        QCOMPARE(fields[0].type, FieldType::Memo);
        QCOMPARE(fields[1].type, FieldType::Memo);
        const auto rows = allRows(*source, "huge.txt");
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0][0].toString(), wide);
        // The text ends in a line break just before its closing quote, and that break must be
        // kept.
        QCOMPARE(rows[0][1].toString(), lines);
        QCOMPARE(rows[1][0].toString(), QStringLiteral("짧은"));
    }

    // Binary data anywhere in the file refuses it on opening, also far past the first block read.
    void binaryPastFirstBlock() {
        QByteArray bytes = "a,b\n";
        // The header and each line take 4 bytes, so the loop stops at exactly 307,200 bytes and
        // the binary data starts there.
        while (bytes.size() < 300 * 1024)
            bytes += "1,2\n";
        // The explicit length keeps the zero byte in the middle and also takes in the literal's
        // closing one.
        bytes += QByteArray("3,\0\n", 5);
        const QString path = write("late binary.csv", bytes);
        try {
            openSource(Format::Text, path, {TextFormat{u',', true}});
            QFAIL("opened a file with binary data");
        } catch (const db::DbError& e) {
            QCOMPARE(e.number(), 3274);
            QVERIFY2(e.description().contains("late binary.csv"), qPrintable(e.description()));
        }
    }

    // A text source has one table, named after its file. Asking for another name must throw rather
    // than return an empty field list. The macro wraps only fields(), so opening with the default
    // format has to succeed first.
    void unknownTable() {
        const QString path = write("one.txt", "a\n1\n");
        const auto source = openSource(Format::Text, path);
        QVERIFY_THROWS_EXCEPTION(db::DbError, source->fields("other.txt"));
    }
};

QTEST_GUILESS_MAIN(TextSourceTest)
#include "tst_text_source.moc"
