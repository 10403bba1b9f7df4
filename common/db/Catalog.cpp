#include "db/Catalog.h"

#include "db/Values.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace tamion::db::detail {

namespace {

// Serves twice: as the property under which a table's primary index name is stored, and as the
// name given to that index when nothing was recorded.
const QString PrimaryKey = QStringLiteral("PrimaryKey");
const QString AllowZeroLength = QStringLiteral("AllowZeroLength");
// Jet's limit, which also keeps a hostile list file (an HTML table of 100,000 columns) within the engine's.
constexpr qsizetype MaxFields = 255;

bool hasProperties(Connection& connection) {
    return connection.hasTable(QString::fromLatin1(PropertiesTable));
}

// The MSysProperties rows of one table. A known table with an empty primaryKey has no primary
// index, whereas an unknown table falls back to the default name.
struct TableProperties {
    bool known = false; // the layer made this table and recorded its properties
    QString primaryKey;
    QHash<QString, bool> allowZeroLength; // by lower-case field name
};

// Returns the defaults when the properties table is absent. An empty FieldName marks a row about
// the table itself, and the PrimaryKey row is the one that sets known, even when its value is
// empty.
TableProperties readProperties(Connection& connection, const QString& table) {
    TableProperties result;
    if (!hasProperties(connection)) return result;
    auto query = connection.query(QStringLiteral("SELECT FieldName, Name, Value FROM MSysProperties "
                                                 "WHERE TableName = ?"),
                                  {table});
    while (query.next()) {
        const QString field = query.text(0), name = query.text(1), value = query.text(2);
        if (field.isEmpty() && name.compare(PrimaryKey, Qt::CaseInsensitive) == 0) {
            result.known = true;
            result.primaryKey = value;
        } else if (name.compare(AllowZeroLength, Qt::CaseInsensitive) == 0) {
            // Keys are lower-cased here and again at the lookup in readTableDef, so the two must
            // stay in step.
            result.allowZeroLength.insert(field.toLower(), value == u"1");
        }
    }
    return result;
}

// Writes a stored value as SQL text, because a DEFAULT clause cannot take a bound parameter.
// Quotes are doubled, so O'Neil becomes 'O''Neil'.
QString literal(const QVariant& stored) {
    switch (stored.typeId()) {
    case QMetaType::LongLong:
        return QString::number(stored.toLongLong());
    case QMetaType::Double:
        // Seventeen significant digits are enough for a double to read back as exactly the same
        // value.
        return QString::number(stored.toDouble(), 'g', 17);
    case QMetaType::QByteArray:
        return QStringLiteral("X'%1'").arg(QString::fromLatin1(stored.toByteArray().toHex()));
    default: {
        QString text = stored.toString();
        return u'\'' + text.replace(u'\'', QStringLiteral("''")) + u'\'';
    }
    }
}

// The way back from literal(): takes the default's SQL text as SQLite reports it and converts it
// to the field's type. An empty text or NULL yields an invalid QVariant, which means no default.
QVariant defaultFromLiteral(FieldType type, QString text) {
    text = text.trimmed();
    if (text.isEmpty() || text.compare(u"NULL", Qt::CaseInsensitive) == 0) return {};
    QVariant stored;
    // The size test keeps a lone quote, which both starts and ends with the same character, from
    // being taken as an empty string.
    if (text.startsWith(u'\'') && text.endsWith(u'\'') && text.size() >= 2) {
        stored = text.mid(1, text.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    } else if (text.startsWith(u"X'", Qt::CaseInsensitive) && text.endsWith(u'\'')) {
        // Drops the leading X' and the closing quote: X'0AFF' has 7 characters, so 4 are taken
        // from position 2, giving 0AFF.
        stored = QByteArray::fromHex(text.mid(2, text.size() - 3).toLatin1());
    } else {
        bool ok = false;
        const double number = text.toDouble(&ok);
        // An unquoted word that is not a number, such as CURRENT_TIMESTAMP, goes on as plain text.
        stored = ok ? QVariant(number) : QVariant(text);
    }
    return fromStorage(type, stored);
}

// Builds one column's SQL for CREATE TABLE or ADD COLUMN. With rowidKey the declared type gives
// way to the exact INTEGER PRIMARY KEY form, since SQLite makes a column the rowid under no other
// type name.
QString columnDefinition(const FieldDef& field, bool rowidKey) {
    const QString name = quoteName(field.name);
    QString sql =
        name + u' ' + (rowidKey ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT") : declaredType(field));
    if (field.required) sql += QStringLiteral(" NOT NULL");
    if (field.defaultValue.isValid() && !field.defaultValue.isNull()) {
        // The default is converted as if empty strings were allowed; the field's own setting is
        // still enforced by the zerolength check further down.
        FieldDef lenient = field;
        lenient.allowZeroLength = true;
        sql += QStringLiteral(" DEFAULT ") + literal(toStorage(lenient, field.defaultValue));
    }
    const bool text = field.type == FieldType::Text || field.type == FieldType::Memo;
    // Comparisons and indexes on the column then ignore ASCII case, so a unique index treats abc
    // and ABC as duplicates.
    if (text) sql += QStringLiteral(" COLLATE NOCASE");
    // Named checks, so the engine itself refuses what Jet refuses, whoever writes.
    if (field.type == FieldType::Text)
        sql += QStringLiteral(" CONSTRAINT %1 CHECK (length(%2) <= %3)")
                   .arg(quoteName(field.name + QStringLiteral(":size")), name)
                   .arg(textSize(field));
    // NULL still passes both checks, because SQLite rejects a row only when the condition is
    // false, and a comparison with NULL is not. Whether NULL is allowed is left to NOT NULL.
    if (text && !field.allowZeroLength)
        sql += QStringLiteral(" CONSTRAINT %1 CHECK (%2 <> '')")
                   .arg(quoteName(field.name + QStringLiteral(":zerolength")), name);
    return sql;
}

// The column that is the rowid itself (declared INTEGER PRIMARY KEY), empty when none.
QString rowidAlias(Connection& connection, const QString& table) {
    // In table_info, column 1 is the name, 2 the declared type and 5 the position within the
    // primary key, 0 for a column outside it.
    auto query = connection.query(QStringLiteral("PRAGMA table_info(%1)").arg(quoteName(table)));
    QString column;
    int keys = 0;
    while (query.next()) {
        if (query.int64(5) == 0) continue;
        ++keys;
        if (query.text(2).trimmed().compare(u"INTEGER", Qt::CaseInsensitive) == 0) column = query.text(1);
    }
    // A key over several columns never aliases the rowid, even with an INTEGER among them: PRIMARY
    // KEY (a, b) counts 2 and gives an empty name.
    return keys == 1 ? column : QString();
}

// The one test for a counter that becomes the rowid. createTable, addField and deleteField share
// it, so a column gets the same declaration when its table is created and when it is rebuilt.
bool isRowidKey(const FieldDef& field) {
    return field.autoIncrement && field.type == FieldType::Long;
}

// Checks a whole field list before any SQL runs. Names are compared case-folded, as Name and NAME
// would be the same column to SQLite, and one counter at most is accepted because a table has a
// single rowid.
void checkFields(const QList<FieldDef>& fields) {
    if (fields.size() > MaxFields)
        throw DbError(jet::TooManyFields, QStringLiteral("Too many fields defined (%1; a table holds %2).")
                                              .arg(fields.size())
                                              .arg(MaxFields));
    QSet<QString> seen;
    for (const FieldDef& field : fields) {
        validateName(field.name);
        const QString folded = field.name.toCaseFolded();
        if (seen.contains(folded))
            throw DbError(jet::FieldDefinedTwice,
                          QStringLiteral("Can't define field '%1' more than once.").arg(field.name));
        seen.insert(folded);
    }
    if (std::count_if(fields.begin(), fields.end(), isRowidKey) > 1)
        throw DbError(jet::InvalidArgument,
                      QStringLiteral("A table can have only one auto-increment field."));
}

// Fields of other types get no row, and readTableDef then reports zero length as allowed for them.
void recordFieldProperties(Connection& connection, const QString& table, const FieldDef& field) {
    if (field.type == FieldType::Text || field.type == FieldType::Memo)
        setProperty(connection, table, field.name, AllowZeroLength,
                    field.allowZeroLength ? QStringLiteral("1") : QStringLiteral("0"));
}

// Picks the name an index gets in the file. The first PrimaryKey in a file keeps its name; a
// second one, on Orders, becomes Orders.PrimaryKey. Tables are searched too, since SQLite does not
// let an index share a table's name.
QString sqlIndexName(Connection& connection, const QString& table, const QString& index) {
    auto query = connection.query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = ? COLLATE NOCASE"),
                                  {index});
    return query.next() ? table + u'.' + index : index; // Jet's index names are per table, SQLite's per file
}

// Undoes sqlIndexName: Orders.PrimaryKey on table Orders reads as PrimaryKey again. validateName
// refuses periods, so an index name accepted by createIndex cannot itself look prefixed.
QString jetIndexName(const QString& table, const QString& sqlName) {
    const QString prefix = table + u'.';
    return sqlName.startsWith(prefix, Qt::CaseInsensitive) ? sqlName.mid(prefix.size()) : sqlName;
}

} // namespace

bool isSystemTable(const QString& name) {
    return name.startsWith(u"MSys", Qt::CaseInsensitive) || name.startsWith(u"sqlite_", Qt::CaseInsensitive);
}

// Refuses an empty name, more than 64 UTF-16 units, a leading space, control characters and Jet's
// separators. The ban on periods also keeps the names built here, table.index and table.rebuild,
// apart from names a caller can choose.
void validateName(const QString& name) {
    static const QRegularExpression forbidden(QStringLiteral("[.!`\\[\\]\\x00-\\x1f]"));
    if (name.isEmpty() || name.size() > 64 || name.startsWith(u' ') || name.contains(forbidden))
        throw DbError(jet::InvalidField, QStringLiteral("'%1' is not a valid name.").arg(name));
}

// Each name returned here must be one that typeFromDeclared maps back to the same type, or a field
// would change its type on the next read.
QString declaredType(const FieldDef& field) {
    switch (field.type) {
    case FieldType::Boolean:
        return QStringLiteral("BIT");
    case FieldType::Byte:
        return QStringLiteral("BYTE");
    case FieldType::Integer:
        return QStringLiteral("SHORT");
    case FieldType::Long:
        return field.autoIncrement ? QStringLiteral("COUNTER") : QStringLiteral("LONG");
    case FieldType::Currency:
        return QStringLiteral("CURRENCY");
    case FieldType::Single:
        return QStringLiteral("SINGLE");
    case FieldType::Double:
        return QStringLiteral("DOUBLE");
    case FieldType::Date:
        return QStringLiteral("DATETIME");
    case FieldType::Text:
        return QStringLiteral("TEXT(%1)").arg(textSize(field));
    case FieldType::LongBinary:
        return QStringLiteral("LONGBINARY");
    case FieldType::Memo:
        // Jet's other name for memo; "MEMO" would give the column numeric affinity and turn "0123" into 123.
        return QStringLiteral("LONGTEXT");
    }
    return QStringLiteral("TEXT(255)");
}

// Maps a declared column type, from this layer or any other SQLite file, to a field type. Exact
// names come first, then parts of names in an order close to SQLite's own affinity rules.
FieldType typeFromDeclared(const QString& declared, int* size) {
    // Splits the name from the first number in parentheses: VARCHAR(50) gives VARCHAR and 50,
    // DECIMAL(10,2) gives DECIMAL and 10.
    static const QRegularExpression shape(
        QStringLiteral("^\\s*([A-Za-z_ ]*[A-Za-z_])?\\s*(?:\\(\\s*(\\d+)[^)]*\\))?"));
    const auto match = shape.match(declared);
    const QString name = match.captured(1).simplified().toUpper();
    const int length = match.captured(2).toInt();
    if (size) *size = 0;
    static const QHash<QString, FieldType> names = {
        {"BIT", FieldType::Boolean},
        {"BOOLEAN", FieldType::Boolean},
        {"YESNO", FieldType::Boolean},
        {"LOGICAL", FieldType::Boolean},
        {"BYTE", FieldType::Byte},
        {"TINYINT", FieldType::Byte},
        {"SHORT", FieldType::Integer},
        {"SMALLINT", FieldType::Integer},
        {"INTEGER2", FieldType::Integer},
        {"LONG", FieldType::Long},
        {"INT", FieldType::Long},
        {"INTEGER", FieldType::Long},
        {"INTEGER4", FieldType::Long},
        {"COUNTER", FieldType::Long},
        {"AUTOINCREMENT", FieldType::Long},
        {"CURRENCY", FieldType::Currency},
        {"MONEY", FieldType::Currency},
        {"SINGLE", FieldType::Single},
        {"FLOAT4", FieldType::Single},
        {"IEEESINGLE", FieldType::Single},
        {"DOUBLE", FieldType::Double},
        {"FLOAT", FieldType::Double},
        {"FLOAT8", FieldType::Double},
        {"REAL", FieldType::Double},
        {"NUMBER", FieldType::Double},
        {"NUMERIC", FieldType::Double},
        {"DECIMAL", FieldType::Double},
        {"DOUBLE PRECISION", FieldType::Double},
        {"DATETIME", FieldType::Date},
        {"DATE", FieldType::Date},
        {"TIME", FieldType::Date},
        {"TIMESTAMP", FieldType::Date},
        {"TEXT", FieldType::Text},
        {"CHAR", FieldType::Text},
        {"VARCHAR", FieldType::Text},
        {"CHARACTER", FieldType::Text},
        {"STRING", FieldType::Text},
        {"NVARCHAR", FieldType::Text},
        {"NCHAR", FieldType::Text},
        {"ALPHANUMERIC", FieldType::Text},
        {"MEMO", FieldType::Memo},
        {"LONGTEXT", FieldType::Memo},
        {"LONGCHAR", FieldType::Memo},
        {"NOTE", FieldType::Memo},
        {"CLOB", FieldType::Memo},
        {"LONGBINARY", FieldType::LongBinary},
        {"OLEOBJECT", FieldType::LongBinary},
        {"GENERAL", FieldType::LongBinary},
        {"BLOB", FieldType::LongBinary},
        {"BINARY", FieldType::LongBinary},
        {"VARBINARY", FieldType::LongBinary},
        {"IMAGE", FieldType::LongBinary},
    };
    FieldType type;
    if (auto it = names.find(name); it != names.end()) {
        type = it.value();
    } else if (name.isEmpty()) {
        type = FieldType::Memo; // SQLite's untyped column holds anything
    } else if (name.contains(u"INT")) {
        // The order of these tests decides mixed names. BIGINT is not in the table above and lands
        // here as Long; MEDIUMTEXT falls through to Text.
        type = FieldType::Long;
    } else if (name.contains(u"CHAR") || name.contains(u"TEXT")) {
        type = FieldType::Text;
    } else if (name.contains(u"CLOB")) {
        type = FieldType::Memo;
    } else if (name.contains(u"BLOB")) {
        type = FieldType::LongBinary;
    } else {
        type = FieldType::Double;
    }
    // The declared length counts for Text alone: TEXT(40) gives 40 and a bare VARCHAR gives 255,
    // while other types take their fixed size.
    if (size) *size = type == FieldType::Text ? (length > 0 ? length : 255) : fixedSize(type);
    return type;
}

// Builds the definition from scratch. The name must be spelled as SQLite stores it, because the
// sqlite_master queries compare case exactly.
TableDef readTableDef(Connection& connection, const QString& name) {
    TableDef table;
    table.name = name;
    QString createSql;
    {
        auto query = connection.query(
            QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"), {name});
        if (query.next()) createSql = query.text(0);
    }
    // table_info does not report AUTOINCREMENT, so it is looked for in the CREATE text. SQLite
    // accepts it on an INTEGER PRIMARY KEY alone, so further down it is credited to the rowid
    // column.
    const bool autoIncrementTable = createSql.contains(u"AUTOINCREMENT", Qt::CaseInsensitive);
    const TableProperties properties = readProperties(connection, name);
    const QString rowidColumn = rowidAlias(connection, name);
    {
        auto query = connection.query(QStringLiteral("PRAGMA table_info(%1)").arg(quoteName(name)));
        while (query.next()) {
            FieldDef field;
            field.name = query.text(1);
            const QString declared = query.text(2);
            field.type = typeFromDeclared(declared, &field.size);
            const QString upper = declared.trimmed().toUpper();
            field.autoIncrement = upper == u"COUNTER" || upper == u"AUTOINCREMENT";
            field.required = query.int64(3) != 0;
            if (!query.isNull(4)) field.defaultValue = defaultFromLiteral(field.type, query.text(4));
            // Without a recorded setting empty strings are allowed, as SQLite itself would allow
            // them.
            field.allowZeroLength = properties.allowZeroLength.value(field.name.toLower(), true);
            table.fields << field;
        }
    }
    if (!rowidColumn.isEmpty()) {
        // The cast is legal because the table being filled is a local, non-const object.
        if (FieldDef* field = const_cast<FieldDef*>(table.field(rowidColumn)); field && autoIncrementTable)
            field->autoIncrement = true;
    }
    // For a known table this may be empty, which means that no primary index was defined.
    const QString primaryName = properties.known ? properties.primaryKey : PrimaryKey;
    {
        auto query =
            connection.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND "
                                            "tbl_name = ? ORDER BY rowid"),
                             {name});
        QStringList sqlNames;
        while (query.next())
            sqlNames << query.text(0);
        // index_list supplies the unique flag and the origin, while the sqlite_master query
        // supplies the order of creation. The origin is pk for an index SQLite made from a PRIMARY
        // KEY clause and c for one made by CREATE INDEX.
        QHash<QString, std::pair<bool, QString>> flags; // unique, origin
        {
            auto list = connection.query(QStringLiteral("PRAGMA index_list(%1)").arg(quoteName(name)));
            while (list.next())
                flags.insert(list.text(1), {list.int64(2) != 0, list.text(3)});
        }
        for (const QString& sqlName : sqlNames) {
            IndexDef index;
            const auto [unique, origin] = flags.value(sqlName);
            index.unique = unique;
            index.name = origin == u"pk" ? primaryName : jetIndexName(name, sqlName);
            // An index from createIndex has origin c, so it counts as primary when its Jet name,
            // with any table prefix removed, equals the recorded one.
            index.primary = origin == u"pk" || (properties.known && index.name == properties.primaryKey &&
                                                !properties.primaryKey.isEmpty());
            auto info = connection.query(QStringLiteral("PRAGMA index_info(%1)").arg(quoteName(sqlName)));
            while (info.next())
                index.fields << info.text(2);
            table.indexes << index;
        }
    }
    const bool primaryListed = std::any_of(table.indexes.begin(), table.indexes.end(),
                                           [](const IndexDef& index) { return index.primary; });
    // A rowid key appears in no index list, so its entry is made up here. A known table with a
    // counter but no primary index has an empty name and gets no entry, although SQLite calls the
    // column a primary key.
    if (!rowidColumn.isEmpty() && !primaryListed && !primaryName.isEmpty())
        table.indexes.prepend(IndexDef{primaryName, {rowidColumn}, true, true});
    // Puts the primary index first and leaves the others in their order of creation.
    std::stable_partition(table.indexes.begin(), table.indexes.end(),
                          [](const IndexDef& index) { return index.primary; });
    return table;
}

