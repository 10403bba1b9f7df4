/*
 * Answers setting lookups from the store, with one table supplying the defaults. programSetting
 * finds the key's row, expands the program folder in its default and passes that as the fallback
 * to the settings store. The small functions at the end are fixed lookups through the same route,
 * so stored text replaces the built-in addresses and contact line.
 */
#include "document/session/ProgramSettings.h"

#include "settings/Settings.h"

#include <algorithm>

namespace drenvik {

namespace {
const QString AppFolderToken = QStringLiteral("{AppFolder}");
}

const QList<SettingKey>& programSettingKeys() {
    using namespace settings;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The four RecentFile rows match RecentFileCount.
    static const QList<SettingKey> keys{
        {RecentFile, QStringLiteral("0"), {}},
        {RecentFile, QStringLiteral("1"), {}},
        {RecentFile, QStringLiteral("2"), {}},
        {RecentFile, QStringLiteral("3"), {}},
        {RecentOpenFile, QStringLiteral("0"), {}},
        {View, QStringLiteral("DFontName"), QStringLiteral("바탕체")},
        {View, QStringLiteral("DFontSize"), QStringLiteral("12")},
        {View, QStringLiteral("DFontStyle"), QStringLiteral("0")},
        {View, QStringLiteral("DFontColor"), QStringLiteral("0")},
        {Print, QStringLiteral("topmargin"), QStringLiteral("4")},
        {Print, QStringLiteral("leftmargin"), QStringLiteral("4")},
        {Print, QStringLiteral("bottommargin"), QStringLiteral("0")},
        {Print, QStringLiteral("rightmargin"), QStringLiteral("0")},
        {Print, QStringLiteral("PrinterErr"), QStringLiteral("False")},
        {DataForm, QStringLiteral("Mode"), QStringLiteral("0")},
        {PicturePath, QStringLiteral("Path"), AppFolderToken},
        {Zip, QStringLiteral("ZipFieldName"), {}},
        {Web, QStringLiteral("PostalService"), QStringLiteral("https://www.epost.go.kr/")},
        {Web, QStringLiteral("Product"), QStringLiteral("https://tamion.example.org/")},
        {Web, QStringLiteral("Shop"), QStringLiteral("https://shop.tamion.example.org/")},
        {About, QStringLiteral("Contact"),
         QStringLiteral("문의: support@tamion.example.org  https://tamion.example.org/")},
    };
    return keys;
}

QString programSetting(const QString& section, const QString& key, const QString& appFolder) {
    const auto& keys = programSettingKeys();
    const auto it = std::find_if(keys.begin(), keys.end(),
                                 [&](const SettingKey& k) { return k.section == section && k.key == key; });
    // A copy, so expanding the token leaves the table unchanged for later calls with another
    // folder.
    QString fallback = it == keys.end() ? QString() : it->defaultValue;
    // Only the default is expanded: with "/opt/Tamion" the picture path falls back to
    // "/opt/Tamion", and without an appFolder the token becomes empty. A caller asking for that
    // key must therefore pass the folder.
    fallback.replace(AppFolderToken, appFolder);
    return tamion::settingText(section, key, fallback);
}

void setProgramSetting(const QString& section, const QString& key, const QString& value) {
    // The key is not checked against the table; one without a row can be stored, but reads back
    // with an empty default.
    tamion::setSettingText(section, key, value);
}

QString postalServiceUrl() {
    return programSetting(settings::Web, QStringLiteral("PostalService"));
}
QString productUrl() {
    return programSetting(settings::Web, QStringLiteral("Product"));
}
QString shopUrl() {
    return programSetting(settings::Web, QStringLiteral("Shop"));
}
QString contactLine() {
    return programSetting(settings::About, QStringLiteral("Contact"));
}

} // namespace drenvik
