/*
 * Holds the fixed facts about each kind in one table whose row index is the kind number, so rows
 * must not be reordered. The lookups check the number first and answer an unknown kind with an
 * empty text or a default style. A second table turns positions in the open dialog into kinds; the
 * dialog's filter text is built from it, which keeps entries and positions in step.
 */
#include "lists/SourceKinds.h"

#include <QFileInfo>
#include <array>

namespace drenvik {

namespace {

// `filter` is a caption and its patterns, each closed by "|", so rows can be strung together as
// they are. An empty one adds no entry to the dialog.
struct KindRow {
    const char16_t* filter;
    const char16_t* connect;
    TableStyle style;
};

// Kinds 0..20 in order. The captions stay as they always read; the dialog shows the patterns it filters by
// (tamion::qtNameFilters). FoxPro tables are .dbf files, so their entries offer *.dbf; the Access entry also
// offers Access 2007 and later (.accdb), which open the same way. HTML files open as Jet's
// HTML driver named them ("HTML Import;"), each table of the file a table of the source.
const std::array<KindRow, 21> Kinds{{
    {u"타미온 데이타 파일(*.adb)|*.adb|", u";", TableStyle::Fixed},
    {u"에버리 데이타 파일(*.avd)|*.avd|", u"dBASE IV;", TableStyle::FileIsTable},
    {u"Microsoft 엑세스(*.mdb)|*.mdb;*.accdb|", u";", TableStyle::Several},
    {u"Excel 3.0(*.xls)|*.xls|", u"Excel 3.0;HDR =True;", TableStyle::Several},
    {u"Excel 4.0(*.xls)|*.xls|", u"Excel 4.0;HDR =True;", TableStyle::Several},
    {u"Excel 5.0(*.xls)|*.xls|", u"Excel 5.0;HDR =True;", TableStyle::Several},
    {u"Excel 97/2000(*.xls)|*.xls|", u"Excel 5.0;HDR =True;", TableStyle::Several},
    {u"dBASE III(*.dbf)|*.dbf|", u"dBASE III;", TableStyle::FileIsTable},
    {u"dBASE IV(*.dbf)|*.dbf|", u"dBASE IV;", TableStyle::FileIsTable},
    {u"dBASE 5(*.dbf)|*.dbf|", u"dBASE 5.0;", TableStyle::FileIsTable},
    {u"Paradox 3.x(*.db)|*.db|", u"Paradox 3.x;", TableStyle::FileIsTable},
    {u"Paradox 4.x(*.db)|*.db|", u"Paradox 4.x;", TableStyle::FileIsTable},
    {u"Paradox 5.x(*.db)|*.db|", u"Paradox 5.x;", TableStyle::FileIsTable},
    {u"FoxPro 2.0(*.db)|*.dbf|", u"FoxPro 2.0;", TableStyle::FileIsTable},
    {u"FoxPro 2.5(*.db)|*.dbf|", u"FoxPro 2.5;", TableStyle::FileIsTable},
    {u"FoxPro 2.6(*.db)|*.dbf|", u"FoxPro 2.6;", TableStyle::FileIsTable},
    {u"HTML(*.htm, *.html)|*.htm;*.html|", u"HTML Import;", TableStyle::Several},
    {u"Text(*.txt, *.csv)|*.txt;*.csv|", u"", TableStyle::FileIsTable},
    {u"케스탈데이타(*.kdb)|*.kdb|", u";PWD=", TableStyle::Fixed},
    {u"", u"ODBC;", TableStyle::Several},
    {u"Excel 2007 이상(*.xlsx)|*.xlsx|", u"Excel 12.0 Xml;HDR =True;", TableStyle::Several},
}};

// The dialog's entries by position.
constexpr std::array<qint16, OpenDialogEntries> DialogKinds{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,
                                                            10, 11, 12, 13, 14, 15, 16, 17, 18, dbExcelXml};

// These pieces are joined around the delimiter's name, so their blanks and semicolons are part of
// the connect string.
const QString FormatKey = QStringLiteral("Text;Format = ");
const QString HeaderKey = QStringLiteral(";ColNameHeader =");

} // namespace

// Guards each index into Kinds; a new kind has to be appended as the next row to be known.
bool isKnownKind(qint16 kind) {
    return kind >= 0 && kind < qint16(Kinds.size());
}

// Goes by the last suffix in any case, so "a.b.ADB" is a list file. Other suffixes give -1, which
// isKnownKind refuses.
qint16 kindOfListFile(const QString& path) {
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(u"adb", Qt::CaseInsensitive) == 0) return dbListFile;
    if (suffix.compare(u"kdb", Qt::CaseInsensitive) == 0) return dbKestal;
    return -1;
}

QString kindFilter(qint16 kind) {
    return isKnownKind(kind) ? QString::fromUtf16(Kinds[kind].filter) : QString();
}

// The entries follow DialogKinds, so the position chosen in the dialog can go to
// kindOfFilterPosition.
QString openListFilter() {
    QString filter;
    for (const qint16 kind : DialogKinds)
        filter += kindFilter(kind);
    return filter;
}

// Positions count from 0 and equal the kind up to 18. Position 19 is dbExcelXml, because the ODBC
// kind has no dialog entry.
qint16 kindOfFilterPosition(int position) {
    return position >= 0 && position < OpenDialogEntries ? DialogKinds[position] : qint16(-1);
}

// Two rows are not complete by themselves: kind 17 is empty, its string depending on the text
// format (see textConnectString), and kind 18 ends in "PWD=", where the password has to follow.
QString kindConnectString(qint16 kind) {
    return isKnownKind(kind) ? QString::fromUtf16(Kinds[kind].connect) : QString();
}

TableStyle kindTableStyle(qint16 kind) {
    return isKnownKind(kind) ? Kinds[kind].style : TableStyle::Several;
}

// The range test relies on the Excel kinds from dbExcel3 to dbExcel97 being numbered in a row.
// dbExcelXml lies outside that row and is named by itself.
bool kindNeedsFile(qint16 kind) {
    return kind == dbListFile || (kind >= dbExcel3 && kind <= dbExcel97) || kind == dbHtml ||
           kind == dbExcelXml;
}

// A comma format with a header gives "Text;Format = CSVDelimited;ColNameHeader =True".
QString textConnectString(const TextFormat& format) {
    QString connect = FormatKey;
    switch (format.delimit) {
    case TextFormat::Tab:
        connect += QStringLiteral("TabDelimited");
        break;
    case TextFormat::Comma:
        connect += QStringLiteral("CSVDelimited");
        break;
    // Other delimiters are written out from sepChr: a semicolon gives "Delimited(;)".
    default:
        connect += QStringLiteral("Delimited(") + format.sepChr + QLatin1Char(')');
        break;
    }
    return connect + HeaderKey + (format.header ? QStringLiteral("True") : QStringLiteral("False"));
}

bool isSystemField(const QString& name) {
    // The commas around the name make it match a whole entry: "AB" is not found in ",ABC,". The
    // list therefore needs a comma at both ends, and case counts.
    return SystemFieldList.contains(QLatin1Char(',') + name + QLatin1Char(','));
}

} // namespace drenvik