// Empty TableName and FieldName together mark a property of the whole database. The NOCASE key
// makes setProperty replace a row whose names differ only in case.
void createPropertiesTable(Connection& connection) {
    connection.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS MSysProperties (TableName TEXT NOT NULL "
                                   "COLLATE NOCASE, FieldName TEXT NOT NULL "
                                   "COLLATE NOCASE, Name TEXT NOT NULL COLLATE NOCASE, Value TEXT, PRIMARY "
                                   "KEY (TableName, FieldName, Name))"));
}

// A missing table and a missing row both give a null string, so a caller cannot tell the two
// apart.
QString databaseProperty(Connection& connection, const QString& name) {
    if (!hasProperties(connection)) return {};
    auto query = connection.query(
        QStringLiteral(
            "SELECT Value FROM MSysProperties WHERE TableName = '' AND FieldName = '' AND Name = ?"),
        {name});
    return query.next() ? query.text(0) : QString();
}

// Creates the properties table on first use, then inserts the row or replaces the one with the
// same key.
void setProperty(Connection& connection, const QString& table, const QString& field, const QString& name,
                 const QString& value) {
    createPropertiesTable(connection);
    connection.exec(
        QStringLiteral("INSERT OR REPLACE INTO MSysProperties (TableName, FieldName, Name, Value) "
                       "VALUES (?, ?, ?, ?)"),
        {table, field, name, value});
}

