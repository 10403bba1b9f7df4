#pragma once

// Writing a file complete or not at all: it is written under a partial name in the target's folder and takes
// the target's name only once whole, so a cancelled, failed or killed write leaves no file at the target, or
// the file that was there. The one way the programs make a file that replaces or must not half-exist.

#include <QString>
#include <functional>

namespace tamion::db {

// What becomes of a file already at the target: refused (3204, also when one appears meanwhile), or replaced
// in one step once the new one is whole.
enum class ExistingFile { Refuse, Replace };

// Runs `write` on a partial path beside `path` (a hidden name in the same folder, free when it runs), then
// renames it to `path`. Whatever `write` throws is thrown again with the partial file removed (a write
// abandons its file by throwing); a rename that fails throws 3051.
void writeComplete(const QString& path, const std::function<void(const QString& partial)>& write,
                   ExistingFile existing = ExistingFile::Refuse);

} // namespace tamion::db
