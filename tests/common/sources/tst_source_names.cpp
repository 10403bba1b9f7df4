/*
 * Checks how raw column and table names turn into names the engine accepts, how a declared code
 * page turns into a codec name, and how field names are read from an Avery name file. Qt Test runs
 * a slot once for every row built by the slot of the same name ending in _data, and QFETCH picks
 * the columns by their names.
 */
#include "sources/AveryNames.h"
#include "sources/CodePage.h"
#include "sources/Snapshot.h"
#include "sources/SourceSupport.h"
#include "text/KoreanText.h"

#include <QtTest>

using namespace tamion;
using namespace tamion::sources;

class SourceNamesTest : public QObject {
    Q_OBJECT

private slots:
    void fieldNames_data() {
        QTest::addColumn<QStringList>("raw");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("plain") << QStringList{"이름", "주소"} << QStringList{"이름", "주소"};
        // A blank name takes F and its 1-based place in the whole list, so the third column is F3
        // although only one blank came before it.
        QTest::newRow("empty become F and position")
            << QStringList{"", "이름", " "} << QStringList{"F1", "이름", "F3"};
        QTest::newRow("characters the engine refuses") << QStringList{"No.", "a!b", "[x]", "`q`", " lead"}
                                                       << QStringList{"No#", "a_b", "(x)", "_q_", "lead"};
        // Repeats are found without regard to case, but the later name keeps its own spelling
        // before the suffix.
        QTest::newRow("repeated, any case")
            << QStringList{"이름", "Name", "NAME", "이름"} << QStringList{"이름", "Name", "NAME_2", "이름_2"};
        // The second name has 65 characters and equals the first once cut to 64. The suffix must
        // fit the same limit: 62 characters plus the two of _2.
        const QString long64(64, u'가');
        QTest::newRow("repeated at full length")
            << QStringList{long64, long64 + "더"} << QStringList{long64, QString(62, u'가') + "_2"};
    }
    void fieldNames() {
        QFETCH(QStringList, raw);
        QFETCH(QStringList, names);
        QCOMPARE(engineFieldNames(raw), names);
    }

    void tableNames() {
        QCOMPARE(engineTableName("addr.dbf"), QStringLiteral("addr#dbf"));
        QCOMPARE(engineTableName("Sheet1$"), QStringLiteral("Sheet1$"));
        QCOMPARE(engineTableName("Umsätze"), QStringLiteral("Umsätze"));
    }

    void codePages_data() {
        QTest::addColumn<QString>("declared");
        QTest::addColumn<QString>("codec");
        QTest::newRow("ldid 949") << "LDID/121"
                                  << "windows-949";
        QTest::newRow("ldid Korean Wansung") << "LDID/78"
                                             << "windows-949";
        // An empty codec means that the declaration settles nothing; codePages() then skips the
        // decoder check.
        QTest::newRow("ldid system ANSI") << "LDID/87"
                                          << "";
        QTest::newRow("ldid 1252") << "LDID/3"
                                   << "windows-1252";
        QTest::newRow("ldid 437") << "LDID/1"
                                  << "IBM437";
        QTest::newRow("cpg number") << "949"
                                    << "windows-949";
        QTest::newRow("cpg CP") << "CP949"
                                << "windows-949";
        QTest::newRow("cpg ANSI") << "ANSI 1252"
                                  << "windows-1252";
        QTest::newRow("cpg UTF-8") << "UTF-8\n"
                                   << "UTF-8";
        QTest::newRow("cpg nonsense") << "nonsense"
                                      << "";
    }
    void codePages() {
        QFETCH(QString, declared);
        QFETCH(QString, codec);
        // The LDID/ prefix exists only in this table: LDID/78 calls the driver lookup with 78, and
        // other rows go to the .cpg lookup whole.
        const QString found = declared.startsWith("LDID/") ? codecForLanguageDriver(declared.mid(5).toInt())
                                                           : codecForCpg(declared);
        QCOMPARE(found, codec);
        if (!codec.isEmpty()) QVERIFY(TextDecoder(codec).declared()); // Qt knows the codec
    }

    void averyNames() {
        const QByteArray axd = QByteArray(AveryHeader) + encodeCodePage949("이름") + '\0' + "ZIP" + '\0' +
                               encodeCodePage949("주소 ") + '\0';
        const QStringList names = parseAveryNames(axd);
        // The list has a fixed length however few names the bytes hold: 인쇄선택 comes first, the
        // three names follow with the trailing space of 주소 gone, and slot 4 is empty.
        QCOMPARE(names.size(), AveryNameSlots);
        QCOMPARE(names.mid(0, 5), (QStringList{"인쇄선택", "이름", "ZIP", "주소", ""}));
        QCOMPARE(averyNamesPath("/data/LABELS.AVD"), QStringLiteral("/data/LABELS.axd"));
    }
};

QTEST_GUILESS_MAIN(SourceNamesTest)
#include "tst_source_names.moc"
