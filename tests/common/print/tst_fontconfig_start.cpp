#include "print/FontconfigStart.h"

#include <QTest>
#include <fontconfig/fontconfig.h>
#include <memory>

// A batch run loads fontconfig itself before Qt asks for it: fonts must match exactly as with fontconfig's own
// loading, which this process never does; only the unused rule files' listing is left out.

namespace {

struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using Config = std::unique_ptr<FcConfig, ConfigDeleter>;

// The file that config draws for a fontconfig pattern such as "굴림:bold" or "sans-serif:lang=ko".
QString matchedFile(FcConfig* config, const QString& pattern) {
    FcPattern* asked = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.toUtf8().constData()));
    FcConfigSubstitute(config, asked, FcMatchPattern);
    FcDefaultSubstitute(asked);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(config, asked, &result);
    FcPatternDestroy(asked);
    if (!found) return {};
    FcChar8* file = nullptr;
    const QString path = FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch
                             ? QString::fromUtf8(reinterpret_cast<const char*>(file))
                             : QString();
    FcPatternDestroy(found);
    return path;
}

int ruleFiles(FcConfig* config) {
    FcConfigFileInfoIter iter;
    FcConfigFileInfoIterInit(config, &iter);
    int count = 0;
    do {
        if (FcConfigFileInfoIterGet(config, &iter, nullptr, nullptr, nullptr)) ++count;
    } while (FcConfigFileInfoIterNext(config, &iter));
    return count;
}

} // namespace

class TestFontconfigStart : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { tamion::print::loadFontconfig(); }
    void matchesAsFontconfigsOwnLoading_data();
    void matchesAsFontconfigsOwnLoading();
    void leavesOutTheUnusedRuleFiles();
};

void TestFontconfigStart::matchesAsFontconfigsOwnLoading_data() {
    QTest::addColumn<QString>("pattern");
    for (const char* pattern : {"NanumGothic", "UnBatang:bold", "UnDotum:italic", "sans-serif:lang=ko",
                                "serif:lang=ko", "monospace", "Arial", "Times New Roman:bold", "굴림",
                                "NoSuchFace"})
        QTest::newRow(pattern) << QString::fromUtf8(pattern);
}

void TestFontconfigStart::matchesAsFontconfigsOwnLoading() {
    QFETCH(QString, pattern);
    static const Config own(FcInitLoadConfigAndFonts());
    QVERIFY(own);
    const QString expected = matchedFile(own.get(), pattern);
    QVERIFY(!expected.isEmpty());
    QCOMPARE(matchedFile(FcConfigGetCurrent(), pattern), expected);
}

void TestFontconfigStart::leavesOutTheUnusedRuleFiles() {
    const Config own(FcInitLoadConfigAndFonts());
    const int enabled = ruleFiles(FcConfigGetCurrent());
    QVERIFY(enabled > 0);                   // the system's rules are loaded
    QVERIFY(enabled < ruleFiles(own.get())); // fontconfig's own loading also lists the shipped ones
}

QTEST_GUILESS_MAIN(TestFontconfigStart)
#include "tst_fontconfig_start.moc"