// All checks come before the Savepoint, so a refused definition leaves the file untouched. The
// Savepoints that createIndex opens nest inside this one.
void createTable(Connection& connection, const TableDef& table) {
    connection.requireWritable();
    validateName(table.name);
    if (connection.hasTable(table.name))
        throw DbError(jet::DuplicateName, QStringLiteral("Table '%1' already exists.").arg(table.name));
    if (table.fields.isEmpty())
        throw DbError(3264, QStringLiteral("No field defined--cannot append TableDef '%1'.").arg(table.name));
    checkFields(table.fields);
    QStringList columns;
    for (const FieldDef& field : table.fields)
        columns << columnDefinition(field, isRowidKey(field));
    Savepoint savepoint(connection);
    connection.exec(QStringLiteral("CREATE TABLE %1 (%2)")
                        .arg(quoteName(table.name), columns.join(QStringLiteral(", "))));
    // Must precede the indexes. The empty name marks the table as known without a primary index;
    // otherwise readTableDef would report a counter as the primary key already, and createIndex
    // would throw on the one the definition asks for.
    setProperty(connection, table.name, {}, PrimaryKey, {});
    for (const FieldDef& field : table.fields)
        recordFieldProperties(connection, table.name, field);
    connection.schemaChanged();
    for (const IndexDef& index : table.indexes)
        createIndex(connection, table.name, index);
    savepoint.release();
    connection.schemaChanged();
}

