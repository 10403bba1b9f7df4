#pragma once

// Input forms of a list file: named free layouts of captions, boxes bound to fields, pictures and a
// background on a panel of chosen size, kept in the list file's own InputSetting and InputDesign tables so
// they travel with the list. No widgets here: the list manager shows and designs them.

#include "document/Model.h"

#include <QList>
#include <QString>
#include <optional>

namespace tamion::db {
class Database;
}

namespace drenvik {

// Element kinds, the InputDesign column Type.
enum InputElementKind : qint16 {
    ieCaption = 0,      // caption text
    ieTextField = 1,    // input box bound to a field
    ieMemoField = 2,    // multi-line box bound to a field
    iePictureField = 3, // picture bound to a field
    iePicture = 4,      // fixed picture
    ieBackground = 5,   // the panel's picture
};

inline const QString InputSettingTable = QStringLiteral("InputSetting");
inline const QString InputDesignTable = QStringLiteral("InputDesign");

struct InputElement {
    qint16 Type = ieCaption;
    float Top = 0, Left = 0, Width = 0, Height = 0; // twips within the panel
    QString Cont;                                   // the caption, or the field of kinds 1 to 3
    Picture Pic;                                    // kind 4
    QString FontName;
    float FontSize = 9;
    Rgb FontColor = 0;

    bool boundToField() const { return Type >= ieTextField && Type <= iePictureField; }
    bool hasFont() const { return Type <= iePictureField; }
    friend bool operator==(const InputElement&, const InputElement&) = default;
};

struct InputForm {
    QString name; // empty: the default form
    float PageWidth = 0, PageHeight = 0;
    QList<InputElement> elements; // kinds 0 to 4, the later ones in front
    Picture background;           // kind 5
    friend bool operator==(const InputForm&, const InputForm&) = default;
};

struct InputFormEntry {
    int number = 0; // 일련번호 in InputSetting
    QString name;
};

// Whether the list file holds the two tables.
bool hasInputFormTables(tamion::db::Database& database);
// Creates both tables when InputSetting is missing; true when it created them.
bool ensureInputFormTables(tamion::db::Database& database);

// The saved forms by number; none when the tables do not exist.
QList<InputFormEntry> inputFormList(tamion::db::Database& database);

struct LoadedInputForm {
    InputForm form;
    int skippedRows = 0; // damaged InputDesign rows left out
};
// The form of that name; nullopt when there is none. Rows that cannot be an element (an unknown kind, a
// missing or unusable position or size, a bound kind without a field, a picture kind whose picture does not
// read) are left out and counted.
std::optional<LoadedInputForm> loadInputForm(tamion::db::Database& database, const QString& name);

// wlSaveFormDesign: writes the form under its name, replacing all elements of a form of that name; all or
// nothing. Creates the tables when missing. Throws DbError.
void saveInputForm(tamion::db::Database& database, const InputForm& form);

// wlDeleteInputForm: removes the form and its elements; false when there is no form of that name.
bool deleteInputForm(tamion::db::Database& database, const QString& name);

// What the user is told when a form was shown without its damaged rows.
QString skippedRowsMessage(const QString& form, int skipped);

// A font name longer than its column holds is stored as none (the form's default face).
inline constexpr int InputFontNameSize = 20;

} // namespace drenvik
