#pragma once

// freexl trusts what a .xls file says of itself: the compound file's sectors and directory, the workbook
// stream's size and chain, the lengths inside its records. A file that lies makes it read past its buffers.
// checkExcelFile walks the file first as freexl will walk it and refuses it (3274, naming the file) wherever
// freexl would read outside what it holds.

#include <QString>

namespace tamion::sources {

void checkExcelFile(const QString& path);

} // namespace tamion::sources
