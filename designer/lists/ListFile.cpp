/*
 * Defines the layout of a list file and creates such files, and finds the folder where list
 * dialogs start. createListFile builds its table from listTableDef, which the export code also
 * uses to give its list files the same system fields.
 */
#include "lists/ListFile.h"

#include "document/session/ProgramFolders.h"

#include <QDir>

namespace drenvik {

using namespace tamion::db;

QString listDataFolder(const QString& appFolder) {
    const QString found = findEntryIgnoringCase(appFolder, QStringLiteral("DATA"));
    // When no such folder exists the default path is still returned; nothing is created here.
    return found.isEmpty() ? QDir(appFolder).filePath(QStringLiteral("DATA")) : found;
}

// The system fields come first, so a single user field 이름 lands at index 3. The names are taken as
// given, with no check for empty or repeated ones.
TableDef listTableDef(const QStringList& userFields) {
    TableDef table;
    table.name = ListTableName;
    FieldDef serial{FieldSerial, FieldType::Long};
    serial.autoIncrement = true;
    FieldDef select{FieldPrintSelect, FieldType::Boolean};
    select.defaultValue = true;
    table.fields = {serial, select, FieldDef{FieldPrintCopies, FieldType::Integer}};
    for (const QString& name : userFields) {
        FieldDef field{name, FieldType::Text, 255};
        field.allowZeroLength = true;
        table.fields << field;
    }
    table.indexes << IndexDef{FieldSerial, {FieldSerial}, true, true};
    return table;
}

std::unique_ptr<Database> createListFile(const QString& path, const QStringList& userFields,
                                         const QString& key) {
    Database::createComplete(
        path, ListFileLocale, [&](Database& database) { database.createTable(listTableDef(userFields)); },
        key);
    // The file is complete before it is opened again here, and an encrypted one needs the same key
    // to open.
    return Database::open(path, key.isEmpty() ? QString() : QStringLiteral(";PWD=") + key);
}

} // namespace drenvik