// The stored spelling is looked up first, and an empty result means there is no such table. SQLite
// drops the table's indexes along with it.
void dropTable(Connection& connection, const QString& table) {
    connection.requireWritable();
    const QString name = connection.canonicalTableName(table);
    if (name.isEmpty())
        throw DbError(jet::ItemNotFound,
                      QStringLiteral("Item '%1' not found in this collection.").arg(table));
    Savepoint savepoint(connection);
    connection.exec(QStringLiteral("DROP TABLE %1").arg(quoteName(name)));
    // Rows left behind would make a later table of the same name look known, with the old primary
    // index name.
    if (hasProperties(connection))
        connection.exec(QStringLiteral("DELETE FROM MSysProperties WHERE TableName = ?"), {name});
    savepoint.release();
    connection.schemaChanged();
}

void addField(Connection& connection, const QString& table, const FieldDef& field) {
    connection.requireWritable();
    const TableDef def = connection.tableDef(table);
    validateName(field.name);
    if (def.field(field.name))
        throw DbError(jet::FieldDefinedTwice,
                      QStringLiteral("Field '%1' already exists in table '%2'.").arg(field.name, def.name));
    if (def.fields.size() >= MaxFields)
        throw DbError(
            jet::TooManyFields,
            QStringLiteral("Too many fields defined (table '%1' holds %2).").arg(def.name).arg(MaxFields));
    // SQLite cannot add a PRIMARY KEY column to an existing table, and a counter is declared as
    // one.
    if (isRowidKey(field))
        throw DbError(jet::OperationNotSupported,
                      QStringLiteral("An auto-increment field can only be defined with its table."));
    Savepoint savepoint(connection);
    // A required field needs a default here, as SQLite refuses to add a NOT NULL column whose
    // default is NULL.
    connection.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                        .arg(quoteName(def.name), columnDefinition(field, false)));
    recordFieldProperties(connection, def.name, field);
    savepoint.release();
    connection.schemaChanged();
}

