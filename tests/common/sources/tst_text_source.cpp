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

    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write fixture");
        return path;
    }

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
        QTest::newRow("short keys") << "Text;FMT=Delimited(|);HDR=NO" << QChar(u'|') << false;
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
        const QString body = QStringLiteral("%1이름%1수량%1가입일%1비고\n"
                                            "%1김철수%112%1 2024-03-05%1서울 \"강남\"\n"
                                            "%1이영희%1%1 2023-12-31%1\n");
        auto table = [&](QChar d, bool withHeader) {
            QString text = body;
            QStringList lines = text.split(u'\n');
            if (!withHeader) lines.removeFirst();
            for (QString& line : lines) {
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
        QCOMPARE(fields[0].type, FieldType::Text);
        QCOMPARE(fields[1].type, FieldType::Long);
        QCOMPARE(fields[2].type, FieldType::Date);
        QCOMPARE(fields[3].type, FieldType::Text);
        QCOMPARE(source->rowCount("주소록.csv"), 2);
        const auto rows = allRows(*source, "주소록.csv");
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0][0].toString(), QStringLiteral("김철수"));
        QCOMPARE(rows[0][1].toInt(), 12);
        QCOMPARE(rows[0][2].toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
        QCOMPARE(rows[0][3].toString(), QStringLiteral("서울 \"강남\""));
        QCOMPARE(rows[1][0].toString(), QStringLiteral("이영희"));
        QVERIFY(rows[1][1].isNull());
        QVERIFY(rows[1][3].isNull());
    }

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
        QTest::newRow("binary") << "binary.txt" << QByteArray("PK\x03\x04\0\0\xff\xfe", 8) << 3274;
        QTest::newRow("missing") << "" << QByteArray() << 3024;
    }
    void failures() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, error);
        const QString path = name.isEmpty() ? dir.filePath("missing.txt") : write(name, bytes);
        try {
            openSource(Format::Text, path);
            QFAIL("opened a file that is no delimited text");
        } catch (const db::DbError& e) {
            QCOMPARE(e.number(), error);
        }
    }

    void unknownTable() {
        const QString path = write("one.txt", "a\n1\n");
        const auto source = openSource(Format::Text, path);
        QVERIFY_THROWS_EXCEPTION(db::DbError, source->fields("other.txt"));
    }
};

QTEST_GUILESS_MAIN(TextSourceTest)
#include "tst_text_source.moc"
