#include "BarcodeReader.h"
#include "MapRecord.h"
#include "RenderFixture.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "document/DesignFile.h"
#include "render/BarcodeDraw.h"
#include "render/BarcodeSymbol.h"
#include "print/FontAliases.h"
#include "render/LabelRenderer.h"

#include <QTemporaryDir>
#include <QTest>

using namespace drenvik;
using namespace drenvik::test;
using barcodereader::zbarValues;
using barcodereader::zxingValues;
using S = BarcodeSymbology;

// QTest data columns and QFETCH carry these two types as metatypes. The macro has to stand at
// global scope, so it comes before the unnamed namespace and spells the names in full.
Q_DECLARE_METATYPE(drenvik::BarcodeSymbology)
Q_DECLARE_METATYPE(drenvik::BarcodeFault)

namespace {

// This gives 4.8 twips per pixel, so 72 twips are 15 pixels and the default 3600 x 1440 box is 750
// x 300 pixels.
constexpr float Dpi300 = 1440.0f / 300; // twips per pixel at 300 dpi
const QColor Red = QColor::fromRgb(BarcodeFaultColor);

// The box starts 72 twips from the left and top edges. Tests that measure ink rely on this: they
// write the box as QRect(15, 15, ...), so a change here must be made there too.
DesignObject barcodeObject(S symbology, const QString& content, bool checkDigit = false, bool showText = true,
                           float width = 3600, float height = 1440) {
    DesignObject object;
    object.Type = otBarcode;
    object.Left = 72;
    object.Top = 72;
    object.Width = width;
    object.Height = height;
    applyBarcodeSettings(object, BarcodeSettings{symbology, showText, checkDigit, content});
    return object;
}

// The object drawn alone, as a printer at 300 dpi draws it, on a white page with room around the box.
QImage draw(const DesignObject& object, const RenderData& data = {}, float twipsPerPixel = Dpi300) {
    DesignDocument design;
    design.stock.Width = 100;
    design.stock.Height = 50;
    design.Objects << object;
    // Twice the offset leaves the same margin on all four sides. With the defaults the page is
    // (144 + 3600) / 4.8 = 780 by (144 + 1440) / 4.8 = 330 pixels. The final true marks the target
    // as printing.
    ImageTarget image(int((object.Left * 2 + object.Width) / twipsPerPixel),
                      int((object.Top * 2 + object.Height) / twipsPerPixel), twipsPerPixel, true);
    wlDrawLabel(image.target, design, data, -1, 0, 0);
    return image.done();
}

// A single grey pixel fails this, so antialiased or scaled edges of bars are caught.
bool onlyBlackAndWhite(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!isColor(image, x, y, Qt::black) && !isColor(image, x, y, Qt::white)) return false;
    return true;
}

} // namespace

class TestBarcode : public QObject {
    Q_OBJECT
private slots:
    // QTest runs this slot once before the first test, so the font aliases are installed before
    // any label text is drawn.
    void initTestCase() { tamion::print::installKoreanFontAliases(); }
    void decodesWhatIsDrawn_data();
    void decodesWhatIsDrawn();
    void invalidValues_data();
    void invalidValues();
    void invalidValueDrawsAMarkAndTellsTheRun_data();
    void invalidValueDrawsAMarkAndTellsTheRun();
    void designViewShowsASampleForFieldCodes_data();
    void designViewShowsASampleForFieldCodes();
    void objectsOfNoKnownSymbologyDrawNothing();
    void barsAreSharpWholeModulesWithQuietZones();
    void textUnderTheBarsFollowsTheOption();
    void barsFillTheBoxHeight();
    void everySymbologyRoundTripsThroughTheDesignFile();
};

