#include "prompt/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace tamion {

bool installQtKoreanTranslations(QCoreApplication& app) {
    // The program's own texts are Korean whatever the system's locale, so Qt's are too.
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(QLocale::Korean, QLocale::SouthKorea), QStringLiteral("qt"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    translator->setParent(&app);
    return QCoreApplication::installTranslator(translator.release());
}

} // namespace tamion