void deleteField(Connection& connection, const QString& table, const QString& fieldName) {
    connection.requireWritable();
    TableDef def = connection.tableDef(table);
    const FieldDef* doomed = def.field(fieldName);
    if (!doomed)
        throw DbError(jet::ItemNotFound,
                      QStringLiteral("Item '%1' not found in this collection.").arg(fieldName));
    // Takes the stored spelling, which the SQL and property rows below use instead of the
    // caller's.
    const QString name = doomed->name;
    for (const IndexDef& index : def.indexes)
        if (index.fields.contains(name, Qt::CaseInsensitive))
            throw DbError(
                jet::FieldInIndex,
                QStringLiteral("Can't delete field '%1': it is part of index '%2'.").arg(name, index.name));
    if (def.fields.size() == 1)
        throw DbError(jet::OperationNotSupported, QStringLiteral("A table must keep at least one field."));
    // This SQLite has no DROP COLUMN: rebuild the table without the field, keeping rows, rowids and counter.
    QList<FieldDef> kept;
    std::copy_if(def.fields.begin(), def.fields.end(), std::back_inserter(kept),
                 [&](const FieldDef& field) { return field.name.compare(name, Qt::CaseInsensitive) != 0; });
    QStringList columns, names;
    for (const FieldDef& field : kept) {
        columns << columnDefinition(field, isRowidKey(field));
        names << quoteName(field.name);
    }
    // The counter's high mark can lie above the highest remaining row. With rows 1 to 5 and 5
    // deleted it is 5, but copying the rows brings the new table only to 4; writing 5 back keeps
    // that number from being given out again.
    QVariant sequence;
    if (connection.hasTable(QStringLiteral("sqlite_sequence"))) {
        auto query =
            connection.query(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {def.name});
        if (query.next()) sequence = query.int64(0);
    }
    const QString temporary = def.name + QStringLiteral(".rebuild");
    Savepoint savepoint(connection);
    // The old table moves aside so that the new one can take its name. Its indexes move with it
    // and go when it is dropped, which frees their names before they are made again.
    connection.exec(
        QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoteName(def.name), quoteName(temporary)));
    connection.exec(
        QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteName(def.name), columns.join(QStringLiteral(", "))));
    // Copying the rowid explicitly keeps each row's number even when no remaining column is an
    // alias for it.
    connection.exec(QStringLiteral("INSERT INTO %1 (rowid, %2) SELECT rowid, %2 FROM %3")
                        .arg(quoteName(def.name), names.join(QStringLiteral(", ")), quoteName(temporary)));
    connection.exec(QStringLiteral("DROP TABLE %1").arg(quoteName(temporary)));
    if (sequence.isValid())
        connection.exec(QStringLiteral("UPDATE sqlite_sequence SET seq = ? WHERE name = ?"),
                        {sequence, def.name});
    connection.schemaChanged();
    for (const IndexDef& index : def.indexes) {
        // The rebuilt counter column already carries this key, and createIndex would find it in
        // the definition and throw. An INTEGER PRIMARY KEY without AUTOINCREMENT is not a counter:
        // it is rebuilt as LONG, so its key does need a real index.
        const bool rowidPrimary =
            index.primary && index.fields.size() == 1 &&
            std::any_of(kept.begin(), kept.end(), [&](const FieldDef& field) {
                return isRowidKey(field) &&
                       field.name.compare(index.fields.first(), Qt::CaseInsensitive) == 0;
            });
        if (!rowidPrimary) createIndex(connection, def.name, index);
    }
    if (hasProperties(connection))
        connection.exec(QStringLiteral("DELETE FROM MSysProperties WHERE TableName = ? AND FieldName = ?"),
                        {def.name, name});
    savepoint.release();
    connection.schemaChanged();
}