void TestBarcode::decodesWhatIsDrawn_data() {
    QTest::addColumn<S>("symbology");
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("checkDigit");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("zxing"); // Data Matrix and PDF417: zbar cannot read them

    QTest::newRow("Code 128") << S::Code128 << "TAMION-0001" << false << "TAMION-0001" << false;
    QTest::newRow("Code 128 lower case and signs")
        << S::Code128 << "Label 42/abc" << false << "Label 42/abc" << false;
    QTest::newRow("Code 39") << S::Code39 << "CODE 39-42" << false << "CODE 39-42" << false;
    // The expected text shows the digit the encoder must add. Weighted 1 and 3 in turn,
    // 880123456789 sums to 28 + 3 * 33 = 127, and 3 more reach the next multiple of ten. The next
    // row types that 3 and must give the same symbol value.
    QTest::newRow("EAN-13 check digit added")
        << S::Ean13 << "880123456789" << false << "8801234567893" << false;
    QTest::newRow("EAN-13 check digit typed")
        << S::Ean13 << "8801234567893" << false << "8801234567893" << false;
    QTest::newRow("EAN-8") << S::Ean8 << "8801234" << false << "88012346" << false;
    // The reader turns UPC-A on explicitly; otherwise zbar reports such a symbol as EAN-13, with a
    // leading zero, and the twelve digits expected here would not match.
    QTest::newRow("UPC-A") << S::UpcA << "03600029145" << false << "036000291452" << false;
    QTest::newRow("ITF-14") << S::Itf14 << "1880123456789" << false << "18801234567890" << false;
    QTest::newRow("Interleaved 2 of 5")
        << S::Interleaved2of5 << "1234567890" << false << "1234567890" << false;
    // Digits are encoded in pairs, so seven digits become valid only with the check digit: 3 * (1
    // + 3 + 5 + 7) + (2 + 4 + 6) = 60, which gives 0 and eight digits in all.
    QTest::newRow("Interleaved 2 of 5 with check digit")
        << S::Interleaved2of5 << "1234567" << true << "12345670" << false;
    QTest::newRow("QR Korean") << S::QrCode << "서울특별시 중구 세종대로 110" << false
                               << "서울특별시 중구 세종대로 110" << false;
    QTest::newRow("QR address") << S::QrCode << "https://tamion.example/라벨?id=42" << false
                                << "https://tamion.example/라벨?id=42" << false;
    QTest::newRow("QR field of the record")
        << S::QrCode << "{#주소}" << false << "부산광역시 해운대구 우동 1408" << false;
    // The test sets serialCounter to 9, and the label is expected to show the tenth number, padded
    // to four digits.
    QTest::newRow("Code 128 serial of the label")
        << S::Code128 << "{$2,No.,1,,1,4}" << false << "No.0010" << false;
    QTest::newRow("Code 128 text around a field")
        << S::Code128 << "K-{#코드}-X" << false << "K-A17-X" << false;
    QTest::newRow("Data Matrix Korean")
        << S::DataMatrix << "데이터 매트릭스 42" << false << "데이터 매트릭스 42" << true;
    QTest::newRow("PDF417 Korean") << S::Pdf417 << "PDF417 라벨 12345" << false << "PDF417 라벨 12345"
                                   << true;
}

void TestBarcode::decodesWhatIsDrawn() {
    QFETCH(S, symbology);
    QFETCH(QString, content);
    QFETCH(bool, checkDigit);
    QFETCH(QString, expected);
    QFETCH(bool, zxing);
    // RenderData keeps only a pointer to the record, so the record has to live until draw returns.
    // The same holds for the fault list.
    const MapRecord record({{QStringLiteral("주소"), QStringLiteral("부산광역시 해운대구 우동 1408")},
                            {QStringLiteral("코드"), QStringLiteral("A17")}});
    RenderData data;
    data.record = &record;
    data.dataUsed = true;
    data.runActive = true;
    data.serialCounter = 9;
    QList<BarcodeFault> faults;
    data.barcodeFaults = &faults;
    const QImage image = draw(barcodeObject(symbology, content, checkDigit), data);
    // Checked before decoding, so a value the encoder refused shows up as a fault and not merely
    // as an image without a readable symbol.
    QVERIFY(faults.isEmpty());
    QCOMPARE(zxing ? zxingValues(image) : zbarValues(image), QStringList{expected});
}

