#pragma once

// The kinds of data source a design can link to (DBType), with their open-dialog filters, connect strings
// and the way each names its table.

#include <QString>
#include <QStringList>

namespace drenvik {

enum SourceKindCode : qint16 {
    dbListFile = 0,
    dbAvery = 1,
    dbAccess = 2,
    dbExcel3 = 3,
    dbExcel4 = 4,
    dbExcel5 = 5,
    dbExcel97 = 6,
    dbDBase3 = 7,
    dbDBase4 = 8,
    dbDBase5 = 9,
    dbParadox3 = 10,
    dbParadox4 = 11,
    dbParadox5 = 12,
    dbFoxPro20 = 13,
    dbFoxPro25 = 14,
    dbFoxPro26 = 15,
    dbHtml = 16,
    dbText = 17,
    dbKestal = 18,
    dbOdbc = 19,
    dbExcelXml = 20,
};

// How a kind names the table of the link.
enum class TableStyle {
    Fixed,      // always DATA1 (list files, the control's data files)
    Several,    // a database of several tables; the user picks one
    FileIsTable // the file itself is the table and its folder is the database
};

// The open-list dialog has an entry for kinds 0 to 18, in kind order, then one for kind 20 (ODBC, kind 19,
// has its own command): an entry's position equals its kind up to 18 only.
inline constexpr qint16 OpenDialogEntries = 20;

// The open-list dialog's filter entry of a kind ("타미온 데이타 파일(*.adb)|*.adb|"), empty for kinds
// without one.
QString kindFilter(qint16 kind);
// All filter entries of the open-list dialog, in dialog order.
QString openListFilter();
// The kind of the dialog's entry at `position` (counted from 0), -1 outside the list.
qint16 kindOfFilterPosition(int position);

// The connect string a kind opens with. Kind 17 builds its own from the delimiter choice (textConnectString);
// kind 18 carries the control data password only when the engine opens it (see openConnectString).
QString kindConnectString(qint16 kind);
TableStyle kindTableStyle(qint16 kind);
bool isKnownKind(qint16 kind);

// The kind a file opens as when it is named alone (a double-click, the command line): list files (.adb) and
// the control's data files (.kdb); -1 for any other file.
qint16 kindOfListFile(const QString& path);

// A link's path must be a file for kinds 0, 3 to 6, 16 and 20; other kinds also accept a folder.
bool kindNeedsFile(qint16 kind);

// The delimiter choice of a text file: tab, comma or a delimiter of the user's own.
struct TextFormat {
    enum Delimit { Tab = 0, Comma = 1, Custom = 2 };
    int delimit = Tab;
    QString sepChr;
    bool header = false;
    friend bool operator==(const TextFormat&, const TextFormat&) = default;
};

QString textConnectString(const TextFormat& format);

// The list file's system fields, and the test that tells one.
inline const QString SystemFieldList = QStringLiteral(",일련번호,인쇄선택,인쇄매수,");
bool isSystemField(const QString& name);

} // namespace drenvik
