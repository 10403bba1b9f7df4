/*
 * Describes the design file's two tables as data, which the file writer passes to the database
 * when it creates a new file. The column helper turns a name, a type and an optional size into a
 * field, and each function lists its fields in table order. An existing file keeps the columns it
 * was created with, so a change here reaches new files only.
 */
#include "document/DesignSchema.h"

namespace drenvik {

using tamion::db::FieldDef;
using tamion::db::FieldType;
using tamion::db::TableDef;

namespace {

FieldDef column(const QString& name, FieldType type, int size = 0) {
    FieldDef field;
    field.name = name;
    field.type = type;
    field.size = size;
    // Text and memo columns must accept empty text because the design writer stores a missing
    // string as "" and not as Null. For the other types the flag stays false.
    field.allowZeroLength = type == FieldType::Text || type == FieldType::Memo;
    return field;
}

// The two text columns made without an explicit length hold a whole path of this system (PATH_MAX).
constexpr int UnsizedTextLength = 4096;

} // namespace

// The DataFilter column takes its size from DataFilterLength, the same constant the reader checks
// against. Changing it moves both limits together, but files made with a longer limit would then
// be refused on reading.
TableDef labelSettingTableDef() {
    TableDef table;
    table.name = LabelSettingTable;
    table.fields = {
        column(QStringLiteral("이름"), FieldType::Text, 50),
        column(QStringLiteral("방향"), FieldType::Boolean),
        column(QStringLiteral("형식"), FieldType::Integer),
        column(QStringLiteral("PageWidth"), FieldType::Single),
        column(QStringLiteral("PageHeight"), FieldType::Single),
        column(QStringLiteral("LeftMargin"), FieldType::Single),
        column(QStringLiteral("TopMargin"), FieldType::Single),
        column(QStringLiteral("Cols"), FieldType::Integer),
        column(QStringLiteral("Rows"), FieldType::Integer),
        column(QStringLiteral("Width"), FieldType::Single),
        column(QStringLiteral("Height"), FieldType::Single),
        column(QStringLiteral("HPitch"), FieldType::Single),
        column(QStringLiteral("VPitch"), FieldType::Single),
        column(QStringLiteral("Shape"), FieldType::Integer),
        column(QStringLiteral("EWidth"), FieldType::Single),
        column(QStringLiteral("EHeight"), FieldType::Single),
        column(QStringLiteral("DataUsed"), FieldType::Boolean),
        column(QStringLiteral("DataDBPath"), FieldType::Text, UnsizedTextLength),
        column(QStringLiteral("DataTblName"), FieldType::Text, 255),
        column(QStringLiteral("BGPic"), FieldType::LongBinary, 255),
        column(QStringLiteral("DBConnectStr"), FieldType::Text, UnsizedTextLength),
        column(QStringLiteral("DataFilter"), FieldType::Text, DataFilterLength),
        column(QStringLiteral("DBType"), FieldType::Integer, 255),
    };
    return table;
}

// Top stands before Left and ColorB before ColorF, unlike in the writer, which makes no difference
// as values are set by name. Both colours are Long because an Integer column could not hold their
// 32 bits.
TableDef labelDesignTableDef() {
    TableDef table;
    table.name = LabelDesignTable;
    table.fields = {
        column(QStringLiteral("Type"), FieldType::Integer),
        column(QStringLiteral("Top"), FieldType::Single),
        column(QStringLiteral("Left"), FieldType::Single),
        column(QStringLiteral("Width"), FieldType::Single),
        column(QStringLiteral("Height"), FieldType::Single),
        column(QStringLiteral("ColorB"), FieldType::Long),
        column(QStringLiteral("ColorF"), FieldType::Long),
        column(QStringLiteral("Cont"), FieldType::Memo),
        column(QStringLiteral("Pic"), FieldType::LongBinary),
        column(QStringLiteral("Tag"), FieldType::Integer),
        column(QStringLiteral("Tag2"), FieldType::Single),
        column(QStringLiteral("Tag3"), FieldType::Single),
        column(QStringLiteral("Tag4"), FieldType::Single),      // never written or read
        column(QStringLiteral("Selected"), FieldType::Boolean), // never written or read
    };
    return table;
}

} // namespace drenvik