void TestBarcode::invalidValues_data() {
    QTest::addColumn<S>("symbology");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("checkDigit");
    QTest::addColumn<QString>("message");

    QTest::newRow("empty") << S::Code128 << "" << false << "Code 128: 값이 비어 있습니다.";
    // In the rows that follow, the value breaks one rule at a time, because only one message comes
    // back. The EAN-13 value with a letter, for example, has the right twelve characters, so only
    // its content can be at fault.
    QTest::newRow("Korean in Code 128")
        << S::Code128 << "라벨 1" << false
        << "Code 128: 영문, 숫자, 공백과 기호만 쓸 수 있습니다 (한글은 안 됩니다).";
    QTest::newRow("Code 128 too long")
        << S::Code128 << QString(200, u'A') << false << "Code 128: 값이 너무 길어 담을 수 없습니다.";
    QTest::newRow("lower case in Code 39")
        << S::Code39 << "abc" << false << "Code 39: 영문 대문자, 숫자, 공백과 - . $ / + % 만 쓸 수 있습니다.";
    QTest::newRow("letters in EAN-13")
        << S::Ean13 << "88012345678A" << false << "EAN-13: 숫자만 쓸 수 있습니다.";
    QTest::newRow("EAN-13 too short")
        << S::Ean13 << "12345" << false << "EAN-13: 숫자 12자리(검사 숫자를 넣으면 13자리)여야 합니다.";
    QTest::newRow("EAN-13 wrong check digit")
        << S::Ean13 << "8801234567890" << false
        << "EAN-13: 검사 숫자가 맞지 않습니다. 마지막 자리는 3이어야 합니다.";
    QTest::newRow("EAN-8 too long") << S::Ean8 << "880123456" << false
                                    << "EAN-8: 숫자 7자리(검사 숫자를 넣으면 8자리)여야 합니다.";
    // QChar::isDigit accepts full-width digits as well. This row holds the encoder to plain 0 to
    // 9, the only digits the symbol can carry.
    QTest::newRow("UPC-A full-width digits")
        << S::UpcA << "０３６０００２９１４５" << false << "UPC-A: 숫자만 쓸 수 있습니다.";
    QTest::newRow("ITF-14 wrong check digit")
        << S::Itf14 << "18801234567891" << false
        << "ITF-14: 검사 숫자가 맞지 않습니다. 마지막 자리는 0이어야 합니다.";
    // Pairing needs an even total. Five digits fail as they are, and in the next row six digits
    // fail because the added check digit would make seven.
    QTest::newRow("Interleaved 2 of 5 odd")
        << S::Interleaved2of5 << "12345" << false << "Interleaved 2 of 5: 숫자가 짝수 개여야 합니다.";
    QTest::newRow("Interleaved 2 of 5 even with check digit")
        << S::Interleaved2of5 << "123456" << true
        << "Interleaved 2 of 5: 검사 숫자를 붙이므로 숫자가 홀수 개여야 합니다.";
    // The lengths here and in the next two rows exceed the largest symbol of each kind even if a
    // character took only one byte: QR Code, for instance, ends at 2953 bytes.
    QTest::newRow("QR too long") << S::QrCode << QString(8000, u'가') << false
                                 << "QR Code: 값이 너무 길어 담을 수 없습니다.";
    QTest::newRow("Data Matrix too long")
        << S::DataMatrix << QString(4000, u'가') << false << "Data Matrix: 값이 너무 길어 담을 수 없습니다.";
    QTest::newRow("PDF417 too long") << S::Pdf417 << QString(3000, u'가') << false
                                     << "PDF417: 값이 너무 길어 담을 수 없습니다.";
}

