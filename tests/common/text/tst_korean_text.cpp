/*
 * Checks that Korean text is decoded correctly from bytes whose encoding isn't stated: UTF-8 with
 * or without a byte order mark, code page 949, plain ASCII and no bytes at all. The test of rare
 * syllables encodes and decodes them again.
 */
#include "text/KoreanText.h"

#include <QTest>

class TestKoreanText : public QObject {
    Q_OBJECT
private slots:
    void decodes_data();
    void decodes();
    void roundTripsExtendedHangul();
};

void TestKoreanText::decodes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    const QString text = QStringLiteral("서울 강남구 똠방각하");
    QTest::newRow("utf8") << text.toUtf8() << text;
    // The mark must not show up as a character in the result.
    QTest::newRow("utf8 with bom") << QByteArray("\xEF\xBB\xBF") + text.toUtf8() << text;
    QTest::newRow("cp949") << tamion::encodeCodePage949(text) << text;
    QTest::newRow("ascii") << QByteArray("abc,123") << QStringLiteral("abc,123");
    QTest::newRow("empty") << QByteArray() << QString();
}

void TestKoreanText::decodes() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QCOMPARE(tamion::decodeKoreanText(bytes), expected);
}

void TestKoreanText::roundTripsExtendedHangul() {
    // 똠 and 뷁 lie outside EUC-KR's 2,350 syllables; code page 949 has them.
    const QString rare = QStringLiteral("똠뷁");
    const QByteArray bytes = tamion::encodeCodePage949(rare);
    // Two bytes for each syllable.
    QCOMPARE(bytes.size(), 4);
    QCOMPARE(tamion::decodeKoreanText(bytes), rare);
}

QTEST_GUILESS_MAIN(TestKoreanText)
#include "tst_korean_text.moc"
