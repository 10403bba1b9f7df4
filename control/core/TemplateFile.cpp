/*
 * Reads label stocks and their layouts from a line-based text file and writes changed layouts
 * back. parseTemplateFile splits the bytes into lines, finds each header and lets readSection
 * check the stock line and the item lines after it; a faulty section becomes a problem text while
 * the others still load. The raw lines are kept beside the parsed sections, so saveTemplateSection
 * can replace one section's items and carry the other lines over undecoded. After a save the file
 * is parsed again, which keeps lines and sections in step.
 */
#include "core/TemplateFile.h"

#include "core/DataLine.h"
#include "text/KoreanText.h"

#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cmath>
#include <limits>

namespace kestal {

namespace {

// The fewest fields a line may have; the readers ignore further ones.
constexpr int StockFieldCount = 10;
constexpr int ItemFieldCount = 13;

// One line in UTF-8 when it is valid UTF-8, else in code page 949; nothing when it is neither.
std::optional<QString> decodeLine(const QByteArray& bytes) {
    // UTF-8 goes first because Korean text in 949 seldom passes as valid UTF-8. Stateless makes a
    // sequence cut off at the line's end an error instead of waiting for more bytes. Deciding line
    // by line lets one file hold both encodings.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError()) return text;
    QStringDecoder korean(tamion::KoreanCodePage, QStringDecoder::Flag::Stateless);
    text = korean(bytes);
    if (korean.hasError() || text.contains(QChar::ReplacementCharacter)) return std::nullopt;
    return text;
}

std::optional<double> number(const QString& text) {
    bool ok = false;
    // The C locale keeps the decimal point a dot whatever the user's locale is. The parser can
    // accept infinities and NaN, hence the finite test.
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<bool> yesNo(const QString& text) {
    const QString word = text.trimmed();
    if (word.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0) return true;
    if (word.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0) return false;
    // Numbers count too: "-1" is true, "0" is false.
    if (const auto value = number(word)) return *value != 0;
    return std::nullopt;
}

// Halves to even, as the platform rounds; nothing beyond an int.
std::optional<int> roundEven(double value) {
    // 2.5 gives 2 and 3.5 gives 4. The range is tested before the cast, since converting a double
    // that does not fit an int is undefined.
    const double whole = std::nearbyint(value);
    if (std::abs(whole) > double(std::numeric_limits<int>::max())) return std::nullopt;
    return int(whole);
}

// A number of an item line as a float: nothing beyond a float's range.
std::optional<float> single(const QString& text) {
    const auto value = number(text);
    if (!value || std::abs(*value) > double(std::numeric_limits<float>::max())) return std::nullopt;
    return float(*value);
}

QString tooLarge(const QString& what, const QString& text) {
    return QStringLiteral("%1 칸의 값 \"%2\"이(가) 너무 큽니다").arg(what, text);
}

QString notANumber(const QString& what, const QString& text) {
    return QStringLiteral("%1 칸의 값 \"%2\"은(는) 숫자가 아닙니다").arg(what, text);
}

// Ten significant digits bring a float back unchanged when the line is read again, as nine are
// enough for that.
QString numberText(double value) {
    return QLocale::c().toString(value, 'g', 10);
}

QString yesNoText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// "[" is the same single byte in UTF-8 and 949, so headers are found before anything is decoded.
bool isHeader(const QByteArray& line) {
    return line.startsWith('[');
}
bool isBlank(const QByteArray& line) {
    return line.trimmed().isEmpty();
}

// Where the section that starts at `header` ends (one past its last line).
qsizetype sectionEnd(const QList<QByteArray>& lines, qsizetype header) {
    qsizetype end = header + 1;
    while (end < lines.size() && !isBlank(lines.at(end)) && !isHeader(lines.at(end)))
        ++end;
    return end;
}

// Either `section` is set and `problem` is empty, or the reverse.
struct SectionResult {
    std::optional<TemplateSection> section;
    QString problem;
};

SectionResult readSection(const QList<QByteArray>& lines, qsizetype header, qsizetype end,
                          const QSet<QString>& namesSoFar) {
    const auto headerText = decodeLine(lines.at(header));
    if (!headerText)
        return {std::nullopt,
                QStringLiteral("%1번째 줄의 용지: 읽을 수 없는 문자가 있습니다").arg(header + 1)};
    TemplateSection section;
    section.name = headerText->mid(1, headerText->size() - 2);
    // `line` is an index from 0; the message counts from 1.
    const auto fail = [&](qsizetype line, const QString& why) {
        return SectionResult{std::nullopt,
                             QStringLiteral("[%1] (%2번째 줄): %3").arg(section.name).arg(line + 1).arg(why)};
    };
    // Only sections that were read successfully are in this set, so a faulty one does not block a
    // later section of the same name.
    if (namesSoFar.contains(section.name))
        return fail(header, QStringLiteral("같은 이름의 용지가 앞에 있습니다"));
    // The span includes the header: 2 lines are a header and a stock line, and a usable section
    // needs at least 3.
    if (end - header < 2) return fail(header, QStringLiteral("용지 줄이 없습니다"));
    if (end - header < 3) return fail(header + 1, QStringLiteral("항목 줄이 하나도 없습니다"));

    QSet<QString> fieldsPlaced;
    for (qsizetype i = header + 1; i < end; ++i) {
        const auto text = decodeLine(lines.at(i));
        if (!text) return fail(i, QStringLiteral("읽을 수 없는 문자가 있습니다"));
        if (i == header + 1) {
            if (const QString why = readStockLine(*text, section.stock); !why.isEmpty()) return fail(i, why);
            continue;
        }
        TemplateItem item;
        if (const QString why = readItemLine(*text, item); !why.isEmpty()) return fail(i, why);
        // A data field may stand on a label once; texts and pictures may repeat.
        if (item.kind == ItemKind::Field) {
            if (fieldsPlaced.contains(item.text))
                return fail(i, QStringLiteral("필드 \"%1\"이(가) 두 번 나옵니다").arg(item.text));
            fieldsPlaced.insert(item.text);
        }
        section.items.append(item);
    }
    return {section, {}};
}

} // namespace

// Returns an empty string on success, else the reason. Values gather in a local stock that is
// assigned at the very end, so `stock` is untouched on failure. On success its page size and start
// position return to their defaults, as the line holds neither.
QString readStockLine(const QString& line, TemplateStock& stock) {
    const QStringList fields = line.split(TemplateFieldSeparator);
    if (fields.size() < StockFieldCount)
        return QStringLiteral("용지 줄의 칸이 %1개뿐입니다 (%2개가 필요합니다)")
            .arg(fields.size())
            .arg(StockFieldCount);
    static const QStringList what{{},
                                  {},
                                  QStringLiteral("열"),
                                  QStringLiteral("행"),
                                  QStringLiteral("왼쪽 여백"),
                                  QStringLiteral("위 여백"),
                                  QStringLiteral("라벨 너비"),
                                  QStringLiteral("라벨 높이"),
                                  QStringLiteral("가로 간격"),
                                  QStringLiteral("세로 간격")};
    // Columns and rows as they stand, lengths in tenths of a millimetre.
    int values[StockFieldCount] = {};
    for (int i = 2; i < StockFieldCount; ++i) {
        const auto value = number(fields.at(i));
        if (!value) return notANumber(what.at(i), fields.at(i));
        // "63.5" becomes 635 tenths. A width of "0.04" rounds to 0 and is refused further down.
        const auto whole = roundEven(i < 4 ? *value : *value * 10);
        if (!whole) return tooLarge(what.at(i), fields.at(i));
        values[i] = *whole;
    }
    TemplateStock read;
    read.namePart1 = fields.at(0);
    read.namePart2 = fields.at(1);
    read.columns = values[2];
    read.rows = values[3];
    read.leftMargin = values[4];
    read.topMargin = values[5];
    read.labelWidth = values[6];
    read.labelHeight = values[7];
    read.gapX = values[8];
    read.gapY = values[9];
    // The upper bound also keeps labelsPerSheet within an int: 32767 × 32767 is 1,073,676,289.
    if (read.columns < 1 || read.rows < 1 || read.columns > 32767 || read.rows > 32767)
        return QStringLiteral("열과 행은 1 이상이어야 합니다");
    if (read.labelWidth <= 0 || read.labelHeight <= 0)
        return QStringLiteral("라벨의 너비와 높이는 0보다 커야 합니다");
    if (read.leftMargin < 0 || read.topMargin < 0 || read.gapX < 0 || read.gapY < 0)
        return QStringLiteral("여백과 간격은 0보다 작을 수 없습니다");
    stock = read;
    return {};
}

// Follows readStockLine's pattern: an empty string means success, and `item` changes only then.
QString readItemLine(const QString& line, TemplateItem& item) {
    const QStringList fields = line.split(TemplateFieldSeparator);
    if (fields.size() < ItemFieldCount)
        return QStringLiteral("항목 줄의 칸이 %1개뿐입니다 (%2개가 필요합니다)")
            .arg(fields.size())
            .arg(ItemFieldCount);
    TemplateItem read;
    const auto kind = number(fields.at(0));
    // Comparing before the cast refuses "1.5", which the cast would cut to 1.
    if (!kind || (*kind != 1 && *kind != 2 && *kind != 3))
        return QStringLiteral("항목 종류 \"%1\"을(를) 알 수 없습니다").arg(fields.at(0));
    read.kind = ItemKind(int(*kind));
    static const QStringList geometry{QStringLiteral("위치(위)"), QStringLiteral("위치(왼쪽)"),
                                      QStringLiteral("너비"), QStringLiteral("높이")};
    float* targets[] = {&read.top, &read.left, &read.width, &read.height};
    for (int i = 0; i < 4; ++i) {
        const QString& text = fields.at(1 + i);
        // Two tests give two messages: "abc" is not a number, while "1e39" is one but lies beyond
        // a float.
        if (!number(text)) return notANumber(geometry.at(i), text);
        const auto value = single(text);
        if (!value) return tooLarge(geometry.at(i), text);
        *targets[i] = *value;
    }
    read.fontName = fields.at(5);
    if (!number(fields.at(6))) return notANumber(QStringLiteral("글꼴 크기"), fields.at(6));
    const auto size = single(fields.at(6));
    if (!size) return tooLarge(QStringLiteral("글꼴 크기"), fields.at(6));
    // A picture draws no text, so its font size may be 0 or less.
    if (*size <= 0 && read.kind != ItemKind::Picture) return QStringLiteral("글꼴 크기는 0보다 커야 합니다");
    read.fontSize = *size;
    bool* styles[] = {&read.bold, &read.italic, &read.strikethrough, &read.underline};
    for (int i = 0; i < 4; ++i) {
        const auto value = yesNo(fields.at(7 + i));
        if (!value)
            return QStringLiteral("글꼴 모양 칸의 값 \"%1\"은(는) 예/아니오가 아닙니다")
                .arg(fields.at(7 + i));
        *styles[i] = *value;
    }
    const auto colour = number(fields.at(11));
    // Accepts whole numbers from 0 to 16777215. Red is the lowest byte, so 255 is pure red.
    if (!colour || *colour < 0 || *colour > 0xFFFFFF || *colour != std::floor(*colour))
        return QStringLiteral("색 칸의 값 \"%1\"은(는) 색이 아닙니다").arg(fields.at(11));
    read.colour = quint32(*colour);
    read.text = fields.at(12);
    // dataFieldNumber gives 0 for a name that is not a data field.
    if (read.kind == ItemKind::Field && dataFieldNumber(read.text) == 0)
        return QStringLiteral("\"%1\"은(는) 필드 이름이 아닙니다").arg(read.text);
    if (read.kind == ItemKind::Picture) read.text.clear();
    item = read;
    return {};
}

QString stockLineText(const TemplateStock& stock) {
    const QStringList fields{stock.namePart1,
                             stock.namePart2,
                             QString::number(stock.columns),
                             QString::number(stock.rows),
                             numberText(stock.leftMargin / 10.0),
                             numberText(stock.topMargin / 10.0),
                             numberText(stock.labelWidth / 10.0),
                             numberText(stock.labelHeight / 10.0),
                             numberText(stock.gapX / 10.0),
                             numberText(stock.gapY / 10.0)};
    return fields.join(TemplateFieldSeparator);
}

// The fields must stay in the order readItemLine takes them by index. A picture's text is written
// empty, matching what reading makes of it.
QString itemLineText(const TemplateItem& item) {
    const QStringList fields{QString::number(int(item.kind)),
                             numberText(item.top),
                             numberText(item.left),
                             numberText(item.width),
                             numberText(item.height),
                             item.fontName,
                             numberText(item.fontSize),
                             yesNoText(item.bold),
                             yesNoText(item.italic),
                             yesNoText(item.strikethrough),
                             yesNoText(item.underline),
                             QString::number(item.colour),
                             item.kind == ItemKind::Picture ? QString() : item.text};
    return fields.join(TemplateFieldSeparator);
}

TemplateFile parseTemplateFile(const QByteArray& bytes) {
    TemplateFile file;
    QByteArray text = bytes;
    // Left in place, the mark would hide the "[" of a header on the first line.
    if (text.startsWith("\xEF\xBB\xBF")) text.remove(0, 3);
    file.lines = text.split('\n');
    // A final newline makes split add an empty last element, which is no line of the file.
    if (!file.lines.isEmpty() && file.lines.last().isEmpty()) file.lines.removeLast();
    for (QByteArray& line : file.lines)
        if (line.endsWith('\r')) line.chop(1);

    QSet<QString> names;
    for (qsizetype i = 0; i < file.lines.size(); ++i) {
        if (!isHeader(file.lines.at(i))) continue;
        const qsizetype end = sectionEnd(file.lines, i);
        SectionResult result = readSection(file.lines, i, end, names);
        if (result.section) {
            names.insert(result.section->name);
            file.sections.append(*result.section);
        } else {
            file.problems.append(result.problem);
        }
        // The loop's increment then lands on `end`, which may itself be the next header when no
        // blank line separates the sections.
        i = end - 1;
    }
    return file;
}

std::optional<TemplateFile> readTemplateFile(const QString& path) {
    QFile in(path);
    // Only a file that cannot be opened gives nothing; faulty sections are reported in the
    // result's `problems`.
    if (!in.open(QIODevice::ReadOnly)) return std::nullopt;
    return parseTemplateFile(in.readAll());
}

bool saveTemplateSection(const QString& path, TemplateFile& file, const QString& name,
                         const QList<TemplateItem>& items, QString& error) {
    const QString headerText = u'[' + name + u']';
    // Headers are compared as decoded text, so the name matches in either encoding. An undecodable
    // line equals no text.
    const auto header = std::find_if(file.lines.begin(), file.lines.end(),
                                     [&](const QByteArray& line) { return decodeLine(line) == headerText; });
    if (header == file.lines.end()) {
        error = QStringLiteral("라벨 디자인 파일에 용지 \"%1\"이(가) 없습니다.").arg(name);
        return false;
    }
    if (items.isEmpty()) {
        error = QStringLiteral("라벨에 항목이 하나도 없으면 저장할 수 없습니다.");
        return false;
    }
    QList<QByteArray> itemLines;
    for (const TemplateItem& item : items) {
        const QString text = itemLineText(item);
        const QByteArray bytes = tamion::encodeCodePage949(text);
        // Reading the bytes back catches characters that 949 lacks, and also 949 bytes that happen
        // to be valid UTF-8 and would be read as different text.
        if (decodeLine(bytes) != text) {
            error =
                QStringLiteral("\"%1\"에는 라벨 디자인 파일에 쓸 수 없는 문자가 있습니다.").arg(item.text);
            return false;
        }
        itemLines.append(bytes);
    }
    const qsizetype headerIndex = header - file.lines.begin();
    // Keeps everything up to and including the section's stock line, which follows its header
    // directly.
    QList<QByteArray> lines = file.lines.mid(0, headerIndex + 2);
    lines += itemLines;
    // The section's end is taken from the old lines, so the old items drop out while the blank
    // line and later sections stay.
    lines += file.lines.mid(sectionEnd(file.lines, headerIndex));

    // QSaveFile replaces the target only on commit, so a failed write leaves the previous file in
    // place.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(lines.join("\r\n") + "\r\n") < 0 || !out.commit()) {
        error = QStringLiteral("라벨 디자인 파일을 저장하지 못했습니다.\n%1").arg(out.errorString());
        return false;
    }
    // Comes after the commit, so `file` still describes the old contents when saving fails.
    file = parseTemplateFile(lines.join("\r\n"));
    return true;
}

} // namespace kestal
