// The data list's bulk commands: removing duplicates, ticking ranges, removing ticked entries.

#include "core/ListCommands.h"

#include <QTest>

using namespace kestal;

Q_DECLARE_METATYPE(kestal::DataLine)

namespace {

DataLine line(const QString& name, const QString& phone, const QString& address, bool ticked = true) {
    return {joinDataValues({name, QString(), phone, address, QString(), QString()}), ticked};
}

QStringList names(const QList<DataLine>& lines) {
    QStringList result;
    for (const DataLine& l : lines)
        result << l.value(1) + (l.ticked ? "" : "-");
    return result;
}

} // namespace

class KestalListCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void removeDuplicates_data() {
        QTest::addColumn<QList<DataLine>>("lines");
        QTest::addColumn<QStringList>("kept"); // names, "-" marking an unticked one
        QTest::addColumn<int>("removed");
        QTest::newRow("same name and address, other phone: the later goes")
            << QList<DataLine>{line("가", "1", "서울"), line("가", "2", "서울")} << QStringList{"가"} << 1;
        QTest::newRow("same name, other address: both stay")
            << QList<DataLine>{line("가", "1", "서울"), line("가", "1", "부산")} << QStringList{"가", "가"}
            << 0;
        QTest::newRow("the first keeps its tick")
            << QList<DataLine>{line("가", "1", "서울", false), line("나", "1", "서울"),
                               line("가", "2", "서울")}
            << QStringList{"가-", "나"} << 1;
        QTest::newRow("order kept, many copies")
            << QList<DataLine>{line("다", "", "x"), line("가", "", "x"), line("다", "", "x"),
                               line("나", "", "x"), line("가", "", "x"), line("다", "", "x")}
            << QStringList{"다", "가", "나"} << 3;
        QTest::newRow("exact comparison") << QList<DataLine>{line("가", "", "서울"), line("가 ", "", "서울")}
                                          << QStringList{"가", "가 "} << 0;
        QTest::newRow("empty list") << QList<DataLine>{} << QStringList{} << 0;
    }
    void removeDuplicates() {
        QFETCH(QList<DataLine>, lines);
        int reported = 0;
        const qsizetype removed = kestal::removeDuplicates(lines, [&](qsizetype count) {
            QCOMPARE(count, reported + 1);
            reported = int(count);
        });
        QTEST(int(removed), "removed");
        QCOMPARE(reported, int(removed));
        QTEST(names(lines), "kept");
    }

    void tickRanges_data() {
        QTest::addColumn<qsizetype>("first");
        QTest::addColumn<qsizetype>("last");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QStringList>("result");
        // The fifth entry current: "이후 선택" ticks the fifth to the last, "이전 취소" unticks the first
        // five.
        QTest::newRow("from the fifth on")
            << qsizetype(4) << qsizetype(6) << true << QStringList{"1-", "2-", "3-", "4-", "5", "6", "7"};
        QTest::newRow("up to the fifth")
            << qsizetype(0) << qsizetype(4) << false << QStringList{"1-", "2-", "3-", "4-", "5-", "6", "7"};
        QTest::newRow("past the end is clamped")
            << qsizetype(5) << qsizetype(99) << true << QStringList{"1-", "2-", "3-", "4-", "5-", "6", "7"};
    }
    void tickRanges() {
        QFETCH(qsizetype, first);
        QFETCH(qsizetype, last);
        QFETCH(bool, ticked);
        // Every entry starts the other way, so the result shows the range.
        QList<DataLine> lines;
        for (int i = 1; i <= 7; ++i)
            lines << line(QString::number(i), "", "", !ticked);
        setTicks(lines, first, last, ticked);
        QTEST(names(lines), "result");
    }

    void removeTickedKeepsTheRest() {
        QList<DataLine> lines{line("가", "", ""), line("나", "", "", false), line("다", "", ""),
                              line("라", "", "", false)};
        QCOMPARE(removeTicked(lines), 2);
        QCOMPARE(names(lines), (QStringList{"나-", "라-"}));
        QCOMPARE(removalStatus(2, 2), QStringLiteral("2개 데이타 걸러냄, 2개 데이타 남음"));
    }
};

QTEST_GUILESS_MAIN(KestalListCommandsTest)
#include "tst_kestal_list_commands.moc"
