#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace tamion::db {

// Jet's field type numbers (DAO's dbBoolean ... dbMemo). Columns are declared with Jet's type names: BIT,
// BYTE, SHORT, LONG (the counter: INTEGER PRIMARY KEY AUTOINCREMENT), CURRENCY, SINGLE, DOUBLE, DATETIME,
// TEXT(n), LONGBINARY, and LONGTEXT for memo (Jet's other name for it; "MEMO" would give SQLite numeric
// affinity and turn the text "0123" into 123). MEMO, COUNTER and SQLite's own names read back as well.
enum class FieldType : int {
    Boolean = 1,
    Byte = 2,
    Integer = 3, // 16-bit
    Long = 4,
    Currency = 5,
    Single = 6,
    Double = 7,
    Date = 8,
    Text = 10,
    LongBinary = 11,
    Memo = 12,
};

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0; // text length (0 = the default of 255); read back, other types report their byte size as Jet does
    bool autoIncrement = false; // long only
    bool allowZeroLength = false; // text and memo
    bool required = false;
    QVariant defaultValue; // null QVariant = none
};

// The bytes a value of a fixed-size type takes (yes/no 1, integer 2, long 4, ...); 0 for text, memo, binary.
inline int fixedSize(FieldType type) {
    switch (type) {
    case FieldType::Boolean:
    case FieldType::Byte:
        return 1;
    case FieldType::Integer:
        return 2;
    case FieldType::Long:
    case FieldType::Single:
        return 4;
    case FieldType::Currency:
    case FieldType::Double:
    case FieldType::Date:
        return 8;
    case FieldType::Text:
    case FieldType::LongBinary:
    case FieldType::Memo:
        break;
    }
    return 0;
}

// The length a text field holds: its size, or Jet's default of 255.
inline int textSize(const FieldDef& field) { return field.size > 0 ? field.size : 255; }

struct IndexDef {
    QString name;
    QStringList fields;
    bool primary = false;
    bool unique = false;
};

struct TableDef {
    QString name;
    QList<FieldDef> fields;
    QList<IndexDef> indexes;

    const FieldDef* field(const QString& name) const; // case-insensitive; nullptr when absent
};

} // namespace tamion::db
