#pragma once

// Opens the database behind a link, whatever its kind: files of our engine directly, foreign files through
// their readers as read-only engine tables.

#include "db/Database.h"

#include <memory>

namespace drenvik {

// The connect string the engine gets for a link: kind 18 takes the control data password from the settings
// (whatever a design stored), other kinds their stored connect string.
QString engineConnectString(qint16 kind, const QString& storedConnect);

// The connect string a link keeps: kind 18 never keeps a password.
QString storedConnectString(qint16 kind, const QString& connect);

// `databasePath` is the file, or for kinds whose file is the table the folder holding `tableFile`.
// `tableFile` must be a plain file name there. Failures throw tamion::db::DbError with Jet's numbers.
std::unique_ptr<tamion::db::Database> openLinkDatabase(qint16 kind, const QString& databasePath,
                                                       const QString& tableFile, const QString& connect);

// A file name with no folder part and not "." or ".." (also a name from a design written on Windows).
bool isPlainFileName(const QString& name);

} // namespace drenvik
