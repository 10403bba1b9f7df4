#pragma once

#include <QStringList>

namespace tamion::print {

// The path of the shipped fontconfig alias file among the program's resources.
inline const QString KoreanFontAliasFile = QStringLiteral(":/fonts/tamion-fonts.conf");

// Makes the Windows Korean face names that designs use (바탕, 바탕체, 굴림, 굴림체, 돋움, 돋움체, 궁서,
// 궁서체 and their English names) draw in the installed Un and Nanum faces, as the shipped alias file lists
// them. Call once at start-up, before anything draws text. Returns the names it aliased.
QStringList installKoreanFontAliases();

} // namespace tamion::print