void TestBarcode::invalidValues() {
    QFETCH(S, symbology);
    QFETCH(QString, value);
    QFETCH(bool, checkDigit);
    QFETCH(QString, message);
    // The result of symbologyInfo is dereferenced directly, so each row must name a symbology it
    // knows.
    const BarcodeSymbol symbol = encodeBarcode(*symbologyInfo(symbology), checkDigit, true, value, 0.4);
    QCOMPARE(symbol.fault, message);
    // A refused value must leave no bars behind, or a caller could draw part of a code beside the
    // message.
    QVERIFY(symbol.bars.isEmpty());
}

void TestBarcode::invalidValueDrawsAMarkAndTellsTheRun_data() {
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("linked");
    QTest::addColumn<BarcodeFault>("fault");
    // The fault holds the value that was refused, then the message. Here the field was read and
    // gave A17; in the two rows below no value could be obtained, so that part stays empty.
    QTest::newRow("letters in EAN-13")
        << "{#코드}" << true
        << BarcodeFault{QStringLiteral("A17"), QStringLiteral("EAN-13: 숫자만 쓸 수 있습니다.")};
    QTest::newRow("no such field") << "{#품번}" << true
                                   << BarcodeFault{QString(),
                                                   QStringLiteral("'품번' 필드를 읽을 수 없습니다.")};
    QTest::newRow("field in an unlinked run")
        << "{#코드}" << false
        << BarcodeFault{QString(), QStringLiteral("목록이 연결되어 있지 않아 '코드' 필드의 값이 없습니다.")};
}

void TestBarcode::invalidValueDrawsAMarkAndTellsTheRun() {
    QFETCH(QString, content);
    QFETCH(bool, linked);
    QFETCH(BarcodeFault, fault);
    const MapRecord record({{QStringLiteral("코드"), QStringLiteral("A17")}});
    RenderData data;
    // An unlinked run has neither a record nor dataUsed set, yet runActive stays true. That makes
    // the unread field a fault instead of a case for the design view's sample.
    data.record = linked ? &record : nullptr;
    data.dataUsed = linked;
    data.runActive = true;
    QList<BarcodeFault> faults;
    data.barcodeFaults = &faults;
    const DesignObject object = barcodeObject(S::Ean13, content);
    const QImage image = draw(object, data);
    QCOMPARE(faults, QList<BarcodeFault>{fault});
    // A red crossed box fills the object's box; no bars pretend to be a code.
    const QRect box(15, 15, int(object.Width / Dpi300), int(object.Height / Dpi300));
    // The comparison is exact: red must reach all four edges of the 750 x 300 pixel box and never
    // leave it. The centre pixel checked next lies where the two diagonals meet, so an empty frame
    // would not pass.
    QCOMPARE(colorBounds(image, Red), box);
    QVERIFY(isColor(image, box.center().x(), box.center().y(), Red));
    QVERIFY(colorBounds(image, Qt::black).isNull());
}

void TestBarcode::designViewShowsASampleForFieldCodes_data() {
    QTest::addColumn<S>("symbology");
    QTest::addColumn<QString>("expected");
    // Code 128 cannot hold a Korean field name: the design shows the symbology's sample.
    QTest::newRow("Code 128") << S::Code128 << "TAMION-0001";
    QTest::newRow("EAN-13") << S::Ean13 << "8801234567893";
    // QR can: it shows the field's name, as a text object does.
    QTest::newRow("QR") << S::QrCode << "주소";
}

void TestBarcode::designViewShowsASampleForFieldCodes() {
    QFETCH(S, symbology);
    QFETCH(QString, expected);
    QList<BarcodeFault> faults;
    // Neither a record nor runActive is set, which is the state of the design view. The fault list
    // is attached all the same, to show that a field code without a value is not reported there.
    RenderData data;
    data.barcodeFaults = &faults;
    const QImage image = draw(barcodeObject(symbology, QStringLiteral("{#주소}")), data);
    QCOMPARE(zbarValues(image), QStringList{expected});
    QVERIFY(faults.isEmpty());
}

