/*
 * Opens a Qt ODBC connection under a name of its own and describes the server's tables in Jet's
 * terms. connect() checks the attributes before it adds a Qt connection, then hands the opened
 * connection to the new object by shared ownership, which openFiltered() extends to the recordset.
 * Table names go through findTable(), so the SQL carries the server's spelling, and fields() turns
 * Qt's column records into Jet field types. Table lists and fields are not cached here: each call
 * asks the connection again.
 */
#include "odbc/ServerDatabase.h"

#include "db/Connection.h"
#include "odbc/ConnectPolicy.h"
#include "odbc/ConnectString.h"
#include "odbc/ServerConnection.h"
#include "odbc/ServerRecordset.h"

#include <QSqlDriver>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlRecord>
#include <atomic>
#include <sqlext.h>

namespace tamion::odbc {

using db::DbError;
using db::FieldDef;
using db::FieldType;

namespace {

// Asked of every connection: no driver communication log (it would hold what the server says), and yes/no
// columns as yes/no rather than text. Drivers ignore the keys they do not know.
const QString SessionAttributes = QStringLiteral(";CommLog=0;Debug=0;BoolsAsChar=0");

// Qt's ODBC driver puts "DSN=" before a database name that names no DRIVER or SERVER, so such attributes go
// to it with their DSN first and without its key.
QString qodbcDatabaseName(const QString& attributes) {
    if (attributes.contains(QStringLiteral("DRIVER="), Qt::CaseInsensitive) ||
        attributes.contains(QStringLiteral("SERVER="), Qt::CaseInsensitive))
        return attributes;
    // "UID=reader;DSN=book" becomes "book;UID=reader", which Qt's prefix turns into
    // "DSN=book;UID=reader". The loop drops the DSN part, whatever its case, so that it is not
    // sent twice.
    QStringList parts{attributeValue(attributes, QStringLiteral("DSN"))};
    for (const QString& part : connectAttributes(attributes))
        if (part.section(u'=', 0, 0).trimmed().compare(QStringLiteral("DSN"), Qt::CaseInsensitive) != 0)
            parts << part;
    return parts.join(u';');
}

// Qt replaces an existing connection when a name is added again, so each needs a new one. The
// atomic counter keeps names distinct across threads; the first is "tamion-odbc-1".
QString nextConnectionName() {
    static std::atomic<int> counter{0};
    return QStringLiteral("tamion-odbc-%1").arg(++counter);
}

// Jet's type of a column, as Jet's own ODBC mapping gives it: text longer than 255 is memo.
FieldType jetType(const QSqlField& column) {
    // The ODBC type code decides first because it tells apart what Qt's types merge, such as long
    // text and short text. Codes not listed here fall through to the Qt type below.
    switch (column.typeID()) {
    case SQL_BIT:
        return FieldType::Boolean;
    case SQL_TINYINT:
        return FieldType::Byte;
    case SQL_SMALLINT:
        return FieldType::Integer;
    case SQL_INTEGER:
        return FieldType::Long;
    case SQL_REAL:
        return FieldType::Single;
    case SQL_BIGINT:
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_DECIMAL:
    case SQL_NUMERIC:
        return FieldType::Double;
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_TYPE_TIMESTAMP:
    case SQL_DATE:
    case SQL_TIMESTAMP:
        return FieldType::Date;
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR:
        return FieldType::Memo;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
        return FieldType::LongBinary;
    default:
        break;
    }
    switch (column.metaType().id()) {
    case QMetaType::Bool:
        return FieldType::Boolean;
    case QMetaType::Int:
        return FieldType::Long;
    case QMetaType::LongLong:
    case QMetaType::Double:
        return FieldType::Double;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        return FieldType::Date;
    case QMetaType::QByteArray:
        return FieldType::LongBinary;
    default:
        // Other text is decided by length: 255 gives Text, 256 gives Memo. An unknown length is
        // negative in Qt and so gives Text.
        return column.length() > 255 ? FieldType::Memo : FieldType::Text;
    }
}

} // namespace

// Rests on the driver's own words, so connect() has to pass that text into the error unchanged for
// this to work.
bool passwordWanted(const DbError& error) {
    return error.number() == ConnectionFailed &&
           error.description().contains(QStringLiteral("password"), Qt::CaseInsensitive);
}

ServerDatabase::ServerDatabase(std::shared_ptr<detail::Connection> connection)
    : connection_(std::move(connection)) {}

ServerDatabase::~ServerDatabase() = default;

std::unique_ptr<ServerDatabase> ServerDatabase::connect(const QString& attributes, const QString& password) {
    checkConnectAttributes(attributes);
    // From here on a throw destroys this Connection, whose destructor removes Qt's connection by
    // name; the name is therefore set before the connection is added.
    auto connection = std::make_shared<detail::Connection>();
    connection->name = nextConnectionName();
    connection->database = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), connection->name);
    if (!connection->database.isValid())
        throw DbError(ConnectionFailed, QStringLiteral("Qt's ODBC driver (QODBC) is not installed."));
    // A password typed into the attributes goes the same way as one asked for: to the driver only.
    QString secret = password;
    // The password argument wins, then PWD, then PASSWORD; a later key is looked up only while
    // nothing has been found.
    for (const QString& key : {QStringLiteral("PWD"), QStringLiteral("PASSWORD")})
        if (secret.isEmpty()) secret = attributeValue(attributes, key);
    connection->database.setDatabaseName(qodbcDatabaseName(withoutPassword(attributes) + SessionAttributes));
    connection->database.setPassword(guardedPassword(secret));
    const bool opened = connection->database.open();
    // Cleared whether or not the open succeeded, so that the QSqlDatabase, which lives as long as
    // the connection, does not go on holding it.
    connection->database.setPassword(QString());
    if (!opened) throw DbError(ConnectionFailed, detail::driverText(connection->database.lastError()));
    return std::unique_ptr<ServerDatabase>(new ServerDatabase(std::move(connection)));
}

