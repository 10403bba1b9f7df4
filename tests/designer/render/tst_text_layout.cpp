#include "MapRecord.h"
#include "TextImage.h"
#include "render/FontAliases.h"
#include "render/Markup.h"
#include "render/TextLayout.h"

#include <QFontMetricsF>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace drenvik;

namespace {

const QRectF labelCell(0, 0, 6000, 3000); // twips, at the image's top-left corner

DesignObject textObject(const QString& content, float left, float top, float width, float height) {
    DesignObject o;
    o.Type = otText;
    o.Cont = content;
    o.Left = left;
    o.Top = top;
    o.Width = width;
    o.Height = height;
    return o;
}

QString code(const QString& font, float size, const QString& flags = QStringLiteral("bius"), Rgb color = 0) {
    return fontCodeText(TextRun{QString(), font, size, flags.at(0) == u'B', flags.at(1) == u'I',
                                flags.at(2) == u'U', flags.at(3) == u'S', color});
}

// The same object drawn on a fresh 400 x 200 image at 96 dpi.
QImage draw(const DesignObject& object, const RenderData& data = {}, QSize size = {400, 200}) {
    TextImage image(size);
    wlDrawText(image.target(), object, labelCell, data);
    return image.finished();
}

// Height in pixels of a run's line ("A" measured in its measuring font) on a 96 dpi image.
double lineHeightPx(const QString& font, float size, bool bold = false) {
    TextImage image({10, 10});
    wlSetRunFont(image.target(), TextRun{QString(), font, size, bold});
    return wlTextExtent(QStringLiteral("A"), *image.target().painter).height();
}

double textWidthPx(const QString& text, const QString& font, float size, bool bold = false) {
    TextImage image({10, 10});
    wlSetRunFont(image.target(), TextRun{QString(), font, size, bold});
    return wlTextExtent(text, *image.target().painter).width();
}

const Rgb Red = 0x0000FF, Green = 0x008000, Blue = 0xFF0000; // COLORREF 0x00BBGGRR

} // namespace

class TextLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void koreanFacesBehindWindowsNames_data();
    void koreanFacesBehindWindowsNames();
    void aliasFileIsValidFontconfig();
    void linesThatDoNotFitAreDropped_data();
    void linesThatDoNotFitAreDropped();
    void emptyContentDrawsNothing();
    void sampleLabel_data();
    void sampleLabel();
};

void TextLayoutTest::initTestCase() { QVERIFY(!installKoreanFontAliases().isEmpty()); }

void TextLayoutTest::koreanFacesBehindWindowsNames_data() {
    QTest::addColumn<QString>("windowsName");
    QTest::addColumn<QString>("face");
    QTest::newRow("바탕") << "바탕" << "UnBatang";
    QTest::newRow("바탕체") << "바탕체" << "UnBatang";
    QTest::newRow("굴림") << "굴림" << "NanumGothic";
    QTest::newRow("굴림체") << "굴림체" << "NanumGothicCoding";
    QTest::newRow("돋움") << "돋움" << "UnDotum";
    QTest::newRow("돋움체") << "돋움체" << "NanumGothicCoding";
    QTest::newRow("궁서") << "궁서" << "UnGungseo";
    QTest::newRow("궁서체") << "궁서체" << "UnGungseo";
    QTest::newRow("Gulim") << "Gulim" << "NanumGothic";
}

void TextLayoutTest::koreanFacesBehindWindowsNames() {
    QFETCH(QString, windowsName);
    QFETCH(QString, face);
    QCOMPARE(QFontInfo(QFont(windowsName)).family(), face);
}

