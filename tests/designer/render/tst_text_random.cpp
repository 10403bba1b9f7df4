// Bounded random contents through the parser and the layout: every one must finish, and what comes back
// must be consistent with what went in.

#include "MapRecord.h"
#include "TextImage.h"
#include "render/Markup.h"
#include "render/TextLayout.h"

#include <QRandomGenerator>
#include <QTest>

using namespace drenvik;

namespace {

// Pieces that make codes likely, plus characters that matter to the grammar.
const QStringList pieces{"{",
                         "}",
                         "&",
                         "#",
                         "$",
                         ",",
                         "\r\n",
                         "0",
                         "1",
                         "2",
                         "B",
                         "i",
                         "U",
                         "s",
                         "12",
                         "-3",
                         "10.5",
                         "999999999999",
                         "이름",
                         "바탕체",
                         "{&",
                         "{#",
                         "{$",
                         "{&A,9,bius,0}",
                         "{$2,,1,,1,3}",
                         "{#이름}",
                         "x",
                         " ",
                         "\xED\x95\x9C"};

// Joins 0 to 39 pieces, drawn with repeats, so the empty string comes up too. Stray braces and
// commas land between the pieces, which means an opening such as "{&" may be closed late, wrongly
// or not at all.
QString randomContent(QRandomGenerator& random) {
    QString content;
    const int count = random.bounded(40);
    for (int i = 0; i < count; ++i)
        content += pieces.at(random.bounded(pieces.size()));
    return content;
}

} // namespace

// Both tests seed their generator with a constant, so a failing content comes up again on the next
// run. Adding a draw or changing the list of pieces shifts the contents that follow.
class TextRandomTest : public QObject {
    Q_OBJECT
private slots:
    void randomContentsFinish();
    void randomObjectsDraw();
};

void TextRandomTest::randomContentsFinish() {
    QRandomGenerator random(20261217);
    const MapRecord record({{QStringLiteral("이름"), QStringLiteral("홍길동")}});
    RenderData data;
    // The data holds only the address, so the record has to outlive the parses in the loop.
    data.record = &record;
    data.dataUsed = true;
    data.runActive = true;
    data.serialCounter = 3;
    for (int i = 0; i < 20000; ++i) {
        const QString content = randomContent(random);
        // These runs are the yardstick for the second parse. Their texts together may not be
        // longer than the content, and there may be at most one run for each "{&" in it.
        const QList<TextRun> raw = wlParseMarkup(content, true, data);
        qsizetype rawLength = 0;
        for (const TextRun& run : raw)
            rawLength += run.text.size();
        QVERIFY2(rawLength <= content.size(), qPrintable(content));
        QVERIFY2(raw.size() <= content.count(u"{&"), qPrintable(content));

        const QList<TextRun> resolved = wlParseMarkup(content, false, data);
        QVERIFY2(resolved.size() <= raw.size(), qPrintable(content));
        // The two modes may differ only where a "{#" or "{$" occurs; without either, the runs must
        // be equal.
        if (!content.contains(u"{#") && !content.contains(u"{$")) QCOMPARE(resolved, raw);

        DesignObject object;
        object.Cont = content;
        // A reported name must stand in the content as a complete code, so a "{#" that is never
        // closed may not yield one.
        for (const QString& name : wlUsedFieldNames({object}))
            QVERIFY2(content.contains("{#" + name + "}"), qPrintable(content));
    }
}

void TextRandomTest::randomObjectsDraw() {
    QRandomGenerator random(1217);
    const QStringList fonts{"바탕체", "굴림", "돋움체", "궁서", "", "없는글꼴"};
    for (int i = 0; i < 400; ++i) {
        QString content = QString::number(random.bounded(3));
        // Adds zero to five font codes, each followed by random content, so that well-formed codes
        // meet broken ones. The mask keeps the low 24 bits of the last number.
        for (int piece = random.bounded(6); piece > 0; --piece)
            content += fontCodeText(TextRun{QString(), fonts.at(random.bounded(fonts.size())),
                                            static_cast<float>(random.bounded(40.0)), random.bounded(2) == 1,
                                            random.bounded(2) == 1, random.bounded(2) == 1,
                                            random.bounded(2) == 1, random.generate() & 0xFFFFFF}) +
                       randomContent(random);
        DesignObject object;
        object.Cont = content;
        object.Left = random.bounded(-500, 3000);
        object.Top = random.bounded(-500, 3000);
        object.Width = random.bounded(0, 3000);
        // About half of the objects get height 0 on purpose, because the ink check at the end
        // applies to them alone. The other draw excludes its upper bound and gives 0 to 2999.
        object.Height = random.bounded(2) == 1 ? 0 : random.bounded(0, 3000);
        object.Tag = static_cast<qint16>(random.bounded(-720, 720));
        object.Tag2 = static_cast<float>(random.bounded(2));
        object.Tag3 = static_cast<float>(random.bounded(5));

        RenderData data;
        data.runActive = random.bounded(2) == 1;
        data.serialCounter = random.bounded(1000);
        TextImage image({120, 80}, 96, random.bounded(2) == 1 ? 1.0f : 1.5f);
        QPainter& painter = *image.target().painter;
        // Copied before drawing, as the comparison below needs the font the painter started with.
        const QFont font = painter.font();
        wlDrawText(image.target(), object, QRectF(0, 0, 1800, 1200), data);
        QCOMPARE(painter.font(), font); // the painter is left as it was found
        QCOMPARE(painter.pen().color(), QColor(Qt::black));
        if (object.Height == 0) // no line fits a box without height
            QVERIFY2(TextImage::inkBox(image.finished()).isNull(), qPrintable(content));
    }
}

// The macro supplies the application object, which Qt needs before fonts can be used.
QTEST_MAIN(TextRandomTest)
#include "tst_text_random.moc"
