#include "db/Values.h"

#include "db/DbError.h"
#include "db/JetSql.h"

#include <QLocale>
#include <cmath>
#include <limits>
#include <sqlite3.h>

namespace tamion::db::detail {

namespace {

const QDateTime& oleEpoch() {
    static const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
    return epoch;
}

[[noreturn]] void conversionError(const FieldDef& field, const QVariant& value) {
    throw DbError(jet::ConversionError,
                  QStringLiteral("Data type conversion error: '%1' does not fit field '%2'.")
                      .arg(value.toString(), field.name));
}

[[noreturn]] void overflow(const FieldDef& field) {
    throw DbError(jet::NumericOverflow,
                  QStringLiteral("Numeric field overflow in field '%1'.").arg(field.name));
}

double toNumber(const FieldDef& field, const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? -1 : 0; // Jet's True
    case QMetaType::QString: {
        bool ok = false;
        const QString text = value.toString().trimmed();
        double number = text.toDouble(&ok);
        if (!ok) number = QLocale::system().toDouble(text, &ok);
        if (!ok) conversionError(field, value);
        return number;
    }
    default: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (!ok) conversionError(field, value);
        return number;
    }
    }
}

qint64 toWhole(const FieldDef& field, const QVariant& value, qint64 low, qint64 high) {
    const double number = std::nearbyint(toNumber(field, value)); // halves to even, as Jet rounds
    if (!std::isfinite(number) || number < double(low) || number > double(high)) overflow(field);
    return qint64(number);
}

bool toBoolean(const FieldDef& field, const QVariant& value) {
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed().toLower();
        if (text == u"true" || text == u"yes" || text == u"on") return true;
        if (text == u"false" || text == u"no" || text == u"off") return false;
    }
    return toNumber(field, value) != 0;
}

QDateTime toDate(const FieldDef& field, const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return value.toDate().startOfDay();
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        if (auto stored = dateFromStorage(text)) return *stored;
        if (auto typed = parseJetDate(text)) return *typed; // as a user types it: 5/1/2024, 05-01-24
        conversionError(field, value);
    }
    default:
        if (auto date = dateFromOle(toNumber(field, value))) return *date;
        overflow(field);
    }
}

// Another tool may have written anything into an integer column. What is no whole number within an int
// reads as it was stored, for the reader to name, rather than cut to a different number.
QVariant integerFromStorage(const QVariant& stored) {
    const auto asInt = [&](qint64 whole) {
        return whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max()
                   ? QVariant(int(whole))
                   : QVariant(whole);
    };
    switch (stored.typeId()) {
    case QMetaType::Int:
        return stored;
    case QMetaType::LongLong:
        return asInt(stored.toLongLong());
    case QMetaType::Double: {
        const double number = stored.toDouble();
        const bool whole = number == std::trunc(number) && std::abs(number) <= double(1LL << 53);
        return whole ? asInt(qint64(number)) : stored;
    }
    default: {
        const QString text = stored.typeId() == QMetaType::QByteArray
                                 ? QString::fromUtf8(stored.toByteArray())
                                 : stored.toString();
        bool ok = false;
        const qint64 whole = text.trimmed().toLongLong(&ok);
        return ok ? asInt(whole) : QVariant(text);
    }
    }
}

} // namespace

QMetaType metaTypeFor(FieldType type) {
    switch (type) {
    case FieldType::Boolean:
        return QMetaType::fromType<bool>();
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
        return QMetaType::fromType<int>();
    case FieldType::Single:
        return QMetaType::fromType<float>();
    case FieldType::Currency:
    case FieldType::Double:
        return QMetaType::fromType<double>();
    case FieldType::Date:
        return QMetaType::fromType<QDateTime>();
    case FieldType::LongBinary:
        return QMetaType::fromType<QByteArray>();
    case FieldType::Text:
    case FieldType::Memo:
        break;
    }
    return QMetaType::fromType<QString>();
}

QVariant nullOf(FieldType type) {
    return QVariant(metaTypeFor(type));
}

