#pragma once

// What the list manager's postal-code lookup (F3) writes: the address part of a directory entry, completed
// with what the user typed after the part the entry names.

#include <QString>

namespace drenvik {

// The address of an entry: the text after its TAB.
QString entryAddress(const QString& entry);

// An entry chosen among several: a last word holding a number range ("∼") is cut; the word before it (or the
// last word) is looked for in `typed`, and what was typed after it joins the address.
QString completedAddress(const QString& address, const QString& typed);

} // namespace drenvik
