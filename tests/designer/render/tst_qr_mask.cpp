// The QR mask choice: for real symbols of the library, in every mask, the mask chosen is the one the QR
// standard's penalty rules score lowest, scored here module by module as the rules are written.
#include "render/QrMask.h"

#include <QTest>
#include <cstdlib>
#include <zint.h>

using namespace drenvik;

namespace {

// The symbol of `value` with the mask fixed (0 to 7), or the library's own choice (-1).
QrModules encodeQr(const QByteArray& value, int mask) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = BARCODE_QRCODE;
    symbol->input_mode = UNICODE_MODE;
    symbol->eci = 26;
    if (mask >= 0) symbol->option_3 = (mask + 1) << 8;
    QrModules modules;
    if (ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(value.constData()),
                        int(value.size())) < ZINT_ERROR) {
        modules.size = symbol->width;
        for (int row = 0; row < symbol->rows; ++row)
            for (int column = 0; column < symbol->width; ++column)
                modules.dark.push_back(char((symbol->encoded_data[row][column >> 3] >> (column & 7)) & 1));
    }
    ZBarcode_Delete(symbol);
    return modules;
}

// Finder-like patterns in a line with four light modules of quiet zone on each side.
int finderLike(const QByteArray& line) {
    const QByteArray padded = QByteArray(4, '0') + line + QByteArray(4, '0');
    return int(padded.count("00001011101") + padded.count("10111010000"));
}

// The penalty of a whole symbol, rule by rule.
int penalty(const QrModules& symbol) {
    const int size = symbol.size;
    int total = 0;
    for (int i = 0; i < size; ++i) {
        QByteArray row, column;
        for (int j = 0; j < size; ++j) {
            row += symbol.isDark(i, j) ? '1' : '0';
            column += symbol.isDark(j, i) ? '1' : '0';
        }
        for (const QByteArray& line : {row, column}) {
            int run = 1;
            for (int j = 1; j <= size; ++j) {
                if (j < size && line[j] == line[j - 1]) {
                    ++run;
                    continue;
                }
                if (run >= 5) total += 3 + (run - 5);
                run = 1;
            }
            // QByteArray::count counts without overlap; these patterns cannot overlap themselves.
            total += 40 * finderLike(line);
        }
    }
    int dark = 0;
    for (int row = 0; row < size; ++row)
        for (int column = 0; column < size; ++column) {
            dark += symbol.isDark(row, column);
            if (row + 1 < size && column + 1 < size &&
                symbol.isDark(row, column + 1) == symbol.isDark(row, column) &&
                symbol.isDark(row + 1, column) == symbol.isDark(row, column) &&
                symbol.isDark(row + 1, column + 1) == symbol.isDark(row, column))
                total += 3;
        }
    return total + 10 * (std::abs(dark * 100 - size * size * 50) / (size * size * 5));
}

} // namespace

class TestQrMask : public QObject {
    Q_OBJECT

private slots:
    void choosesTheLowestPenalty_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("short latin") << "No.0001";
        QTest::newRow("address") << "서울특별시 강남구 테헤란로 152 (역삼동, 강남파이낸스센터)";
        QTest::newRow("lot address") << "서울 강남구 개포1동 경남아파트 101동 1203호";
        QTest::newRow("digits") << "0123456789012345678901234567890123456789";
        QTest::newRow("url") << "HTTPS://EXAMPLE.COM/LABELS?ID=31415926535";
        QTest::newRow("version 7 and up")
            << QString(QStringLiteral("경기도 성남시 분당구 판교역로 235 ")).repeated(6);
        QTest::newRow("large") << QString(QStringLiteral("주소 라벨 인쇄 ")).repeated(60);
    }
    void choosesTheLowestPenalty() {
        QFETCH(QString, value);
        const QByteArray bytes = value.toUtf8();
        int lowest = -1;
        int lowestPenalty = 0;
        for (int mask = 0; mask < 8; ++mask) {
            const QrModules symbol = encodeQr(bytes, mask);
            QVERIFY(symbol.size >= 21);
            const int score = penalty(symbol);
            if (lowest < 0 || score < lowestPenalty) {
                lowest = mask;
                lowestPenalty = score;
            }
        }
        QCOMPARE(bestQrMask(encodeQr(bytes, 0)), lowest);
    }

    void otherSymbolsAreNotJudged() {
        const QByteArray value("No.0001");
        QCOMPARE(bestQrMask(encodeQr(value, 3)), -1); // its format does not read as mask 0
        QrModules cut = encodeQr(value, 0);
        cut.size -= 1;
        QCOMPARE(bestQrMask(cut), -1);
        QCOMPARE(bestQrMask(QrModules{}), -1);
    }
};

QTEST_MAIN(TestQrMask)
#include "tst_qr_mask.moc"
