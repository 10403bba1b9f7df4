#pragma once

#include <QString>
#include <stdexcept>

namespace tamion::db {

// Jet's error numbers, so every caller maps failures the way the programs' messages are keyed.
namespace jet {
inline constexpr int ReservedError = 3000;
inline constexpr int CannotFindObject = 3011; // table or query not found
inline constexpr int NoCurrentRecord = 3021;
inline constexpr int DuplicateKey = 3022;
inline constexpr int FileNotFound = 3024;
inline constexpr int NotValidPassword = 3031;
inline constexpr int CannotOpenFile = 3051;
inline constexpr int DuplicateName = 3010; // table already exists
inline constexpr int FileExists = 3204;
inline constexpr int TableNotFound = 3078; // input table or query not found in SQL
inline constexpr int SyntaxError = 3075;   // syntax error in expression
inline constexpr int ReadOnly = 3027;
inline constexpr int NotUpdatable = 3027;
inline constexpr int UpdateWithoutEdit = 3020;
inline constexpr int NotAnIndex = 3015;
inline constexpr int OperationNotSupported = 3251;
inline constexpr int InvalidField = 3125;       // not a valid name
inline constexpr int ItemNotFound = 3265;       // item not found in this collection (table, field)
inline constexpr int NotIsam = 3274;            // external table is not in the expected format
inline constexpr int UnrecognizedFormat = 3343; // unrecognized database format
inline constexpr int DataTypeMismatch = 3464;
inline constexpr int RequiredNull = 3314;
inline constexpr int ZeroLengthNotAllowed = 3315;
inline constexpr int FieldTooSmall = 3163;
inline constexpr int CannotFindIsam = 3170;
inline constexpr int QueryTooComplex = 3360;
inline constexpr int ObjectInvalid = 3420;
inline constexpr int DiskFull = 3026;
inline constexpr int RecordDeleted = 3167;
inline constexpr int InvalidArgument = 3001;
inline constexpr int DatabaseDamaged = 3049; // cannot open database: it may be corrupt
inline constexpr int NoCurrentIndex = 3019;
inline constexpr int CommitWithoutBegin = 3034;
inline constexpr int TooFewParameters = 3061; // a name in SQL that is no field
inline constexpr int InvalidSqlStatement = 3129;
inline constexpr int CharactersAfterEnd = 3142;
inline constexpr int TooManyFields = 3190;
inline constexpr int FieldDefinedTwice = 3191;
inline constexpr int RecordLocked = 3218;
inline constexpr int FieldInIndex = 3280; // cannot delete a field that is part of an index
inline constexpr int NumericOverflow = 3349;
inline constexpr int ConversionError = 3421;
} // namespace jet

class DbError : public std::runtime_error {
public:
    DbError(int number, const QString& description)
        : std::runtime_error(description.toStdString()), number_(number), description_(description) {}
    int number() const { return number_; }
    const QString& description() const { return description_; }

private:
    int number_;
    QString description_;
};

} // namespace tamion::db
