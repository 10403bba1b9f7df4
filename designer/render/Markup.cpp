/*
 * Turns a text object's stored content into styled runs, with field and serial codes replaced by
 * their values. wlParseMarkup walks the content once: a font code opens a new run, and other text,
 * resolved codes included, joins the latest run. Field values come from the current record by way
 * of fieldValueText, while serial numbers are computed from the run's counter. fontCodeText writes
 * the form the parser reads back, and wlUsedFieldNames collects names by a scan of its own,
 * without building runs.
 */
#include "render/Markup.h"

#include "render/RecordField.h"
#include "render/SerialCode.h"

#include <QDateTime>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace drenvik {

namespace {

// The 1e15 bound keeps the cast within qint64 and turns away infinity, which equals its own
// rounding. At 15 digits, 0.1 + 0.2 comes out as 0.3.
QString numberText(double value) {
    if (std::nearbyint(value) == value && std::abs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15);
}

// A missing part reads as an empty string, so a short code still gives a run: "Arial,12" has size
// 12, no styles and colour 0. Flags count by position and only in upper case, so "BiuS" is bold
// and struck out.
TextRun runFromFontCode(const QString& body) {
    const QStringList parts = body.split(QLatin1Char(','));
    TextRun run;
    run.fontName = parts.value(0);
    bool ok = false;
    const float size = parts.value(1).toFloat(&ok);
    run.size = ok && std::isfinite(size) ? size : 0;
    const QString flags = parts.value(2);
    run.bold = flags.mid(0, 1) == u"B";
    run.italic = flags.mid(1, 1) == u"I";
    run.underline = flags.mid(2, 1) == u"U";
    run.strikeOut = flags.mid(3, 1) == u"S";
    run.color = static_cast<Rgb>(parts.value(3).toLongLong());
    return run;
}

// When no record is to be read, the field's own name stands in for its value. A Null value shows
// as empty, but a field without any value shows NoDataText.
QString fieldText(const QString& name, const RenderData& data) {
    const bool readRecord = (data.runActive && data.dataUsed) || data.showFieldData;
    if (!readRecord) return name;
    const std::optional<QVariant> value = currentFieldValue(data, name);
    return value ? fieldValueText(*value) : NoDataText;
}

} // namespace

QString fieldValueText(const QVariant& value) {
    if (value.isNull()) return {};
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        return numberText(value.toDouble());
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        return moment.time() == QTime(0, 0) ? moment.date().toString(Qt::ISODate)
                                            : moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case QMetaType::QByteArray:
        return {};
    default:
        return value.toString();
    }
}

QString fontCodeText(const TextRun& a) {
    const QString flags = QString(a.bold ? u'B' : u'b') + (a.italic ? u'I' : u'i') +
                          (a.underline ? u'U' : u'u') + (a.strikeOut ? u'S' : u's');
    // All four texts go in through one arg call, so a "%2" inside a font name is not taken for a
    // placeholder.
    return QStringLiteral("{&%1,%2,%3,%4}")
        .arg(a.fontName, QString::number(a.size, 'g', 7), flags, QString::number(a.color));
}

QList<TextRun> wlParseMarkup(const QString& content, bool raw, const RenderData& data) {
    QList<TextRun> runs;
    auto append = [&runs](const QString& text) {
        if (!runs.isEmpty()) runs.last().text += text;
    };
    const qsizetype length = content.size();
    // The first "}" at or after the last place looked from, -1 when there is none: a text of many codes that
    // are never closed is scanned once, not once for each.
    qsizetype nextClose = 0;
    qsizetype i = 0;
    while (i < length) {
        const QChar ch = content.at(i);
        const QChar code = i + 1 < length ? content.at(i + 1) : QChar();
        const bool isCode = ch == u'{' && (code == u'&' || (!raw && (code == u'#' || code == u'$')));
        // Searched again only when the remembered brace lies before this code's body. Once it is
        // -1 it stays so, since no later code could be closed either.
        if (isCode && nextClose >= 0 && nextClose < i + 2) nextClose = content.indexOf(QLatin1Char('}'), i + 2);
        const qsizetype close = isCode ? nextClose : -1;
        if (close < 0) { // ordinary text, including a code that is never closed
            append(ch);
            ++i;
            continue;
        }
        // The body leaves out the two opening characters and the brace. Outside a run a serial
        // code gets counter 0 and so shows its start value.
        const QString body = content.mid(i + 2, close - i - 2);
        if (code == u'&')
            runs.append(runFromFontCode(body));
        else if (code == u'$')
            append(wlSerialText(body.split(QLatin1Char(',')), data.runActive ? data.serialCounter : 0));
        else
            append(fieldText(body, data));
        i = close + 1;
    }
    return runs;
}

QString wlSerialText(const QStringList& parts, qint64 counter) {
    if (parts.size() < 6) return parts.join(QLatin1Char(','));
    bool fillOk = false, stepOk = false, widthOk = false;
    const qint64 fill = parts.at(0).toLongLong(&fillOk);
    const qint64 step = parts.at(4).toLongLong(&stepOk);
    const qint64 width = parts.at(5).toLongLong(&widthOk);
    if (!fillOk || !stepOk || !widthOk) return parts.join(QLatin1Char(','));
    bool startOk = false;
    double start = parts.at(2).toDouble(&startOk);
    if (!startOk || !std::isfinite(start)) start = 0;
    // Fill 2, prefix A, start 5, suffix Z, step 10, width 4 and counter 3 give 35, padded to 0035,
    // then A0035Z. The width covers the number alone, and a longer number is not cut.
    QString value = numberText(start + static_cast<double>(step) * static_cast<double>(counter));
    // The cap stops a huge stored width from asking for an equally huge string.
    const qint64 fillTo = std::min(width, qint64(MaxSerialWidth));
    if (fill != 0 && value.size() < fillTo)
        value.prepend(QString(fillTo - value.size(), fill == 1 ? u' ' : u'0'));
    return parts.at(1) + value + parts.at(3);
}

QStringList wlUsedFieldNames(const QList<DesignObject>& objects) {
    QStringList names;
    QSet<QString> seen;
    for (const DesignObject& object : objects) {
        if (object.Type != otText) continue;
        const QString& content = object.Cont;
        // A "{#" inside a field code's name belongs to that name.
        for (qsizetype at = content.indexOf(u"{#"); at >= 0; at = content.indexOf(u"{#", at)) {
            // An unclosed code ends the search of this object, as no brace is left for a later
            // one.
            const qsizetype close = content.indexOf(QLatin1Char('}'), at + 2);
            if (close < 0) break;
            const QString name = content.mid(at + 2, close - at - 2);
            if (!name.isEmpty() && !seen.contains(name)) {
                seen.insert(name);
                names.append(name);
            }
            at = close + 1;
        }
    }
    return names;
}

} // namespace drenvik
