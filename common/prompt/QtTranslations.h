#pragma once

// Qt's own dialogs (file, print, colour and font dialogs, standard buttons) in Korean.

class QCoreApplication;

namespace tamion {

// Loads Qt's Korean translations (Debian's qt6-translations-l10n) into the application. False when they
// are not installed; Qt's dialogs then stay in English.
bool installQtKoreanTranslations(QCoreApplication& app);

} // namespace tamion
