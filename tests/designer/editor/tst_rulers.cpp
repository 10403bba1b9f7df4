#include "document/Geometry.h"
#include "editor/Ruler.h"

#include <QImage>
#include <QTest>

using namespace drenvik;

namespace {

const QColor Background(0xf0, 0xf0, 0xf0);

bool isBlack(const QImage& image, int x, int y) {
    return image.pixelColor(x, y) == QColor(Qt::black);
}

// Black columns along the horizontal ruler's bottom row, each with the length of its black run upwards.
QMap<int, int> measuredTicks(const QImage& image) {
    QMap<int, int> ticks;
    const int bottom = image.height() - 1;
    for (int x = 0; x < image.width(); ++x) {
        int length = 0;
        while (length <= bottom && isBlack(image, x, bottom - length))
            ++length;
        if (length > 0) ticks.insert(x, length);
    }
    return ticks;
}

QImage horizontalRuler(float viewScale, double offsetMm, int width = 600) {
    QImage image(width, 24, QImage::Format_RGB32);
    wlDrawRuler(image, Qt::Horizontal, offsetMm, RulerScale{viewScale, float(TwipsPerMm), 15}, Background);
    return image;
}

int tickPixel(double mm, double offsetMm, float viewScale) {
    return roundHalfEven(roundHalfEven((mm - offsetMm) * float(TwipsPerMm) * viewScale) / 15.0);
}

} // namespace

class TestRulers : public QObject {
    Q_OBJECT
private slots:
    void ticksByLevel_data();
    void ticksByLevel();
    void offsetShiftsTheTicks();
    void centimetresAreNumbered();
    void verticalRulerTicksFromItsRightEdge();
};

void TestRulers::ticksByLevel_data() {
    QTest::addColumn<float>("viewScale");
    QTest::addColumn<int>("centimetre"); // tick lengths in pixels at 15 twips a pixel
    QTest::addColumn<int>("halfCentimetre");
    QTest::addColumn<int>("millimetre");
    // 300, 150 and 70 twips; halved at level 2; a third (100 twips) at level 3.
    QTest::newRow("100%") << 1.f << 20 << 10 << 5;
    QTest::newRow("200%") << 2.f << 20 << 10 << 5;
    QTest::newRow("50%") << 0.5f << 10 << 5 << 0;
    QTest::newRow("75%") << 0.75f << 10 << 5 << 0;
    QTest::newRow("25%") << 0.25f << 7 << 0 << 0;
}

void TestRulers::ticksByLevel() {
    QFETCH(float, viewScale);
    QFETCH(int, centimetre);
    QFETCH(int, halfCentimetre);
    QFETCH(int, millimetre);
    const QImage image = horizontalRuler(viewScale, 0);
    const QMap<int, int> ticks = measuredTicks(image);

    QMap<int, int> expected;
    const double visibleMm = 600 * 15 / TwipsPerMm / viewScale;
    for (int mm = 0; mm <= int(visibleMm); ++mm) {
        const int length = mm % 10 == 0 ? centimetre : mm % 5 == 0 ? halfCentimetre : millimetre;
        const int at = tickPixel(mm, 0, viewScale);
        if (length > 0 && at < image.width()) expected.insert(at, length);
    }
    QCOMPARE(ticks, expected);
}

void TestRulers::offsetShiftsTheTicks() {
    // Scrolled by 3 mm the ruler starts at millimetre 3: a short tick at 0, the half centimetre 2 mm on.
    const QMap<int, int> ticks = measuredTicks(horizontalRuler(1, 3));
    QCOMPARE(ticks.value(0), 5);
    QCOMPARE(ticks.value(tickPixel(5, 3, 1)), 10);
    QCOMPARE(ticks.value(tickPixel(10, 3, 1)), 20);
    // A scroll of a fraction of a millimetre moves the ticks with the label.
    const QMap<int, int> fine = measuredTicks(horizontalRuler(2, 2.5));
    QCOMPARE(fine.firstKey(), tickPixel(3, 2.5, 2));
    QCOMPARE(fine.value(tickPixel(10, 2.5, 2)), 20);
}

void TestRulers::centimetresAreNumbered() {
    const QImage image = horizontalRuler(1, 0);
    const auto inkBetween = [&](int left, int right) {
        int ink = 0;
        for (int y = 0; y < 10; ++y)
            for (int x = left; x < right; ++x)
                if (image.pixelColor(x, y) != Background && !isBlack(image, x, image.height() - 1)) ++ink;
        return ink;
    };
    const int oneCm = tickPixel(10, 0, 1);
    const int halfCm = tickPixel(15, 0, 1);
    QVERIFY(inkBetween(oneCm + 1, oneCm + 12) > 5); // " 1" right of the centimetre tick, at the top
    QCOMPARE(inkBetween(halfCm + 1, halfCm + 12), 0);
}

void TestRulers::verticalRulerTicksFromItsRightEdge() {
    QImage image(24, 400, QImage::Format_RGB32);
    wlDrawRuler(image, Qt::Vertical, 0, RulerScale{0.5f, float(TwipsPerMm), 15}, Background);
    const int right = image.width() - 1;
    const int oneCm = tickPixel(10, 0, 0.5f);
    const int halfCm = tickPixel(5, 0, 0.5f);
    int length = 0;
    while (isBlack(image, right - length, oneCm))
        ++length;
    QCOMPARE(length, 10);
    length = 0;
    while (isBlack(image, right - length, halfCm))
        ++length;
    QCOMPARE(length, 5);
    QVERIFY(!isBlack(image, right, tickPixel(2, 0, 0.5f))); // no 2 mm tick at level 2
    // The number sits at the left edge, below its tick.
    int ink = 0;
    for (int y = oneCm + 1; y < oneCm + 12; ++y)
        for (int x = 0; x < 12; ++x)
            if (image.pixelColor(x, y) != Background) ++ink;
    QVERIFY(ink > 5);
}

QTEST_MAIN(TestRulers)
#include "tst_rulers.moc"