QString dateToStorage(const QDateTime& value) {
    const QTime time = value.time();
    return value.toString(time.msec() ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                      : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

std::optional<QDateTime> dateFromStorage(const QString& text) {
    static const QString formats[] = {QStringLiteral("yyyy-MM-dd HH:mm:ss"),
                                      QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"),
                                      QStringLiteral("yyyy-MM-ddTHH:mm:ss"),
                                      QStringLiteral("yyyy-MM-dd HH:mm"), QStringLiteral("yyyy-MM-dd")};
    for (const QString& format : formats) {
        const QDateTime parsed = QDateTime::fromString(text, format);
        if (parsed.isValid()) return parsed;
    }
    return std::nullopt;
}

std::optional<QDateTime> dateFromOle(double days) {
    // Jet's calendar runs from 100-01-01 to 9999-12-31; anything else (a number from a hostile condition or
    // written by another tool) is no date.
    if (!(days >= -657434.0 && days < 2958466.0)) return std::nullopt;
    const double whole = std::floor(days);
    // Jet counts the time of day away from the day number, also before 1899-12-30.
    const double fraction = std::abs(days - std::trunc(days));
    const qint64 msecs = qint64(std::llround(fraction * 86400000.0));
    const QDate date = oleEpoch().date().addDays(qint64(days < 0 ? std::ceil(days) : whole));
    return QDateTime(date, QTime(0, 0)).addMSecs(msecs);
}

QVariant toStorage(const FieldDef& field, const QVariant& value) {
    if (!value.isValid() || value.isNull()) return {};
    switch (field.type) {
    case FieldType::Boolean:
        return qint64(toBoolean(field, value) ? 1 : 0);
    case FieldType::Byte:
        return toWhole(field, value, 0, 255);
    case FieldType::Integer:
        return toWhole(field, value, -32768, 32767);
    case FieldType::Long:
        return toWhole(field, value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    case FieldType::Single: {
        const double number = toNumber(field, value);
        if (std::isfinite(number) && std::abs(number) > double(std::numeric_limits<float>::max()))
            overflow(field);
        return double(float(number));
    }
    case FieldType::Double:
        return toNumber(field, value);
    case FieldType::Currency:
        return std::nearbyint(toNumber(field, value) * 10000.0) / 10000.0;
    case FieldType::Date:
        return dateToStorage(toDate(field, value));
    case FieldType::Text:
    case FieldType::Memo: {
        QString text;
        switch (value.typeId()) {
        case QMetaType::Bool:
            text = value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
            break;
        case QMetaType::QDateTime:
        case QMetaType::QDate:
            text = dateToStorage(toDate(field, value));
            break;
        case QMetaType::QByteArray:
            text = QString::fromUtf8(value.toByteArray());
            break;
        default:
            text = value.toString();
        }
        if (text.isEmpty() && !field.allowZeroLength)
            throw DbError(jet::ZeroLengthNotAllowed,
                          QStringLiteral("Field '%1' cannot be a zero-length string.").arg(field.name));
        if (field.type == FieldType::Text && text.size() > textSize(field))
            throw DbError(
                jet::FieldTooSmall,
                QStringLiteral("The field '%1' is too small to accept the amount of data you attempted "
                               "to add.")
                    .arg(field.name));
        return text;
    }
    case FieldType::LongBinary:
        return value.typeId() == QMetaType::QString ? value.toString().toUtf8() : value.toByteArray();
    }
    return value;
}

QVariant fromStorage(FieldType type, const QVariant& stored) {
    if (!stored.isValid() || stored.isNull()) return nullOf(type);
    switch (type) {
    case FieldType::Boolean: {
        const QString text = stored.toString();
        return stored.toDouble() != 0 || text.compare(u"true", Qt::CaseInsensitive) == 0 ||
               text.compare(u"yes", Qt::CaseInsensitive) == 0;
    }
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
        return integerFromStorage(stored);
    case FieldType::Single:
        return float(stored.toDouble());
    case FieldType::Currency:
    case FieldType::Double:
        return stored.toDouble();
    case FieldType::Date:
        if (stored.typeId() == QMetaType::QString) {
            if (auto date = dateFromStorage(stored.toString())) return *date;
            return nullOf(type);
        }
        if (auto date = dateFromOle(stored.toDouble())) return *date;
        return nullOf(type);
    case FieldType::LongBinary:
        return stored.toByteArray();
    case FieldType::Text:
    case FieldType::Memo:
        break;
    }
    return stored.typeId() == QMetaType::QByteArray ? QString::fromUtf8(stored.toByteArray())
                                                    : stored.toString();
}

QVariant toKey(const FieldDef& field, const QVariant& value) {
    FieldDef lenient = field;
    lenient.allowZeroLength = true;
    if (lenient.type == FieldType::Text) lenient.type = FieldType::Memo;
    return toStorage(lenient, value);
}

void bindVariant(sqlite3_stmt* statement, int index, const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        sqlite3_bind_null(statement, index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        sqlite3_bind_int64(statement, index, value.toBool() ? 1 : 0);
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::SChar:
    case QMetaType::Long:
        sqlite3_bind_int64(statement, index, value.toLongLong());
        return;
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        sqlite3_bind_double(statement, index, value.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        sqlite3_bind_blob64(statement, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                            SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QDateTime:
    case QMetaType::QDate: {
        const QDateTime date =
            value.typeId() == QMetaType::QDate ? value.toDate().startOfDay() : value.toDateTime();
        const QByteArray text = dateToStorage(date).toUtf8();
        sqlite3_bind_text64(statement, index, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT,
                            SQLITE_UTF8);
        return;
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        sqlite3_bind_text64(statement, index, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT,
                            SQLITE_UTF8);
    }
    }
}

QVariant columnValue(sqlite3_stmt* statement, int column, FieldType type) {
    const int storage = sqlite3_column_type(statement, column);
    if (storage == SQLITE_NULL) return nullOf(type);
    const auto text = [&] {
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return QString::fromUtf8(data, sqlite3_column_bytes(statement, column));
    };
    switch (type) {
    case FieldType::Boolean:
        return storage == SQLITE_TEXT ? QVariant(text().compare(u"true", Qt::CaseInsensitive) == 0 ||
                                                 sqlite3_column_int64(statement, column) != 0)
                                      : QVariant(sqlite3_column_double(statement, column) != 0);
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
        switch (storage) {
        case SQLITE_INTEGER:
            return integerFromStorage(QVariant(qint64(sqlite3_column_int64(statement, column))));
        case SQLITE_FLOAT:
            return integerFromStorage(QVariant(sqlite3_column_double(statement, column)));
        default:
            return integerFromStorage(QVariant(text()));
        }
    case FieldType::Single:
        return QVariant(float(sqlite3_column_double(statement, column)));
    case FieldType::Currency:
    case FieldType::Double:
        return QVariant(sqlite3_column_double(statement, column));
    case FieldType::Date:
        if (storage == SQLITE_TEXT) {
            if (auto date = dateFromStorage(text())) return *date;
            return nullOf(type);
        }
        if (auto date = dateFromOle(sqlite3_column_double(statement, column))) return *date;
        return nullOf(type);
    case FieldType::LongBinary: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
        return QVariant(QByteArray(data, sqlite3_column_bytes(statement, column)));
    }
    case FieldType::Text:
    case FieldType::Memo:
        break;
    }
    return QVariant(text());
}

} // namespace tamion::db::detail