void TextLayoutTest::aliasFileIsValidFontconfig() {
    // The shipped file, included into the system's configuration, resolves the names for fontconfig itself.
    const QString fcMatch = QStandardPaths::findExecutable(QStringLiteral("fc-match"));
    if (fcMatch.isEmpty())
        QSKIP("fc-match (package fontconfig) is not installed");
    QTemporaryDir dir;
    QFile config(dir.filePath(QStringLiteral("fonts.conf")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral("<?xml version=\"1.0\"?><fontconfig><include>/etc/fonts/fonts.conf</include>"
                                "<include>%1/data/fonts/tamion-fonts.conf</include></fontconfig>")
                     .arg(TAMION_SOURCE_DIR)
                     .toUtf8());
    config.close();
    QProcess match;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FONTCONFIG_FILE"), config.fileName());
    match.setProcessEnvironment(environment);
    match.start(fcMatch, {QStringLiteral("-f"), QStringLiteral("%{family[0]}"), QStringLiteral("궁서체")});
    QVERIFY(match.waitForFinished());
    QCOMPARE(QString::fromUtf8(match.readAllStandardOutput()), QStringLiteral("UnGungseo"));
}

void TextLayoutTest::linesThatDoNotFitAreDropped_data() {
    QTest::addColumn<double>("heightInLines");
    QTest::addColumn<int>("linesDrawn");
    QTest::newRow("too low for the first line") << 0.9 << 0;
    QTest::newRow("exactly one line") << 1.0 << 1;
    QTest::newRow("two and a half") << 2.5 << 2;
    QTest::newRow("all three") << 3.2 << 3;
}

void TextLayoutTest::linesThatDoNotFitAreDropped() {
    QFETCH(double, heightInLines);
    QFETCH(int, linesDrawn);
    const double lineTwips = lineHeightPx("굴림", 20) * 15;
    const QString content = "0" + code("굴림", 20, "bius", Red) + "가나\r\n0" + code("굴림", 20, "bius", Green) +
                            "다라\r\n0" + code("굴림", 20, "bius", Blue) + "마바";
    const QImage image = draw(textObject(content, 150, 150, 3000, lineTwips * heightInLines));
    const QList<bool> drawn{!TextImage::inkBox(image, TextImage::isRed).isNull(),
                            !TextImage::inkBox(image, TextImage::isGreen).isNull(),
                            !TextImage::inkBox(image, TextImage::isBlue).isNull()};
    QCOMPARE(drawn, (QList<bool>{linesDrawn > 0, linesDrawn > 1, linesDrawn > 2}));
}

void TextLayoutTest::emptyContentDrawsNothing() {
    QVERIFY(TextImage::inkBox(draw(textObject("", 0, 0, 3000, 3000))).isNull());
    QVERIFY(TextImage::inkBox(draw(textObject("0" + code("굴림", 12), 0, 0, 3000, 3000))).isNull());
}

void TextLayoutTest::sampleLabel_data() {
    QTest::addColumn<float>("viewScale");
    QTest::addColumn<int>("angle");
    QTest::newRow("100 %, upright") << 1.0f << 0;
    QTest::newRow("200 %, upright") << 2.0f << 0;
    QTest::newRow("100 %, turned 90") << 1.0f << 90;
    QTest::newRow("200 %, turned 90") << 2.0f << 90;
    QTest::newRow("100 %, turned 45") << 1.0f << 45;
}

void TextLayoutTest::sampleLabel() {
    QFETCH(float, viewScale);
    QFETCH(int, angle);
    const MapRecord record({{QStringLiteral("이름"), QStringLiteral("홍길동")}});
    RenderData data;
    data.record = &record;
    data.dataUsed = true;
    data.runActive = true;
    data.serialCounter = 41;
    const QString content = "2" + code("바탕체", 14, "Bius", Red) + "{#이름} 님" + code("굴림", 10, "bIus", Blue) +
                            " 귀하\r\n1" + code("돋움", 9, "biUs", 0) + "번호 " + code("궁서", 12, "biuS", Green) +
                            "{$2,No.,1,,1,4}";
    DesignObject object = textObject(content, 300, 300, 3600, 1200);
    object.Tag = static_cast<qint16>(angle);
    TextImage image(QSize(400, 300) * viewScale, 96, viewScale);
    wlDrawText(image.target(), object, labelCell, data);
    const QImage& picture = image.finished();
    picture.save(QStringLiteral("%1/sample-%2-%3.png").arg(SAMPLE_OUTPUT_DIR).arg(qRound(viewScale * 100)).arg(angle));
}

QTEST_MAIN(TextLayoutTest)
#include "tst_text_layout.moc"
