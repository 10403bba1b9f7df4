#pragma once

// What the helper program tamion-list-reader does, as a function: its main and the fuzzing targets run the
// very same path from the command line's arguments to the answer.

#include <QJsonObject>
#include <QStringList>

namespace tamion::sources {

// Reads every table of FILE with the reader of FORMAT into a new database of the engine at OUTPUT, the
// tables named "T1", "T2", ... in file order; `arguments` are FORMAT FILE OUTPUT [--no-header]. The answer
// is {"tables": [{"name": "Sheet1$", "table": "T1"}, {"name": "Empty$"}]} (no "table" for a table without
// fields), or {"error": 3274, "message": "..."}. Throws nothing.
QJsonObject runListReader(const QStringList& arguments);

} // namespace tamion::sources
