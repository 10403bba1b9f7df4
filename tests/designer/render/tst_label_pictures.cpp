/*
 * Checks how picture objects decode, fit their box and find their bytes. Red test pictures are
 * drawn through wlDrawLabel on a white image, and the bounds of the red pixels tell where a
 * picture landed or whether it was drawn at all. Tag picks the fit, Tag2 the source of the bytes
 * and Cont the record field to read. Apart from the printer test, drawing is at 15 twips per
 * pixel.
 */
#include "MapRecord.h"
#include "RenderFixture.h"
#include "render/LabelRenderer.h"
#include "render/PictureDraw.h"

#include <QTemporaryDir>
#include <QTest>

using namespace drenvik;
using namespace drenvik::test;

namespace {

// A 40 x 20 pixel red picture: 600 x 300 twips at its natural size.
QByteArray widePicture(const char* format = "PNG") {
    return pictureFile({40, 20}, Qt::red, format);
}

// At 15 twips per pixel the box is 100 x 100 pixels at (10, 10). With source 0 the bytes come from
// the object's own Pic, which the caller fills in afterwards.
DesignObject pictureObject(qint16 tag, float source = 0, const QString& content = {}) {
    DesignObject object;
    object.Type = otPicture;
    object.Left = 150;
    object.Top = 150;
    object.Width = 1500;
    object.Height = 1500;
    object.Tag = tag;
    object.Tag2 = source;
    object.Cont = content;
    return object;
}

QRect redDrawn(const QList<DesignObject>& objects, const RenderData& data = {}, bool printing = false) {
    ImageTarget canvas(200, 200, 15, printing);
    DesignDocument design;
    design.Objects = objects;
    wlDrawLabel(canvas.target, design, data, -1, 0, 0);
    // Only pure red counts, so the pictures drawn here are PNG or BMP, which keep colours exactly;
    // JPEG is used only for decoding. The result is null when nothing red was drawn.
    return colorBounds(canvas.done(), Qt::red);
}

} // namespace

class TestLabelPictures : public QObject {
    Q_OBJECT

private slots:
    void decodesPictureFiles_data();
    void decodesPictureFiles();
    void fitModes_data();
    void fitModes();
    void designOnlyPictureLeftOffPrinter_data();
    void designOnlyPictureLeftOffPrinter();
    void naturalSizeAtPrinterResolution();
    void pictureFromRecord_data();
    void pictureFromRecord();
    void unreadablePictureDoesNotStopOthers();
};

void TestLabelPictures::decodesPictureFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("size"); // invalid: cannot be decoded
    QTest::newRow("PNG") << widePicture("PNG") << QSize(40, 20);
    QTest::newRow("BMP") << widePicture("BMP") << QSize(40, 20);
    QTest::newRow("JPEG") << widePicture("JPEG") << QSize(40, 20);
    QTest::newRow("ICO is not drawn") << pictureFile({32, 32}, Qt::red, "ICO") << QSize();
    // Qt reads GIF but does not write it, so this row brings its own file bytes instead of calling
    // pictureFile.
    QTest::newRow("GIF") << QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACwAAAAAAQABAAACAkQBADs=")
                         << QSize(1, 1);
    QTest::newRow("not a picture") << QByteArray("라벨 디자인") << QSize();
    QTest::newRow("empty") << QByteArray() << QSize();
}

void TestLabelPictures::decodesPictureFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);
    const QImage image = decodePicture(bytes);
    // A default QSize is invalid and stands for a picture that must come back null. The size is
    // compared only for the others.
    QCOMPARE(image.isNull(), !size.isValid());
    if (size.isValid()) QCOMPARE(image.size(), size);
}

void TestLabelPictures::fitModes_data() {
    QTest::addColumn<qint16>("tag");
    QTest::addColumn<QRect>("drawn"); // pixels, box 100 x 100 at (10, 10)
    QTest::newRow("0 stretched to the box") << qint16(0) << QRect(10, 10, 100, 100);
    QTest::newRow("1 natural size") << qint16(1) << QRect(10, 10, 40, 20);
    // The 40 x 20 picture grows by 2.5, the largest factor that still fits the width, to 100 x 50.
    // It stays at the top left of the box and is not centred.
    QTest::newRow("2 proportions kept") << qint16(2) << QRect(10, 10, 100, 50);
    QTest::newRow("102 proportions kept, design only") << qint16(102) << QRect(10, 10, 100, 50);
}

void TestLabelPictures::fitModes() {
    QFETCH(qint16, tag);
    QFETCH(QRect, drawn);
    DesignObject object = pictureObject(tag);
    object.Pic.bytes = widePicture();
    QCOMPARE(redDrawn({object}), drawn);
}

