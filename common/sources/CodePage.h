#pragma once

#include <QString>

namespace tamion::sources {

// The codec of a dBASE language driver id (the header's byte 29); empty for none or the system code page.
QString codecForLanguageDriver(int ldid);
// The codec a .cpg file names ("949", "CP949", "UTF-8", "ANSI 1252", "windows-1252"); empty when unknown.
QString codecForCpg(const QString& text);

} // namespace tamion::sources
