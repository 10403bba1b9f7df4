#pragma once

// Small helpers every reader shares: the errors it throws, the names it gives, the decoding of its text.

#include "db/DbError.h"

#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <optional>

namespace tamion::sources {

// 3024 when the file is missing, 3051 when it cannot be opened for reading.
void requireReadableFile(const QString& path);
// The error for a file that is not of the expected format (damaged, truncated, encrypted, another format).
db::DbError notInExpectedFormat(const QString& path, const QString& detail);
// The error for a table name the source does not hold.
db::DbError tableNotFound(const QString& table);

// Without TZ, glibc looks at /etc/localtime again (a stat) on every local-time conversion, which is most of
// the cost of reading dates. Naming the same zone file in TZ keeps the zone and makes that look-up once.
void keepTimeZoneLoaded();

// The text of a whole text file: UTF-16 when it starts with a UTF-16 byte order mark (Windows' "Unicode"
// text), else Korean text (UTF-8 with or without its mark, else code page 949).
QString decodeFileText(const QByteArray& bytes);

// The table name of a one-file-per-table source: the file name with its extension.
QString fileTableName(const QString& path);

// A name as the engine accepts it: characters Jet refuses in names are replaced as Jet replaced them ('.' by
// '#', '!' and '`' by '_', '[' by '(' and ']' by ')'), blanks at the ends trimmed, at most 64 characters.
QString engineName(const QString& raw);
// Field names as the engine accepts them, in column order (engineName); an empty name becomes "F" + its
// 1-based column number (the names Jet gives headerless columns) and a name met again (case-insensitively)
// gets "_2", "_3" ... appended.
QStringList engineFieldNames(const QStringList& raw);

// Decodes the byte strings of one file: with a code page the file declares, else as Korean text
// (UTF-8 when valid, else code page 949).
class TextDecoder {
public:
    TextDecoder() = default;
    // `codec` is a codec name Qt knows ("windows-949", "UTF-8"); an unknown name falls back to Korean text.
    explicit TextDecoder(const QString& codec);
    QString operator()(const QByteArray& bytes) const;
    QString operator()(const char* bytes, qsizetype size) const { return (*this)(QByteArray(bytes, size)); }
    bool declared() const { return codec_.has_value(); }

private:
    std::optional<QString> codec_;
};

// The codec of a Windows or DOS code page number (949 -> "windows-949", 65001 -> "UTF-8", 437 -> "IBM437");
// empty when there is none.
QString codecForCodePage(int codePage);

} // namespace tamion::sources
