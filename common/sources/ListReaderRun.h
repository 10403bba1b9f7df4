#pragma once

// What the helper program tamion-list-reader does, as a function: its main and the fuzzing targets run the
// very same path from the command line's arguments to the answer.

#include "db/Database.h"

#include <QJsonObject>
#include <QStringList>
#include <functional>

namespace tamion::sources {

// The database the tables read are written into, asked for with the OUTPUT argument once the file has been
// opened and its tables listed.
using OutputDatabase = std::function<db::Database&(const QString& output)>;

// Reads every table of FILE with the reader of FORMAT into `output`, the tables named "T1", "T2", ... in file
// order; `arguments` are FORMAT FILE OUTPUT [--no-header]. The answer is
// {"tables": [{"name": "Sheet1$", "table": "T1"}, {"name": "Empty$"}]} (no "table" for a table without
// fields), or {"error": 3274, "message": "..."}; then nothing is written. Throws nothing.
QJsonObject runListReader(const QStringList& arguments, const OutputDatabase& output);
// The helper's own: into a new database of the engine at OUTPUT.
QJsonObject runListReader(const QStringList& arguments);

} // namespace tamion::sources
