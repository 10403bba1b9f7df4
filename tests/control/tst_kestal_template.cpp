// The label template file: stock and item lines, damaged sections, code pages, saving, the shipped file.

#include "core/DataLine.h"
#include "core/TemplateFile.h"
#include "text/KoreanText.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kestal;

namespace {

// Separates the fields of a template line, which leaves commas, spaces and brackets free for use
// in names and texts.
const QChar Bel(7);

// Joins without any escaping, so a value must not contain the separator itself.
QString fields(const QStringList& values) {
    return values.join(Bel);
}

// Ten fields: name, description, columns, rows, left margin, top margin, label width, label
// height, horizontal gap and vertical gap. The sizes are in millimetres.
QString stockLine(const QString& name = QStringLiteral("L7159")) {
    return fields({name, QStringLiteral("주소 24칸"), "3", "8", "7.2", "13", "64", "34", "2.5", "0"});
}

// Thirteen fields: kind, top, left, width, height, font, size, bold, italic, strikethrough,
// underline, colour and text. Top stands before left. The four yes/no fields are spelled in
// different ways (True, 0, False, -1) so that one line tries them all.
QString itemLine(const QString& kind, const QString& text, const QString& top = QStringLiteral("100")) {
    return fields({kind, top, "65", "2880", "210", QStringLiteral("굴림체"), "9", "True", "0", "False", "-1",
                   "255", text});
}

// A file of sections in code page 949 with CR LF line ends.
QByteArray fileBytes(const QStringList& lines) {
    // The join puts line ends only between lines, so one more is added to end the last line as
    // well.
    return tamion::encodeCodePage949(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// A heading, the stock line, the items and an empty line. With no items the section still has its
// stock line, which is how the "항목 없음" case is made.
QStringList section(const QString& name, const QStringList& items) {
    return QStringList{u'[' + name + u']', stockLine()} + items + QStringList{QString()};
}

} // namespace

// The readers return an empty string on success and otherwise a message saying what is wrong, so
// comparing with QString() checks for success. Most tests work on text in memory; only the saving
// test writes to disk.
class KestalTemplateTest : public QObject {
    Q_OBJECT

private slots:
    void stockLineReadsTenthsOfMillimetres() {
        TemplateStock stock;
        QCOMPARE(readStockLine(stockLine(), stock), QString());
        QCOMPARE(stock.columns, 3);
        QCOMPARE(stock.rows, 8);
        // Lengths are kept as whole tenths of a millimetre: 7.2 becomes 72 and 13 becomes 130.
        QCOMPARE(stock.leftMargin, 72);
        QCOMPARE(stock.topMargin, 130);
        QCOMPARE(stock.labelWidth, 640);
        QCOMPARE(stock.labelHeight, 340);
        QCOMPARE(stock.gapX, 25);
        QCOMPARE(stock.gapY, 0);
        // The line has no field for the page. The size is A4, 210 × 297 mm, in the same tenths.
        QCOMPARE(stock.pageWidth, 2100);
        QCOMPARE(stock.pageHeight, 2970);
        QCOMPARE(stock.displayName(), QStringLiteral("L7159   주소 24칸"));
        // Writing must give back the same characters: 130 has to come out as "13", not "13.0", and
        // 72 as "7.2".
        QCOMPARE(stockLineText(stock), stockLine());
    }

    void itemLineReadsEveryField() {
        TemplateItem item;
        // For kind 1 the text is the name of a data field, not text to print; a name that is not a
        // known field is refused, as the "팩스" row below shows.
        QCOMPARE(readItemLine(itemLine("1", QStringLiteral("주소1")), item), QString());
        QCOMPARE(item.kind, ItemKind::Field);
        QCOMPARE(item.top, 100.f);
        QCOMPARE(item.left, 65.f);
        QCOMPARE(item.width, 2880.f);
        QCOMPARE(item.height, 210.f);
        QCOMPARE(item.fontName, QStringLiteral("굴림체"));
        QCOMPARE(item.fontSize, 9.f);
        QVERIFY(item.bold);
        QVERIFY(!item.italic);
        QVERIFY(!item.strikethrough);
        QVERIFY(item.underline); // -1, as the old yes/no writes true
        QCOMPARE(item.colour, 255u);
        QCOMPARE(item.text, QStringLiteral("주소1"));

        TemplateItem back;
        // Goes through the writer and back. The texts of the two items are compared with each
        // other and not with the first line, whose yes/no fields are spelled in several ways.
        QCOMPARE(readItemLine(itemLineText(item), back), QString());
        QCOMPARE(back.underline, true);
        QCOMPARE(itemLineText(back), itemLineText(item));
    }

    // isStock chooses the reader, and why is a piece of the message expected from it. The rows
    // spoil one thing in an otherwise good line, so the message can only be about that.
    void damagedLines_data() {
        QTest::addColumn<bool>("isStock");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("why");
        // The message tells how many fields were found, here 4 of the 10 needed.
        QTest::newRow("short stock line") << true << fields({"L1", "x", "3", "8"}) << "4개뿐";
        QTest::newRow("non-numeric margin") << true << stockLine().replace("7.2", "7,2cm") << "왼쪽 여백";
        // The separators on both sides confine the change to the field that is exactly "3".
        // Replacing a bare 3 would also turn the label height 34 into 04.
        QTest::newRow("no columns") << true
                                    << stockLine().replace(Bel + QStringLiteral("3") + Bel,
                                                           Bel + QStringLiteral("0") + Bel)
                                    << "열과 행";
        // 3.4e129 is a valid double but far outside an int. It has to be refused before the
        // conversion, because converting such a value to int is undefined in C++.
        QTest::newRow("margin beyond an int") << true << stockLine().replace("7.2", "3.4e129")
                                              << "왼쪽 여백 칸의 값 \"3.4e129\"이(가) 너무 큽니다";
        // A huge negative number is reported as out of range too, not as a wrong number of rows.
        QTest::newRow("rows beyond an int")
            << true
            << stockLine().replace(Bel + QStringLiteral("8") + Bel, Bel + QStringLiteral("-1e300") + Bel)
            << "행 칸의 값 \"-1e300\"이(가) 너무 큽니다";
        QTest::newRow("short item line") << false << fields({"1", "0", "0"}) << "3개뿐";
        // Kinds 1, 2 and 3 are read elsewhere in these tests, so 4 is the first number past them.
        QTest::newRow("unknown kind") << false << itemLine("4", "x") << "항목 종류 \"4\"";
        QTest::newRow("non-numeric top") << false << itemLine("2", "x", "위") << "위치(위)";
        QTest::newRow("not a yes/no") << false << itemLine("2", "x").replace("True", "Maybe") << "예/아니오";
        QTest::newRow("unknown field") << false << itemLine("1", QStringLiteral("팩스")) << "팩스";
        // The largest float is about 3.4e38, so 1e39 here and 4e38 in the next row are fine as
        // doubles but do not fit the item's float fields.
        QTest::newRow("width beyond a float") << false << itemLine("2", "x").replace("2880", "1e39")
                                              << "너비 칸의 값 \"1e39\"이(가) 너무 큽니다";
        QTest::newRow("font size beyond a float")
            << false
            << itemLine("2", "x").replace(Bel + QStringLiteral("9") + Bel, Bel + QStringLiteral("4e38") + Bel)
            << "글꼴 크기 칸의 값 \"4e38\"이(가) 너무 큽니다";
        // 99999999 would fit an unsigned 32-bit number, so this refusal takes a range check meant
        // for colours, not just a failed conversion.
        QTest::newRow("colour out of range")
            << false << itemLine("2", "x").replace("255", "99999999") << "색";
    }
    void damagedLines() {
        QFETCH(bool, isStock);
        QFETCH(QString, line);
        QFETCH(QString, why);
        TemplateStock stock;
        TemplateItem item;
        // Only the reader chosen by isStock runs; the other object stays untouched.
        const QString problem = isStock ? readStockLine(line, stock) : readItemLine(line, item);
        QVERIFY2(problem.contains(why), qPrintable(problem));
    }

    // Each section that cannot be read is left out with one line naming it; the others load in file order.
    void damagedSectionsAreSkippedByName() {
        // A line before the first heading is passed over and must not add to the problems counted
        // below.
        QStringList lines{QStringLiteral("; a comment outside any section")};
        lines += section(QStringLiteral("좋은 용지"), {itemLine("1", QStringLiteral("상호(이름)")),
                                                       itemLine("2", QStringLiteral("귀하"))});
        lines += QStringList{QStringLiteral("[짧은 용지]"), fields({"L", "x", "3"}), itemLine("2", "a"),
                             QString()};
        // The items are fine one by one; the section is refused because the same data field is
        // placed twice.
        lines += section(QStringLiteral("두 번 나온 필드"),
                         {itemLine("1", QStringLiteral("주소1")), itemLine("1", QStringLiteral("주소1"))});
        lines += section(QStringLiteral("항목 없음"), {});
        lines += section(QStringLiteral("모르는 종류"), {itemLine("9", "a")});
        // A second section with a name already used. The first one is kept, which the item count
        // of 2 below confirms, as this one has a single item.
        lines += section(QStringLiteral("좋은 용지"), {itemLine("2", "a")});
        // A picture item may have an empty text.
        lines += section(QStringLiteral("마지막 용지"), {itemLine("3", QString())});
        // The lines are encoded first and the broken section is added as raw bytes, because
        // encoding a string could not produce them.
        QByteArray bytes = fileBytes(lines);
        // A section holding bytes that are neither UTF-8 nor code page 949.
        bytes += QByteArray("[\xff\xfe]\r\n") + tamion::encodeCodePage949(stockLine()) + "\r\n" +
                 tamion::encodeCodePage949(itemLine("2", "a")) + "\r\n";

        const TemplateFile file = parseTemplateFile(bytes);
        QStringList names;
        for (const TemplateSection& s : file.sections)
            names << s.name;
        // Eight sections go in and two come out, in file order. The good ones before and after the
        // damaged ones must both survive.
        QCOMPARE(names, (QStringList{QStringLiteral("좋은 용지"), QStringLiteral("마지막 용지")}));
        QCOMPARE(file.sections.at(0).items.size(), 2);
        QCOMPARE(file.sections.at(1).items.at(0).kind, ItemKind::Picture);
        // One line for each section left out: short stock line, repeated field, no items, unknown
        // kind, repeated name and unreadable bytes.
        QCOMPARE(file.problems.size(), 6);
        const QString all = file.problems.join(u'\n');
        for (const QString& name : {QStringLiteral("[짧은 용지]"), QStringLiteral("[두 번 나온 필드]"),
                                    QStringLiteral("[항목 없음]"), QStringLiteral("[모르는 종류]")})
            QVERIFY2(all.contains(name), qPrintable(all));
        QVERIFY(all.contains(QStringLiteral("같은 이름")));
        QVERIFY(all.contains(QStringLiteral("읽을 수 없는 문자")));
    }

    // The same file in UTF-8 (with a BOM, LF line ends) reads the same as in code page 949.
    void readsUtf8AndCodePage949() {
        const QStringList lines =
            section(QStringLiteral("주소 24칸"), {itemLine("1", QStringLiteral("우편번호"))});
        const TemplateFile korean = parseTemplateFile(fileBytes(lines));
        const TemplateFile utf8 = parseTemplateFile("\xEF\xBB\xBF" + lines.join(u'\n').toUtf8());
        QCOMPARE(korean.sections.size(), 1);
        QCOMPARE(utf8.sections.size(), 1);
        QCOMPARE(utf8.sections.at(0).name, QStringLiteral("주소 24칸"));
        // Comparing the written lines covers every field of the item in one step.
        QCOMPARE(itemLineText(utf8.sections.at(0).items.at(0)),
                 itemLineText(korean.sections.at(0).items.at(0)));
    }

    // Saving replaces one section's items; every other byte of the file stays; a failed save changes nothing.
    void savingRewritesOneSectionWhole() {
        QTemporaryDir dir;
        const QString path = dir.filePath(TemplateFileName);
        QStringList lines = section(QStringLiteral("첫째"), {itemLine("1", QStringLiteral("상호(이름)"))});
        lines +=
            section(QStringLiteral("둘째"), {itemLine("1", QStringLiteral("주소1")), itemLine("2", "x")});
        lines += section(QStringLiteral("셋째"), {itemLine("2", "y")});
        const QByteArray before = fileBytes(lines);
        {
            // The inner block closes the file, so its contents are on disk before they are read
            // back.
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(before);
        }
        auto file = readTemplateFile(path);
        QVERIFY(file);

        // A copy, so the edits below leave the sections held by file as they were read; the save
        // gets the new items as a separate argument.
        QList<TemplateItem> items = file->sections.at(1).items;
        items[0].left = 500;
        items.removeLast();
        // Only the text is set; the other members keep their defaults, and such an item must still
        // be written and read back.
        TemplateItem text;
        text.text = QStringLiteral("확인 문자");
        items.append(text);
        QString error;
        QVERIFY2(saveTemplateSection(path, *file, QStringLiteral("둘째"), items, error), qPrintable(error));

        // Read again from disk, so the checks see what was stored and not the lists in memory. One
        // item was removed and one added, so the count is 2 again.
        const auto reread = readTemplateFile(path);
        QVERIFY(reread);
        QCOMPARE(reread->sections.size(), 3);
        QCOMPARE(reread->sections.at(1).items.size(), 2);
        QCOMPARE(reread->sections.at(1).items.at(0).left, 500.f);
        QCOMPARE(reread->sections.at(1).items.at(1).text, QStringLiteral("확인 문자"));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray after = saved.readAll();
        const QByteArray third = fileBytes(section(QStringLiteral("셋째"), {itemLine("2", "y")}));
        // The sections before and after the changed one are compared byte by byte with the output
        // of the same helpers, which covers their code page, line ends and empty lines.
        QVERIFY(after.startsWith(
            fileBytes(section(QStringLiteral("첫째"), {itemLine("1", QStringLiteral("상호(이름)"))}))));
        QVERIFY(after.endsWith(third));
        QVERIFY(after.contains(tamion::encodeCodePage949(QStringLiteral("확인 문자"))));

        // Into a folder that is not there: refused, and the file as it was.
        QVERIFY(!saveTemplateSection(dir.filePath(QStringLiteral("없음/kestal.alt")), *file,
                                     QStringLiteral("둘째"), items, error));
        QVERIFY(!error.isEmpty());
        TemplateItem emoji;
        emoji.text = QStringLiteral("🙂");
        // Code page 949 has no emoji, so the item cannot be stored as it is. The save must refuse
        // and name the character instead of putting a substitute in its place.
        QVERIFY(!saveTemplateSection(path, *file, QStringLiteral("셋째"), {emoji}, error));
        QVERIFY(error.contains(QStringLiteral("🙂")));
        QFile unchanged(path);
        QVERIFY(unchanged.open(QIODevice::ReadOnly));
        // Compared with the bytes after the good save. A save that emptied the file before finding
        // that a text cannot be encoded would fail here.
        QCOMPARE(unchanged.readAll(), after);
    }

    // The file the control ships: code page 949 with CR LF, every section readable, each with a layout of
    // the six fields on a label that fits A4.
    void shippedFileIsComplete() {
        QFile shipped(ShippedTemplateFile());
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        const QByteArray bytes = shipped.readAll();
        QVERIFY(bytes.contains("\r\n"));
        QVERIFY(bytes.contains('\x07'));
        // These two bytes begin 상 in UTF-8 (EC 83 81), the first syllable of the field name
        // 상호(이름), so a file converted to UTF-8 by mistake is caught.
        QVERIFY(!bytes.contains("\xEC\x83")); // not UTF-8 Hangul
        const TemplateFile file = parseTemplateFile(bytes);
        QVERIFY2(file.problems.isEmpty(), qPrintable(file.problems.join(u'\n')));
        QVERIFY(file.sections.size() >= 8);
        for (const TemplateSection& s : file.sections) {
            const TemplateStock& st = s.stock;
            // The right margin is taken to equal the left one, and n columns have n − 1 gaps
            // between them. The added 1 allows a tenth of a millimetre for rounding.
            QVERIFY2(st.leftMargin * 2 + st.columns * st.labelWidth + (st.columns - 1) * st.gapX <=
                         st.pageWidth + 1,
                     qPrintable(s.name));
            // Only the top margin is counted, once. With the sample stock line above the sum would
            // be 130 + 8 × 340 + 7 × 0 = 2850, within 2970.
            QVERIFY2(st.topMargin + st.rows * st.labelHeight + (st.rows - 1) * st.gapY <= st.pageHeight,
                     qPrintable(s.name));
            QStringList placed;
            for (const TemplateItem& item : s.items) {
                if (item.kind == ItemKind::Field) placed << item.text;
                // Items are measured in twips and labels in tenths of a millimetre. At 1440 twips
                // to the inch a tenth is about 5.67 twips, so a label 640 wide holds about 3628.
                QVERIFY2(item.left + item.width <= st.labelWidth * TenthMmTwips &&
                             item.top + item.height <= st.labelHeight * TenthMmTwips,
                         qPrintable(s.name + u' ' + item.text));
            }
            // Sorting both lists makes the order of placement irrelevant, while a field that is
            // missing or placed twice still makes them differ.
            placed.sort();
            QStringList all = dataFieldNames();
            all.sort();
            QCOMPARE(placed, all);
        }
    }

private:
    // The ":/" prefix is a Qt resource path, so the file is read from the test program itself and
    // has to be built into it.
    static QString ShippedTemplateFile() { return QStringLiteral(":/kestal/kestal.alt"); }
};

// Reading and writing templates needs no window, so a core application is enough.
QTEST_GUILESS_MAIN(KestalTemplateTest)
#include "tst_kestal_template.moc"
