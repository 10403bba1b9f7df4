#pragma once

// Reopening a design's link when the design file is read.

#include "document/Model.h"

#include <QString>

namespace drenvik {

class ListLink;

inline const QString RelinkFailureMessage =
    QStringLiteral("데이타 파일을 찾을 수 없거나 이상이 있어서 열지 못했습니다.");

// Where the link's source is found for a design read from `designPath`: DataDBPath itself when it is an
// absolute path that exists (a file for kinds 0, 3 to 6, 16 and 20, a file or folder otherwise), else its
// last element (after the last "\" or "/") beside the design file, in any case; for kinds whose file is the
// table also the design's own folder when the table file lies there (its name in any case, see tableFileIn).
// A relative or Windows path is only ever looked for beside the design. Empty when the source is nowhere.
QString locateLinkSource(const DataLink& link, const QString& designPath);

// The name of the file `name` in `folder`, found regardless of case as Windows finds it (the exact name when
// it is there); empty when there is none or `name` is not a plain file name.
QString tableFileIn(const QString& folder, const QString& name);

// Reopens the link of a design just read from `designPath` (list.link() holds what the file stored). Opens
// the source located as above with the stored connect string and condition, makes the list's first record
// current (for list files the first one marked for printing) and returns true. On failure it shows
// RelinkFailureMessage (followed by the refusal when the stored ODBC connect string names something other
// than a registered data source or driver), leaves the design unlinked and returns false. A link with
// DataUsed false only closes what was open. An ODBC link (kind 19) connects with its stored connect string,
// asking for the data source only when it kept none and for a password only when the server wants one.
bool reopenLink(ListLink& list, const QString& designPath);

} // namespace drenvik
