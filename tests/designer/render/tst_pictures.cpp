/*
 * Passes sample bytes through a Picture and checks three answers about them: the format detected,
 * the image decoded and whether the picture counts as readable. Format and image are separate
 * verdicts, because bytes can be given a format and still yield a null image. Two of the tests are
 * table driven: the function ending in _data fills the rows that its namesake fetches, so column
 * names and types must match between the two. No state passes from one test to another.
 */
#include "PictureSamples.h"
#include "render/PictureImage.h"

#include <QTest>

using namespace drenvik;

// Stored pictures are whole picture files; what can be drawn of them.
class TestPictures : public QObject {
    Q_OBJECT
private slots:
    void rasterFormatsDecode_data();
    void rasterFormatsDecode();
    void windowsMetafileRenders();
    void unreadablePictures_data();
    void unreadablePictures();
};

void TestPictures::rasterFormatsDecode_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("bmp") << samples::encoded(samples::filled(Qt::blue), "bmp") << QSize(8, 6)
                         << QColor(Qt::blue);
    QTest::newRow("png") << samples::encoded(samples::filled(Qt::green), "png") << QSize(8, 6)
                         << QColor(Qt::green);
    // JPEG is lossy and the colour is compared exactly below. A uniform white comes through
    // unchanged, where a saturated colour could shift by a step.
    QTest::newRow("jpeg") << samples::encoded(samples::filled(Qt::white, 16, 16), "jpeg") << QSize(16, 16)
                          << QColor(Qt::white);
    QTest::newRow("ico") << samples::encoded(samples::filled(Qt::red, 16, 16), "ico") << QSize(16, 16)
                         << QColor(Qt::red);
    QTest::newRow("gif") << samples::redGif() << QSize(1, 1) << QColor(Qt::red);
}

void TestPictures::rasterFormatsDecode() {
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);
    QFETCH(QColor, colour);
    // Stops at once if no sample was produced; empty bytes would otherwise fail further on as a
    // format of None, hiding the cause.
    QVERIFY(!bytes.isEmpty());
    const Picture picture{bytes};
    QCOMPARE(pictureFormat(picture), PictureFormat::Raster);
    const QImage image = pictureImage(picture);
    QCOMPARE(image.size(), size);
    QCOMPARE(QColor(image.pixel(0, 0)).rgb(), colour.rgb());
    QVERIFY(pictureReadable(picture));
}

void TestPictures::windowsMetafileRenders() {
    const Picture picture{samples::filledRectangleWmf(0x0000FF)}; // red in COLORREF order
    QCOMPARE(pictureFormat(picture), PictureFormat::Wmf);
    const QImage image = pictureImage(picture);
    QVERIFY(!image.isNull());
    // One pixel of tolerance leaves room for rounding when metafile units are converted to pixels.
    QVERIFY(qAbs(image.width() - 96) <= 1); // one inch at 96 dpi
    QVERIFY(qAbs(image.height() - 96) <= 1);
    // Sampled in the middle, where the rectangle's edges and that one-pixel difference cannot
    // matter.
    QCOMPARE(QColor(image.pixel(image.width() / 2, image.height() / 2)).rgb(), QColor(Qt::red).rgb());
}

void TestPictures::unreadablePictures_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<PictureFormat>("format");
    QTest::newRow("emf") << samples::emfHeaderOnly() << PictureFormat::Emf;
    // A PNG has an 8-byte signature and a 25-byte header chunk, so 30 bytes end inside that chunk:
    // enough to look like a picture, not enough to decode.
    QTest::newRow("damaged png") << samples::encoded(samples::filled(Qt::red), "png").left(30)
                                 << PictureFormat::Raster;
    // Raster is also the answer for bytes that match no known format, so it does not promise that
    // decoding will work. Only empty bytes give None.
    QTest::newRow("text") << QByteArray("not a picture") << PictureFormat::Raster;
    QTest::newRow("none") << QByteArray() << PictureFormat::None;
}

void TestPictures::unreadablePictures() {
    QFETCH(QByteArray, bytes);
    QFETCH(PictureFormat, format);
    const Picture picture{bytes};
    QCOMPARE(pictureFormat(picture), format);
    // A failed decode must show as a null image, and pictureReadable must agree with it, whatever
    // the format says.
    QVERIFY(pictureImage(picture).isNull());
    QVERIFY(!pictureReadable(picture));
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
