#include "core/PageParser.h"

#include "core/TextFunctions.h"

namespace kestal {

namespace {

const QString Marker = QStringLiteral("▣");
const QString CellStart = QStringLiteral("<TD");
const QString CellEnd = QStringLiteral("</TD>");
const QString HeadOffice = QStringLiteral("대");

// The first occurrence of a needle at or after a position, for positions that never go back: each search
// resumes where the last one stopped, so a page costs one pass per needle however many markers it holds.
class ForwardSearch {
public:
    ForwardSearch(const QString& text, const QString& needle) : text_(text), needle_(needle) {}

    qsizetype from(qsizetype position) {
        const bool known =
            searchedFrom_ >= 0 && position >= searchedFrom_ && (found_ < 0 || found_ >= position);
        if (!known) {
            searchedFrom_ = position;
            found_ = text_.indexOf(needle_, position);
        }
        return found_;
    }

private:
    const QString& text_;
    const QString& needle_;
    qsizetype searchedFrom_ = -1;
    qsizetype found_ = -1;
};

// The text between the last "(" and the last character, and the text before that "(", both trimmed; nothing
// when there is no "(".
bool takeBracketedTail(QString& text, QString& tail) {
    const qsizetype open = text.lastIndexOf(u'(');
    if (open < 0) return false;
    tail = text.mid(open + 1, text.size() - open - 2).trimmed();
    text = text.left(open).trimmed();
    return true;
}

} // namespace

QPair<QString, QString> splitNameAndType(const QString& nameText) {
    QString name = nameText;
    QString type;
    while (takeBracketedTail(name, type) && type == HeadOffice)
        type.clear();
    // "이름(대)(업종)": the head office mark stands before the type.
    QString mark;
    QString rest = name;
    if (!type.isEmpty() && name.endsWith(u')') && takeBracketedTail(rest, mark) && mark == HeadOffice)
        name = rest;
    return {name, type};
}

AddressParts splitAddress(const QString& addressText) {
    AddressParts parts;
    if (addressText.size() < 12) {
        parts.address = addressText;
        return parts;
    }
    if (addressText.at(0) == u'[' && addressText.at(8) == u']') {
        parts.postalCode = addressText.mid(1, 7);
        parts.address = addressText.mid(9);
    } else {
        parts.address = addressText;
    }
    const qsizetype open = parts.address.indexOf(u'(');
    if (open >= 2) {
        parts.detail = parts.address.mid(open + 1, parts.address.size() - open - 2).trimmed();
        parts.address = parts.address.left(open).trimmed();
    }
    return parts;
}

ParsedPage wlParsePage(const QString& html) {
    QString page = html;
    page.replace(QStringLiteral("<td"), CellStart, Qt::CaseInsensitive);
    page.replace(QStringLiteral("</td"), QStringLiteral("</TD"), Qt::CaseInsensitive);

    ParsedPage parsed;
    ForwardSearch addressStarts(page, CellStart);
    ForwardSearch followingStarts(page, CellStart);
    ForwardSearch nameEnds(page, CellEnd);
    ForwardSearch phoneEnds(page, CellEnd);
    ForwardSearch addressEnds(page, CellEnd);
    const auto cellText = [&](qsizetype start, qsizetype end) {
        return OffTag(page.mid(start, end + CellEnd.size() - start));
    };

    qsizetype nameStart = -1;                       // the last "<TD" at or before the marker
    qsizetype phoneStart = page.indexOf(CellStart); // the first "<TD" after it
    for (qsizetype marker = page.indexOf(Marker); marker >= 0; marker = page.indexOf(Marker, marker + 1)) {
        while (phoneStart >= 0 && phoneStart <= marker) {
            nameStart = phoneStart;
            phoneStart = page.indexOf(CellStart, phoneStart + 1);
        }
        if (nameStart < 0 || phoneStart < 0) continue;
        const qsizetype nameEnd = nameEnds.from(nameStart);
        const qsizetype phoneEnd = phoneEnds.from(phoneStart);
        const qsizetype addressStart = addressStarts.from(phoneStart + 1);
        if (addressStart < 0) continue;
        const qsizetype addressEnd = addressEnds.from(addressStart);
        const qsizetype following = followingStarts.from(addressStart + 1);
        // A cell closes before the next one opens; one that never closes gives no record.
        const auto closed = [](qsizetype end, qsizetype next) {
            return end >= 0 && (next < 0 || end < next);
        };
        if (!closed(nameEnd, phoneStart) || !closed(phoneEnd, addressStart) || !closed(addressEnd, following))
            continue;

        QString nameText = cellText(nameStart, nameEnd);
        nameText.remove(Marker);
        const auto [name, type] = splitNameAndType(nameText);
        const AddressParts address = splitAddress(cellText(addressStart, addressEnd));
        parsed.records.append({name, type, cellText(phoneStart, phoneEnd), address.address, address.detail,
                               address.postalCode});
    }
    parsed.hasNextPage = page.contains(QStringLiteral("i_next.gif"));
    return parsed;
}

} // namespace kestal