void TestBarcode::objectsOfNoKnownSymbologyDrawNothing() {
    // Files written before barcodes drew have no format mark in Tag3, whatever Tag holds; a later build's
    // symbology is unknown here.
    for (const auto& [tag, tag3] : {std::pair(qint16(S::Code128), 0.0f), std::pair(qint16(S::QrCode), 3.0f),
                                    std::pair(qint16(0), BarcodeFormat), std::pair(qint16(99), BarcodeFormat),
                                    std::pair(qint16(-1), BarcodeFormat)}) {
        // Starting from an object that would draw, only Tag and Tag3 are replaced, so they alone
        // decide the outcome. Checking red as well as black shows that no fault mark appears
        // either.
        DesignObject object = barcodeObject(S::Code128, QStringLiteral("ABC"));
        object.Tag = tag;
        object.Tag3 = tag3;
        const QImage image = draw(object);
        QVERIFY(colorBounds(image, Qt::black).isNull());
        QVERIFY(colorBounds(image, Red).isNull());
    }
}

void TestBarcode::barsAreSharpWholeModulesWithQuietZones() {
    const DesignObject object = barcodeObject(S::Code128, QStringLiteral("SHARP-128"), false, false);
    const QImage image = draw(object);
    QVERIFY(onlyBlackAndWhite(image));
    const QRect ink = colorBounds(image, Qt::black);
    // The object has no text, so the middle row of the ink crosses nothing but bars.
    const QList<std::pair<int, int>> runs = rowRuns(image, ink.center().y(), Qt::black);
    QVERIFY(!runs.isEmpty());
    // Every bar is a whole number of modules of whole pixels.
    int module = image.width();
    for (const auto& run : runs)
        module = std::min(module, run.second);
    QVERIFY(module >= 2);
    for (const auto& run : runs)
        QCOMPARE(run.second % module, 0);
    // Code 128 wants ten modules of white on either side inside the box.
    const QRect box(15, 15, int(object.Width / Dpi300), int(object.Height / Dpi300));
    QVERIFY(ink.left() - box.left() >= 10 * module);
    QVERIFY(box.right() - ink.right() >= 10 * module);
    // Three times the resolution gives at least three times the module: bars are drawn, not stretched.
    const QImage fine = draw(object, {}, Dpi300 / 3);
    const QRect fineInk = colorBounds(fine, Qt::black);
    const QList<std::pair<int, int>> fineRuns = rowRuns(fine, fineInk.center().y(), Qt::black);
    QCOMPARE(fineRuns.size(), runs.size());
    QVERIFY(std::min_element(fineRuns.cbegin(), fineRuns.cend(), [](auto a, auto b) {
                return a.second < b.second;
            })->second >= 3 * module);
}

void TestBarcode::textUnderTheBarsFollowsTheOption() {
    // With the text, the lowest row of ink is text, not the bars' pattern; without it, bars reach the bottom.
    for (const bool showText : {true, false}) {
        const QImage image = draw(barcodeObject(S::Code128, QStringLiteral("TEXT-128"), false, showText));
        const QRect ink = colorBounds(image, Qt::black);
        // Bars run straight down, so if they reach the bottom, the lowest row of ink has the same
        // runs as the highest. Strokes of text give other runs.
        const bool barsAtBottom =
            rowRuns(image, ink.bottom(), Qt::black) == rowRuns(image, ink.top(), Qt::black);
        QCOMPARE(barsAtBottom, !showText);
        QCOMPARE(zbarValues(image), QStringList{QStringLiteral("TEXT-128")});
    }
}

