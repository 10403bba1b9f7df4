#pragma once

// Internal: Jet's LIKE. "*" any run, "?" one character, "#" one digit, "[abc]", "[a-z]", "[!abc]" one of (or
// none of) a set; letters compare without regard to case.

#include <QStringView>

struct sqlite3;

namespace tamion::db::detail {

bool jetLike(QStringView value, QStringView pattern);

// Makes the connection's LIKE operator Jet's.
void registerJetLike(sqlite3* db);

} // namespace tamion::db::detail
