#pragma once

// Readers of foreign list formats. Each reader opens one file and streams the rows of its tables with Jet
// field types; the snapshot loader (Snapshot.h) turns them into read-only tables of the engine, so one SQL
// engine filters and sorts every kind of list.

#include "db/DbError.h"
#include "db/Schema.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

namespace tamion::sources {

// A read was stopped through the progress callback (Jet's "operation cancelled by user").
inline constexpr int Cancelled = 3059;

// One record: a value per field in field order; a null QVariant is an empty cell.
// Text and memo fields carry QString, long (and integer, byte) int, double (and single, currency) double,
// date QDateTime, yes/no bool, long binary QByteArray.
using Row = QVariantList;
// Receives the rows of a table in file order; returning false stops the read.
using RowSink = std::function<bool(const Row&)>;

class Source {
public:
    virtual ~Source() = default;
    // The tables of the file in file order. One-file-per-table formats have one table named as the file
    // (with its extension, "addr.dbf"); workbooks name each sheet "Sheet1$"; system tables are never listed.
    virtual QStringList tableNames() const = 0;
    // Fields in column order with their Jet types. Throws DbError 3078 for a name not in tableNames().
    virtual QList<db::FieldDef> fields(const QString& table) const = 0;
    // The number of records for progress, when known without reading them all (deleted dBASE records
    // included), else -1.
    virtual qint64 rowCount(const QString& table) const = 0;
    // Streams every record of the table. Throws DbError 3274 when the data turns out damaged.
    virtual void readRows(const QString& table, const RowSink& sink) const = 0;
};

// The file formats behind the link's source kinds.
enum class Format {
    Avery,    // Avery LabelPro .avd: a dBASE IV table whose PRCNT field is the selection (yes/no)
    Jet,      // real Access/Jet files (.mdb Jet 3/4, .accdb) through mdbtools
    Excel,    // .xls, BIFF 2 to 8
    ExcelXml, // .xlsx
    DBase,    // dBASE III/IV/5 and FoxPro 2.x .dbf
    Paradox,  // Paradox 3.x to 5.x .db
    Html,     // every <table> of an HTML file
    Text,     // delimited text
};

// How a delimited text file is split.
struct TextFormat {
    QChar delimiter = u'\t';
    bool header = true; // the first line holds the field names

    // Reads the link's text connect string ("Text;Format = CSVDelimited;ColNameHeader =True",
    // "Text;Format = Delimited(;);ColNameHeader =False", "Text;Format = TabDelimited;..."; FMT and HDR
    // stand for Format and ColNameHeader too).
    static TextFormat fromConnect(const QString& connect);
};

struct OpenOptions {
    TextFormat text; // Format::Text only
    // Workbooks and HTML tables: the first row holds the field names (HDR); without it the rows are all
    // records and the fields are named F1, F2, ... as Jet names them.
    bool header = true;

    // The options a connect string asks for ("Excel 5.0;HDR =NO;", "Text;Format = CSVDelimited;...").
    static OpenOptions fromConnect(const QString& connect);
};

// Opens `path` with the reader registered for `format`. Throws DbError: 3024 when the file is missing,
// 3051 when it cannot be read, 3274 when it is not a file of that format (damaged, truncated, encrypted).
std::unique_ptr<Source> openSource(Format format, const QString& path, const OpenOptions& options = {});

// True when the file starts with the signature of a Jet or ACE database (so it is read by Format::Jet rather
// than opened as a database of the engine).
bool isJetFile(const QString& path);

} // namespace tamion::sources