void TestLabelPictures::designOnlyPictureLeftOffPrinter_data() {
    QTest::addColumn<qint16>("tag");
    QTest::addColumn<bool>("printing");
    QTest::addColumn<bool>("drawn");
    // Adding 100 to a fit mode makes the picture design only: 101 is drawn like 1 on the canvas
    // and left out when printing.
    QTest::newRow("design only, canvas") << qint16(101) << false << true;
    QTest::newRow("design only, printer") << qint16(101) << true << false;
    QTest::newRow("printed picture, printer") << qint16(1) << true << true;
}

void TestLabelPictures::designOnlyPictureLeftOffPrinter() {
    QFETCH(qint16, tag);
    QFETCH(bool, printing);
    QFETCH(bool, drawn);
    DesignObject object = pictureObject(tag);
    object.Pic.bytes = widePicture();
    QCOMPARE(!redDrawn({object}, {}, printing).isNull(), drawn);
}

// At its natural size a picture covers the same part of the label on paper as on the canvas.
void TestLabelPictures::naturalSizeAtPrinterResolution() {
    // 2.4 twips per pixel is 600 dpi. The box ends at (150 + 1500) / 2.4 = 687.5 pixels, so 800
    // are enough to hold it.
    ImageTarget printer(800, 800, 2.4f, true);
    DesignDocument design;
    design.Objects = {pictureObject(1)};
    design.Objects[0].Pic.bytes = widePicture();
    wlDrawLabel(printer.target, design, RenderData{}, -1, 0, 0);
    QCOMPARE(colorBounds(printer.done(), Qt::red),
             QRect(62, 62, 250, 125)); // 150 twips in: 62.5 to even; 600 x 300 twips
}

void TestLabelPictures::pictureFromRecord_data() {
    QTest::addColumn<float>("source");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("linked");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("bytes in a field") << 1.f << "사진" << true << true;
    QTest::newRow("empty bytes field") << 1.f << "빈칸" << true << false;
    QTest::newRow("null field") << 1.f << "없음" << true << false;
    QTest::newRow("field of an unlinked design") << 1.f << "사진" << false << false;
    QTest::newRow("path in a field") << 2.f << "경로" << true << true;
    QTest::newRow("path to a missing file") << 2.f << "잘못된경로" << true << false;
    QTest::newRow("empty path") << 2.f << "빈칸" << true << false;
    // The record has no field of this name, so the lookup gives nullopt; the null field above is
    // found but holds nothing. Neither may draw.
    QTest::newRow("field that is not in the list") << 2.f << "주소" << true << false;
}

void TestLabelPictures::pictureFromRecord() {
    QFETCH(float, source);
    QFETCH(QString, field);
    QFETCH(bool, linked);
    QFETCH(bool, drawn);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath("사진.bmp");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(widePicture("BMP"));
    // Closing writes out the buffered bytes, so the file is complete when the drawing code opens
    // it by its path.
    file.close();
    const MapRecord record({{"사진", widePicture()},
                              {"빈칸", QString()},
                              {"없음", QVariant()},
                              {"경로", path},
                              {"잘못된경로", folder.filePath("없는파일.bmp")}});
    RenderData data;
    data.record = &record;
    // The record stays attached even in the unlinked row, so dataUsed alone must keep the field
    // from being read.
    data.dataUsed = linked;
    const QRect bounds = redDrawn({pictureObject(0, source, field)}, data);
    // Tag 0 stretches the picture, so any picture that is found fills the whole box.
    QCOMPARE(bounds, drawn ? QRect(10, 10, 100, 100) : QRect());
}

void TestLabelPictures::unreadablePictureDoesNotStopOthers() {
    DesignObject broken = pictureObject(0);
    // The bytes begin with BMP's two-letter signature, so the failure comes from the content after
    // it. The length is given as 2 + 20 = 22.
    broken.Pic.bytes = QByteArray("\x42\x4D not really a bitmap", 22);
    DesignObject good = pictureObject(0);
    good.Left = 1650;
    good.Pic.bytes = widePicture();
    // The good picture starts at 1650 / 15 = 110 and is 100 pixels wide, but the canvas ends at
    // 200, which leaves 90. Red starting at 110 also shows that the broken object, drawn first,
    // left nothing in its own box.
    QCOMPARE(redDrawn({broken, good}), QRect(110, 10, 90, 100));
}

QTEST_MAIN(TestLabelPictures)
#include "tst_label_pictures.moc"
