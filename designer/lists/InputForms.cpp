#include "lists/InputForms.h"

#include "db/Database.h"
#include "db/Recordset.h"
#include "document/PictureField.h"

#include <QBuffer>
#include <QImageReader>
#include <cmath>

namespace drenvik {

using namespace tamion::db;

namespace {

const QString NumberField = QStringLiteral("일련번호");
const QString NameField = QStringLiteral("이름");

FieldDef counter() {
    FieldDef field{NumberField, FieldType::Long};
    field.autoIncrement = true;
    return field;
}

FieldDef emptyAllowed(const QString& name, FieldType type, int size = 0) {
    FieldDef field{name, type, size};
    field.allowZeroLength = true;
    return field;
}

TableDef settingTable() {
    return {InputSettingTable,
            {counter(), emptyAllowed(NameField, FieldType::Text, 255),
             FieldDef{QStringLiteral("PageWidth"), FieldType::Single},
             FieldDef{QStringLiteral("PageHeight"), FieldType::Single}},
            {}};
}

TableDef designTable() {
    return {InputDesignTable,
            {counter(), FieldDef{QStringLiteral("Type"), FieldType::Integer},
             FieldDef{QStringLiteral("Top"), FieldType::Single},
             FieldDef{QStringLiteral("Left"), FieldType::Single},
             FieldDef{QStringLiteral("Width"), FieldType::Single},
             FieldDef{QStringLiteral("Height"), FieldType::Single},
             emptyAllowed(QStringLiteral("Cont"), FieldType::Memo),
             FieldDef{QStringLiteral("Pic"), FieldType::LongBinary},
             emptyAllowed(QStringLiteral("FontName"), FieldType::Text, InputFontNameSize),
             FieldDef{QStringLiteral("FontSize"), FieldType::Single},
             FieldDef{QStringLiteral("FontColor"), FieldType::Long},
             FieldDef{QStringLiteral("InputNum"), FieldType::Long}},
            {}};
}

std::unique_ptr<Recordset> formByName(Database& database, const QString& name) {
    return database.openRecordset(QStringLiteral("SELECT * FROM [InputSetting] WHERE [이름] = ?"), {name});
}

// A number the row holds, or nullopt when it is Null, no number or not finite.
std::optional<double> number(const QVariant& value) {
    if (value.isNull()) return std::nullopt;
    bool ok = false;
    const double n = value.toDouble(&ok);
    if (!ok || !std::isfinite(n)) return std::nullopt;
    return n;
}

bool readsAsPicture(const QByteArray& bytes) {
    if (bytes.isEmpty()) return false;
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    return reader.canRead();
}

// One InputDesign row as an element (kind 5 included); nullopt when the row cannot be one.
std::optional<InputElement> readElement(const Recordset& row) {
    const std::optional<double> type = number(row.value(QStringLiteral("Type")));
    if (!type || *type < double(ieCaption) || *type > double(ieBackground) || *type != std::floor(*type))
        return std::nullopt;
    InputElement element;
    element.Type = qint16(*type);
    if (element.Type >= iePicture) {
        element.Pic = wlLoadPictureField(row, QStringLiteral("Pic"));
        if (!readsAsPicture(element.Pic.bytes)) return std::nullopt;
        if (element.Type == ieBackground) return element;
    }
    const std::optional<double> top = number(row.value(QStringLiteral("Top")));
    const std::optional<double> left = number(row.value(QStringLiteral("Left")));
    const std::optional<double> width = number(row.value(QStringLiteral("Width")));
    const std::optional<double> height = number(row.value(QStringLiteral("Height")));
    if (!top || !left || !width || !height || *width <= 0 || *height <= 0) return std::nullopt;
    element.Top = float(*top);
    element.Left = float(*left);
    element.Width = float(*width);
    element.Height = float(*height);
    element.Cont = row.value(QStringLiteral("Cont")).toString();
    if (element.boundToField() && element.Cont.trimmed().isEmpty()) return std::nullopt;
    if (element.hasFont()) {
        element.FontName = row.value(QStringLiteral("FontName")).toString();
        const std::optional<double> size = number(row.value(QStringLiteral("FontSize")));
        if (size && *size > 0) element.FontSize = float(*size);
        const std::optional<double> color = number(row.value(QStringLiteral("FontColor")));
        if (color && *color >= 0 && *color <= 0xFFFFFF) element.FontColor = Rgb(*color);
    }
    return element;
}

void writeElement(Recordset& row, const InputElement& element, int form) {
    row.addNew();
    row.setValue(QStringLiteral("Type"), element.Type);
    row.setValue(QStringLiteral("InputNum"), form);
    if (element.Type == ieBackground) {
        wlSavePictureField(row, QStringLiteral("Pic"), element.Pic);
        row.update();
        return;
    }
    row.setValue(QStringLiteral("Top"), element.Top);
    row.setValue(QStringLiteral("Left"), element.Left);
    row.setValue(QStringLiteral("Width"), element.Width);
    row.setValue(QStringLiteral("Height"), element.Height);
    if (element.Type == iePicture) {
        wlSavePictureField(row, QStringLiteral("Pic"), element.Pic);
    } else {
        row.setValue(QStringLiteral("Cont"), element.Cont);
        row.setValue(QStringLiteral("FontName"),
                     element.FontName.size() <= InputFontNameSize ? element.FontName : QString());
        row.setValue(QStringLiteral("FontSize"), element.FontSize);
        row.setValue(QStringLiteral("FontColor"), qint32(element.FontColor));
    }
    row.update();
}

} // namespace

QString skippedRowsMessage(const QString& form, int skipped) {
    return QStringLiteral("입력 형식 '%1'에 읽을 수 없는 요소가 %2개 있어 빼고 보여 줍니다.")
        .arg(form)
        .arg(skipped);
}

bool hasInputFormTables(Database& database) {
    return database.hasTable(InputSettingTable) && database.hasTable(InputDesignTable);
}

bool ensureInputFormTables(Database& database) {
    try {
        database.openTable(InputSettingTable);
    } catch (const DbError& error) {
        if (error.number() != jet::CannotFindObject) throw;
        Transaction both(database);
        database.createTable(settingTable());
        if (!database.hasTable(InputDesignTable)) database.createTable(designTable());
        both.commit();
        return true;
    }
    if (!database.hasTable(InputDesignTable)) database.createTable(designTable());
    return false;
}

QList<InputFormEntry> inputFormList(Database& database) {
    QList<InputFormEntry> forms;
    if (!database.hasTable(InputSettingTable)) return forms;
    auto rows = database.openRecordset(QStringLiteral("SELECT * FROM [InputSetting] ORDER BY [일련번호]"));
    for (; !rows->eof(); rows->moveNext())
        forms << InputFormEntry{rows->value(NumberField).toInt(), rows->value(NameField).toString()};
    return forms;
}

std::optional<LoadedInputForm> loadInputForm(Database& database, const QString& name) {
    if (!hasInputFormTables(database)) return std::nullopt;
    auto setting = formByName(database, name);
    if (setting->eof()) return std::nullopt;
    LoadedInputForm loaded;
    InputForm& form = loaded.form;
    form.name = name;
    form.PageWidth = float(number(setting->value(QStringLiteral("PageWidth"))).value_or(0));
    form.PageHeight = float(number(setting->value(QStringLiteral("PageHeight"))).value_or(0));
    auto rows = database.openRecordset(
        QStringLiteral("SELECT * FROM [InputDesign] WHERE [InputNum] = ? ORDER BY [일련번호]"),
        {setting->value(NumberField)});
    for (; !rows->eof(); rows->moveNext()) {
        const std::optional<InputElement> element = readElement(*rows);
        if (!element)
            ++loaded.skippedRows;
        else if (element->Type == ieBackground)
            form.background = element->Pic;
        else
            form.elements << *element;
    }
    return loaded;
}

void saveInputForm(Database& database, const InputForm& form) {
    ensureInputFormTables(database);
    Transaction save(database);
    auto setting = formByName(database, form.name);
    const bool existed = !setting->eof();
    if (existed)
        setting->edit();
    else
        setting->addNew();
    setting->setValue(NameField, form.name);
    setting->setValue(QStringLiteral("PageWidth"), form.PageWidth);
    setting->setValue(QStringLiteral("PageHeight"), form.PageHeight);
    setting->update();
    setting->setBookmark(setting->lastModified());
    const int number = setting->value(NumberField).toInt();
    if (existed)
        database.execute(QStringLiteral("DELETE * FROM [InputDesign] WHERE [InputNum] = ?"), {number});
    auto rows = database.openTable(InputDesignTable);
    for (const InputElement& element : form.elements)
        writeElement(*rows, element, number);
    if (!form.background.isNull()) {
        InputElement background;
        background.Type = ieBackground;
        background.Pic = form.background;
        writeElement(*rows, background, number);
    }
    save.commit();
}

bool deleteInputForm(Database& database, const QString& name) {
    if (!hasInputFormTables(database)) return false;
    auto setting = formByName(database, name);
    if (setting->eof()) return false;
    const int number = setting->value(NumberField).toInt();
    Transaction remove(database);
    setting->deleteCurrent();
    database.execute(QStringLiteral("DELETE * FROM [InputDesign] WHERE [InputNum] = ?"), {number});
    remove.commit();
    return true;
}

} // namespace drenvik