QStringList ServerDatabase::tableNames() const {
    QStringList tables =
        connection_->database.tables(QSql::Tables) + connection_->database.tables(QSql::Views);
    tables.removeIf(
        [](const QString& name) { return name.startsWith(QStringLiteral("MSys"), Qt::CaseInsensitive); });
    return tables;
}

// The exact spelling goes first so that "Orders" and "orders" can both be reached on a server that
// has both. Names tableNames() leaves out are not found here either.
QString ServerDatabase::findTable(const QString& table) const {
    const QStringList tables = tableNames();
    if (tables.contains(table)) return table;
    const auto it = std::find_if(tables.begin(), tables.end(), [&](const QString& name) {
        return name.compare(table, Qt::CaseInsensitive) == 0;
    });
    return it == tables.end() ? QString() : *it;
}

QList<FieldDef> ServerDatabase::fields(const QString& table) const {
    const QString name = findTable(table);
    if (name.isEmpty())
        throw DbError(db::jet::TableNotFound, QStringLiteral("The server has no table '%1'.").arg(table));
    const QSqlRecord record = connection_->database.record(db::detail::quoteName(name));
    QList<FieldDef> fields;
    for (int column = 0; column < record.count(); ++column) {
        const QSqlField field = record.field(column);
        FieldDef def;
        def.name = field.name();
        def.type = jetType(field);
        // Only Text gets a size, and only when the driver reports one: a 40-character column gives
        // 40, a memo keeps FieldDef's default.
        if (def.type == FieldType::Text && field.length() > 0) def.size = field.length();
        def.allowZeroLength = true;
        // A driver that cannot tell reports Unknown, which counts as not required.
        def.required = field.requiredStatus() == QSqlField::Required;
        fields << def;
    }
    return fields;
}

QStringList ServerDatabase::primaryKey(const QString& table) const {
    const QSqlIndex index = connection_->database.primaryIndex(db::detail::quoteName(findTable(table)));
    QStringList key;
    for (int column = 0; column < index.count(); ++column)
        key << index.fieldName(column);
    return key;
}

std::unique_ptr<ServerRecordset> ServerDatabase::openFiltered(const QString& table, const QString& condition,
                                                              const QString& order) {
    // The resolved name goes into the key lookup and the recordset's SQL. fields() throws for a
    // missing table, so an empty name does not get as far as either.
    const QString name = findTable(table);
    QList<FieldDef> columns = fields(table);
    return ServerRecordset::open(connection_, name, std::move(columns), primaryKey(name), condition, order);
}

} // namespace tamion::odbc
