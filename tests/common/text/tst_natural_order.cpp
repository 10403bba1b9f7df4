/*
 * Checks the text ordering that compares runs of digits by their value: each row lists strings in
 * the expected order, and the test must restore that order after reversing it.
 */
#include "text/NaturalOrder.h"

#include <QTest>
#include <algorithm>

class TestNaturalOrder : public QObject {
    Q_OBJECT
private slots:
    void sortsAsPeopleRead_data();
    void sortsAsPeopleRead();
};

void TestNaturalOrder::sortsAsPeopleRead_data() {
    QTest::addColumn<QStringList>("sorted");
    QTest::newRow("cells by number") << QStringList{"2칸 210x148.5", "10칸 105x57", "21칸 70x42.3"};
    QTest::newRow("sizes within a name")
        << QStringList{"명찰 9x50", "명찰 80x50", "명찰 86x54", "명찰 90x60"};
    // 71620 is greater than 7162, so it comes last, and the small l does not move l7161.
    QTest::newRow("codes with letters") << QStringList{"L7160", "l7161", "L7162", "L71620"};
    QTest::newRow("leading zeros and plain text")
        << QStringList{"A", "a1", "a01b", "a2", "a10", "B", "가", "가2", "가10", "나"};
}

void TestNaturalOrder::sortsAsPeopleRead() {
    QFETCH(QStringList, sorted);
    QStringList shuffled = sorted;
    // With a stable sort, two entries that wrongly compare equal would stay reversed and fail the
    // test.
    std::reverse(shuffled.begin(), shuffled.end());
    std::stable_sort(shuffled.begin(), shuffled.end(), tamion::naturallyBefore);
    QCOMPARE(shuffled, sorted);
    for (const QString& text : sorted)
        QCOMPARE(tamion::naturalCompare(text, text), 0);
}

QTEST_GUILESS_MAIN(TestNaturalOrder)
#include "tst_natural_order.moc"
