#include "sources/GridSource.h"

#include "sources/SourceSupport.h"

#include <QDataStream>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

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

bool isEmptyRow(const QVariantList& row) {
    return std::ranges::none_of(row, [](const QVariant& v) { return kindOf(v) != Empty; });
}

// Tells the rows of a grid apart, in order: rows without a single value hold no record (blank lines,
// formatted but empty sheet rows); with a header, the first row holding a value holds the field names (a
// sheet's used range starts there); every other row is a record.
class RowRoles {
public:
    enum Role { Blank, Names, Record };
    explicit RowRoles(bool header) : header_(header) {}
    Role next(const QVariantList& row) {
        if (isEmptyRow(row)) return Blank;
        return std::exchange(first_, false) && header_ ? Names : Record;
    }

private:
    bool header_;
    bool first_ = true;
};

// The Jet type of a column, learnt one value (null, QString, double, qint64, bool, QDateTime) at a time: one
// kind throughout keeps its type (whole numbers in 32 bits are long), mixed kinds become text, text longer
// than 255 characters memo.
class ColumnType {
public:
    void add(const QVariant& value) {
        const Kind k = kindOf(value);
        if (k == Empty) return;
        longest_ = std::max(longest_, textOf(value).size());
        if (kind_ == Empty || kind_ == k)
            kind_ = k;
        else if ((kind_ == Whole && k == Real) || (kind_ == Real && k == Whole))
            kind_ = Real;
        else
            mixed_ = true;
    }

    db::FieldType type() const {
        if (mixed_ || kind_ == Text || kind_ == Empty)
            return longest_ > 255 ? db::FieldType::Memo : db::FieldType::Text;
        switch (kind_) {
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

private:
    Kind kind_ = Empty;
    bool mixed_ = false;
    qsizetype longest_ = 0;
};

// The type of a column, of text cells too: while every non-empty text cell stands for a value, the column
// takes the type of those values, else it stays text.
class CellColumnType {
public:
    explicit CellColumnType(bool cellsAreText) : recognised_(cellsAreText) {}
    void add(const QVariant& cell) {
        asCells_.add(cell);
        if (!recognised_ || cell.isNull() || cell.toString().isEmpty()) return;
        const QVariant value = recognise(cell.toString());
        if (value.isNull())
            recognised_ = false;
        else
            asValues_.add(value);
    }
    // The column's text cells are read as the values they stand for.
    bool recognised() const { return recognised_; }
    db::FieldType type() const { return recognised_ ? asValues_.type() : asCells_.type(); }

private:
    ColumnType asCells_;
    ColumnType asValues_;
    bool recognised_;
};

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

db::DbError noRoomForRecords(const QString& table, const QString& detail) {
    return db::DbError(db::jet::DiskFull,
                       QStringLiteral("No room on disk for the records of %1: %2").arg(table, detail));
}

} // namespace

CellRows rowsInMemory(QList<QVariantList> rows) {
    return [rows = std::move(rows)](const CellRowVisitor& visit) { std::ranges::for_each(rows, visit); };
}

GridSource::GridSource(const QList<Grid>& grids) {
    for (const Grid& grid : grids) {
        Table t;
        t.name = grid.name;
        t.records = std::make_unique<QTemporaryFile>();
        if (!t.records->open()) throw noRoomForRecords(t.name, t.records->errorString());
        QDataStream out(t.records.get());
        qsizetype width = 0;
        QVariantList names;
        QList<CellColumnType> columns;
        RowRoles roles(grid.header);
        grid.rows([&](const QVariantList& row) {
            width = std::max(width, row.size());
            switch (roles.next(row)) {
            case RowRoles::Blank:
                break;
            case RowRoles::Names:
                names = row;
                break;
            case RowRoles::Record:
                ++t.count;
                while (columns.size() < row.size())
                    columns << CellColumnType(grid.cellsAreText);
                for (qsizetype c = 0; c < row.size(); ++c)
                    columns[c].add(row[c]);
                out << row;
                break;
            }
        });
        if (out.status() != QDataStream::Ok || !t.records->flush())
            throw noRoomForRecords(t.name, t.records->errorString());
        while (columns.size() < width)
            columns << CellColumnType(grid.cellsAreText);

        QStringList raw;
        if (grid.header && !names.isEmpty())
            for (qsizetype c = 0; c < width; ++c)
                raw << textOf(names.value(c)).trimmed();
        else
            raw.resize(width);
        const QStringList fieldNames = engineFieldNames(raw);
        for (qsizetype c = 0; c < width; ++c) {
            db::FieldDef field;
            field.name = fieldNames[c];
            field.type = columns[c].type();
            field.size = field.type == db::FieldType::Text ? 255 : 0;
            field.allowZeroLength = true;
            t.fields << field;
            t.recognised << columns[c].recognised();
        }
        tables_.push_back(std::move(t));
    }
}

GridSource::~GridSource() = default;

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
    return table(name).count;
}

void GridSource::readRows(const QString& name, const RowSink& sink) const {
    const Table& t = table(name);
    QFile file(t.records->fileName());
    const auto unreadable = [&] {
        return db::DbError(
            db::jet::CannotOpenFile,
            QStringLiteral("The records of %1 cannot be read: %2").arg(t.name, file.errorString()));
    };
    if (!file.open(QIODevice::ReadOnly)) throw unreadable();
    QDataStream in(&file);
    Row record(t.fields.size());
    QVariantList row;
    for (qint64 r = 0; r < t.count; ++r) {
        in >> row;
        if (in.status() != QDataStream::Ok) throw unreadable();
        for (qsizetype c = 0; c < record.size(); ++c) {
            const QVariant cell = row.value(c);
            const bool text = t.recognised[c] && !cell.isNull() && !cell.toString().isEmpty();
            record[c] = convertCell(text ? recognise(cell.toString()) : cell, t.fields[c].type);
        }
        if (!sink(record)) return;
    }
}

} // namespace tamion::sources
