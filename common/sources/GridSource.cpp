#include "sources/GridSource.h"

#include "sources/SourceSupport.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>

namespace tamion::sources {

namespace {

enum Kind { Empty, Text, Whole, Real, Date, Yes };

Kind kindOf(const QVariant& value) {
    if (value.isNull()) return Empty;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return Yes;
    case QMetaType::LongLong:
    case QMetaType::Int: {
        const qint64 v = value.toLongLong();
        return v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max() ? Whole
                                                                                                  : Real;
    }
    case QMetaType::Double: {
        // Workbooks store whole numbers as doubles; they make a long column like any other whole number.
        const double v = value.toDouble();
        return v == std::floor(v) && v >= std::numeric_limits<qint32>::min() &&
                       v <= std::numeric_limits<qint32>::max()
                   ? Whole
                   : Real;
    }
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return Date;
    default:
        return value.toString().isEmpty() ? Empty : Text;
    }
}

QString textOf(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::QDateTime: {
        const QDateTime when = value.toDateTime();
        return when.time() == QTime(0, 0) ? when.date().toString(Qt::ISODate)
                                          : when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

// Recognises the value a text cell stands for; a null QVariant when it is plain text.
QVariant recognise(const QString& text) {
    static const QRegularExpression whole(QStringLiteral("^-?(0|[1-9][0-9]*)$"));
    static const QRegularExpression real(QStringLiteral("^-?(0|[1-9][0-9]*)\\.[0-9]+$"));
    static const QRegularExpression date(
        QStringLiteral("^(\\d{4})[-/.](\\d{1,2})[-/.](\\d{1,2})(?:[ T](\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const QString t = text.trimmed();
    if (whole.match(t).hasMatch()) {
        bool ok = false;
        const qint64 v = t.toLongLong(&ok);
        if (ok) return v;
        return t.toDouble();
    }
    if (real.match(t).hasMatch()) return t.toDouble();
    if (const auto m = date.match(t); m.hasMatch()) {
        const QDate day(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
        if (day.isValid() && time.isValid()) return QDateTime(day, time);
    }
    return {};
}

// The column as the values its text stands for, when every non-empty cell stands for one.
std::optional<QVariantList> recogniseColumn(const QVariantList& texts) {
    QVariantList values;
    values.reserve(texts.size());
    for (const QVariant& cell : texts) {
        if (cell.isNull() || cell.toString().isEmpty()) {
            values << QVariant();
            continue;
        }
        QVariant v = recognise(cell.toString());
        if (v.isNull()) return std::nullopt;
        values << v;
    }
    return values;
}

} // namespace

db::FieldType columnType(const QVariantList& values) {
    Kind kind = Empty;
    bool mixed = false;
    qsizetype longest = 0;
    for (const QVariant& value : values) {
        const Kind k = kindOf(value);
        if (k == Empty) continue;
        longest = std::max(longest, textOf(value).size());
        if (kind == Empty || kind == k)
            kind = k;
        else if ((kind == Whole && k == Real) || (kind == Real && k == Whole))
            kind = Real;
        else
            mixed = true;
    }
    if (mixed || kind == Text || kind == Empty)
        return longest > 255 ? db::FieldType::Memo : db::FieldType::Text;
    switch (kind) {
    case Whole:
        return db::FieldType::Long;
    case Real:
        return db::FieldType::Double;
    case Date:
        return db::FieldType::Date;
    default:
        return db::FieldType::Boolean;
    }
}

QVariant convertCell(const QVariant& value, db::FieldType type) {
    if (kindOf(value) == Empty) return {};
    switch (type) {
    case db::FieldType::Long:
        return value.toInt();
    case db::FieldType::Double:
        return value.toDouble();
    case db::FieldType::Date:
        return value.typeId() == QMetaType::QDate ? QDateTime(value.toDate(), QTime(0, 0))
                                                  : value.toDateTime();
    case db::FieldType::Boolean:
        return value.toBool();
    default:
        return textOf(value);
    }
}

GridSource::GridSource(const QList<Grid>& grids) {
    for (const Grid& grid : grids) {
        Table t;
        t.name = grid.name;
        qsizetype width = 0;
        for (const QVariantList& row : grid.rows)
            width = std::max(width, row.size());
        // The table starts at its first row that holds a value (a sheet's used range).
        const auto isEmpty = [](const QVariantList& row) {
            return std::ranges::none_of(row, [](const QVariant& v) { return kindOf(v) != Empty; });
        };
        qsizetype top = 0;
        while (top < grid.rows.size() && isEmpty(grid.rows[top]))
            ++top;
        QStringList names;
        const qsizetype first = grid.header && top < grid.rows.size() ? top + 1 : top;
        if (first > top)
            for (qsizetype c = 0; c < width; ++c)
                names << textOf(grid.rows[top].value(c)).trimmed();
        else
            names.resize(width);
        names = engineFieldNames(names);

        // Rows without a single value hold no record (blank lines, formatted but empty sheet rows).
        QList<qsizetype> kept;
        for (qsizetype r = first; r < grid.rows.size(); ++r)
            if (!isEmpty(grid.rows[r])) kept << r;
        const qsizetype height = kept.size();
        t.rows.resize(height);
        for (Row& row : t.rows)
            row.resize(width);
        for (qsizetype c = 0; c < width; ++c) {
            QVariantList column;
            column.reserve(height);
            for (qsizetype r : kept)
                column << grid.rows[r].value(c);
            if (grid.cellsAreText)
                if (auto values = recogniseColumn(column)) column = *values;
            db::FieldDef field;
            field.name = names[c];
            field.type = columnType(column);
            field.size = field.type == db::FieldType::Text ? 255 : 0;
            field.allowZeroLength = true;
            t.fields << field;
            for (qsizetype r = 0; r < height; ++r)
                t.rows[r][c] = convertCell(column[r], field.type);
        }
        tables_ << t;
    }
}

QStringList GridSource::tableNames() const {
    QStringList names;
    std::ranges::transform(tables_, std::back_inserter(names), &Table::name);
    return names;
}

const GridSource::Table& GridSource::table(const QString& name) const {
    const auto it = std::ranges::find_if(
        tables_, [&](const Table& t) { return t.name.compare(name, Qt::CaseInsensitive) == 0; });
    if (it == tables_.end()) throw tableNotFound(name);
    return *it;
}

QList<db::FieldDef> GridSource::fields(const QString& name) const {
    return table(name).fields;
}

qint64 GridSource::rowCount(const QString& name) const {
    return table(name).rows.size();
}

void GridSource::readRows(const QString& name, const RowSink& sink) const {
    for (const Row& row : table(name).rows)
        if (!sink(row)) return;
}

} // namespace tamion::sources