void TestBarcode::barsFillTheBoxHeight() {
    // A tall box gets tall bars, a flat one short bars: the symbol takes the box's shape.
    for (const float height : {720.0f, 2880.0f}) {
        const DesignObject object =
            barcodeObject(S::Ean13, QStringLiteral("880123456789"), false, true, 3600, height);
        const QImage image = draw(object);
        const QRect ink = colorBounds(image, Qt::black);
        // The ink includes the text under the bars. A height of 720 twips is 150 pixels, so at
        // least 120 must be used; 2880 twips are 600 pixels, so at least 480.
        QVERIFY2(ink.height() >= 0.8 * height / Dpi300, qPrintable(QString::number(ink.height())));
        QVERIFY(ink.height() <= height / Dpi300);
    }
}

void TestBarcode::everySymbologyRoundTripsThroughTheDesignFile() {
    const QStringList contents{QStringLiteral("880123456789"), QStringLiteral("{$2,No.,1,,1,4}"),
                               QStringLiteral("{#주소}"), QStringLiteral("K-{#코드}-{$0,,7,,5,0}")};
    DesignDocument design;
    int i = 0;
    // Contents repeat every four symbologies, every second object shows text, and the check digit
    // is set only where it is optional. The column checks at the end depend on this pattern and on
    // Code 128 and Code 39 coming first in the list.
    for (const SymbologyInfo& symbology : barcodeSymbologies()) {
        const bool checkDigit = symbology.check == CheckDigit::Optional;
        design.Objects << barcodeObject(symbology.code, contents[i % contents.size()], checkDigit,
                                        i % 2 == 0);
        ++i;
    }
    // Written before barcodes drew: whatever the reserved kind held comes back as it was.
    DesignObject old;
    old.Type = otBarcode;
    old.Width = 300;
    old.Height = 200;
    old.Tag = 2;
    old.Tag2 = 7.5f;
    old.Tag3 = 3;
    old.Cont = QStringLiteral("옛 값");
    design.Objects << old;

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("바코드.ald"));
    QVERIFY(writeDesignFile(file, design));
    const DesignDocument read = readDesignFile(file, true);
    QCOMPARE(read.Objects, design.Objects);
    // The old object was appended last, and its Tag3 of 3 is not the format mark, so it has no
    // symbology although its Tag is 2. The loop below stops before it, as it counts symbologies
    // and not objects.
    QCOMPARE(barcodeSettings(read.Objects.last()).symbology, S::None);
    for (qsizetype at = 0; at < barcodeSymbologies().size(); ++at)
        QCOMPARE(barcodeSettings(read.Objects[at]).symbology, barcodeSymbologies()[at].code);

    // The kind's own columns hold it all: symbology in Tag, option flags in Tag2, the format mark in Tag3,
    // the value in Cont.
    const auto database = tamion::db::Database::open(file);
    const auto rows = database->openRecordset(QStringLiteral("SELECT * FROM [LabelDesign]"));
    // The first row is the Code 128 object, with text and no optional check digit. After moveNext
    // comes Code 39, the second object, which has the check digit and no text, so each option flag
    // is seen alone.
    QCOMPARE(rows->value(QStringLiteral("Type")).toInt(), int(otBarcode));
    QCOMPARE(rows->value(QStringLiteral("Tag")).toInt(), int(S::Code128));
    QCOMPARE(rows->value(QStringLiteral("Tag2")).toInt(), int(boShowText));
    QCOMPARE(rows->value(QStringLiteral("Tag3")).toFloat(), BarcodeFormat);
    QCOMPARE(rows->value(QStringLiteral("Cont")).toString(), contents[0]);
    rows->moveNext();
    QCOMPARE(rows->value(QStringLiteral("Tag")).toInt(), int(S::Code39));
    QCOMPARE(rows->value(QStringLiteral("Tag2")).toInt(), int(boCheckDigit));
    QVERIFY(rows->value(QStringLiteral("Tag4")).isNull());
}

QTEST_MAIN(TestBarcode)
#include "tst_barcode.moc"
