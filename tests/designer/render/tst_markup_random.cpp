// Bounded random contents through the parser: every one must finish, and what it returns must be
// consistent with what it was given.

#include "MapRecord.h"
#include "render/Markup.h"

#include <QRandomGenerator>
#include <QTest>

using namespace drenvik;

namespace {

// Pieces that make codes likely, plus characters that matter to the grammar.
const QStringList pieces{"{", "}", "&", "#", "$", ",", "\r\n", "0", "1", "2", "B", "i", "U", "s", "12", "-3",
                         "10.5", "999999999999", "이름", "바탕체", "{&", "{#", "{$", "{&A,9,bius,0}", "{$2,,1,,1,3}",
                         "{#이름}", "x", " ", "\xED\x95\x9C"};

// Joins 0 to 39 pieces, so empty content is among the inputs. Pieces are drawn independently,
// which yields whole codes, codes cut short and stray braces alike.
QString randomContent(QRandomGenerator& random) {
    QString content;
    const int count = random.bounded(40);
    for (int i = 0; i < count; ++i)
        content += pieces.at(random.bounded(pieces.size()));
    return content;
}

} // namespace

class MarkupRandomTest : public QObject {
    Q_OBJECT
private slots:
    void randomContentsFinish();
};

void MarkupRandomTest::randomContentsFinish() {
    // The fixed seed gives the same contents on each run, so a failure can be repeated; the
    // content itself is printed as the message.
    QRandomGenerator random(20261217);
    const MapRecord record({{QStringLiteral("이름"), QStringLiteral("홍길동")}});
    RenderData data;
    data.record = &record;
    data.dataUsed = true;
    data.runActive = true;
    data.serialCounter = 3;
    for (int i = 0; i < 20000; ++i) {
        const QString content = randomContent(random);
        const QList<TextRun> raw = wlParseMarkup(content, true, data);
        qsizetype rawLength = 0;
        for (const TextRun& run : raw)
            rawLength += run.text.size();
        // With the flag set, field and serial codes stay in the text as written. Parsing can
        // therefore only drop characters, such as font codes, and never add any.
        QVERIFY2(rawLength <= content.size(), qPrintable(content));
        // A run needs a font code to open it, so content without "{&" must give no runs at all.
        QVERIFY2(raw.size() <= content.count(u"{&"), qPrintable(content));

        const QList<TextRun> resolved = wlParseMarkup(content, false, data);
        QVERIFY2(resolved.size() <= raw.size(), qPrintable(content));
        // Only field and serial codes are resolved differently, so without their openings both
        // modes must return identical runs.
        if (!content.contains(u"{#") && !content.contains(u"{$"))
            QCOMPARE(resolved, raw);

        DesignObject object;
        object.Cont = content;
        // A reported field name must stand in the content as a complete code, closing brace
        // included.
        for (const QString& name : wlUsedFieldNames({object}))
            QVERIFY2(content.contains("{#" + name + "}"), qPrintable(content));
    }
}

QTEST_GUILESS_MAIN(MarkupRandomTest)
#include "tst_markup_random.moc"