// Adds an index to an existing table; createTable and deleteField use it too. The definition it
// reads must already be current, since duplicate names, a second primary key and unknown fields
// are all detected from it.
void createIndex(Connection& connection, const QString& table, const IndexDef& index) {
    connection.requireWritable();
    const TableDef def = connection.tableDef(table);
    validateName(index.name);
    if (index.fields.isEmpty())
        throw DbError(3264, QStringLiteral("No field defined--cannot append Index '%1'.").arg(index.name));
    for (const IndexDef& existing : def.indexes) {
        if (existing.name.compare(index.name, Qt::CaseInsensitive) == 0)
            throw DbError(3284, QStringLiteral("Index '%1' already exists.").arg(index.name));
        if (index.primary && existing.primary)
            throw DbError(3283, QStringLiteral("Primary key already exists."));
    }
    QStringList columns;
    for (const QString& fieldName : index.fields) {
        const FieldDef* field = def.field(fieldName);
        if (!field)
            throw DbError(jet::ItemNotFound,
                          QStringLiteral("Item '%1' not found in this collection.").arg(fieldName));
        // Uses the stored spelling of the field, whatever case the caller wrote.
        columns << quoteName(field->name);
    }
    Savepoint savepoint(connection);
    // Stays null for an index over several fields, which therefore can never count as the rowid.
    const FieldDef* only = index.fields.size() == 1 ? def.field(index.fields.first()) : nullptr;
    // A primary key on the counter is the rowid itself: SQLite keeps that order without an index.
    const bool onRowid =
        only && only->name.compare(rowidAlias(connection, def.name), Qt::CaseInsensitive) == 0;
    // A primary key on the rowid runs no SQL and leaves only its recorded name. Other indexes on
    // that column are created as usual, and a primary one is made UNIQUE even when its unique flag
    // is off.
    if (!(index.primary && onRowid)) {
        connection.exec(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                            .arg(index.unique || index.primary ? QStringLiteral("UNIQUE ") : QString(),
                                 quoteName(sqlIndexName(connection, def.name, index.name)),
                                 quoteName(def.name), columns.join(QStringLiteral(", "))));
    }
    // Replaces the empty name written by createTable; readTableDef recognises the primary index by
    // it from then on.
    if (index.primary) setProperty(connection, def.name, {}, PrimaryKey, index.name);
    savepoint.release();
    connection.schemaChanged();
}

} // namespace tamion::db::detail
