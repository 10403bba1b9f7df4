/*
 * Copies and saves records through the recordset's edit cycle: addNew or edit, setValue per field,
 * then update. A DbError on the way cancels the edit and is thrown on, so the recordset is not
 * left half edited. For a refused save, valuesWithTyped builds the full row that explainSaveError
 * checks against the field definitions; both count fields by the same index.
 */
#include "lists/RecordEditing.h"

#include "lists/ListFile.h"

#include <QDateTime>
#include <cmath>

namespace drenvik {

using namespace tamion::db;

namespace {

// Relies on the order of the FieldType values: what lies from Integer to Double counts as numeric.
// Byte is outside this test's promise, so callers name it separately.
bool isNumeric(FieldType type) {
    return type >= FieldType::Integer && type <= FieldType::Double;
}

bool isWholeNumber(FieldType type) {
    return type == FieldType::Byte || type == FieldType::Integer || type == FieldType::Long;
}

QString quoted(const QString& name) {
    return u'\'' + name + u'\'';
}

// Leaves a refused edit; a recordset that left it already has nothing to cancel.
void cancelQuietly(AbstractRecordset& records) {
    if (records.editMode() != AbstractRecordset::EditMode::None) records.cancelUpdate();
}

} // namespace

// Checks run per field, and the first hit ends the search. Stops at the shorter of the two lists,
// so a short `values` is not read past its end.
QString explainSaveError(const QList<FieldDef>& fields, const QVariantList& values) {
    for (int i = 1; i < fields.size() && i < values.size(); ++i) {
        const FieldDef& field = fields[i];
        const QString text = values[i].isNull() ? QString() : values[i].toString();
        if (field.required && !field.autoIncrement && text.isEmpty())
            return quoted(field.name) + QStringLiteral(" 필드의 데이터는 반드시 입력해야 합니다.");
        if (isNumeric(field.type) || field.type == FieldType::Byte) {
            bool ok = false;
            // An empty number counts as 0 and passes; whether it may be empty was settled by the
            // required check above.
            const double number = (text.isEmpty() ? QStringLiteral("0") : text).toDouble(&ok);
            if (!ok) return quoted(field.name) + QStringLiteral(" 필드의 데이터 형식이 다릅니다.");
            const int size = fixedSize(field.type);
            // Half the range of the field's bytes: with a size of 2, 2^16 / 2 = 32768, so 40000 is
            // too long. Single and Double fields skip this check.
            if (isWholeNumber(field.type) && std::abs(number) > std::ldexp(1.0, 8 * size) / 2)
                return quoted(field.name) + QStringLiteral(" 필드의 데이터  길이가 초과되었습니다.");
        } else if (field.type == FieldType::Date) {
            if (!text.isEmpty() && !values[i].toDateTime().isValid())
                return quoted(field.name) + QStringLiteral(" 필드의 데이터 형식이 다릅니다.");
        } else if (field.type == FieldType::Text && text.size() > textSize(field)) {
            return quoted(field.name) + QStringLiteral(" 필드의 데이터  길이가 초과되었습니다.");
        }
    }
    return {};
}

QString displayText(const QVariant& value) {
    if (value.isNull()) return {};
    if (value.typeId() == QMetaType::QByteArray) return {}; // pictures are not text
    // A fixed format, so the text does not change with the system's locale.
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return value.toString();
}

void copyCurrentRecord(AbstractRecordset& records) {
    const QList<FieldDef>& fields = records.fields();
    QStringList texts;
    // The texts are taken before addNew, because afterwards value() would no longer read the
    // record being copied.
    for (int i = 0; i < fields.size(); ++i)
        texts << displayText(records.value(i));
    records.addNew();
    try {
        for (int i = 0; i < fields.size(); ++i) {
            const FieldDef& field = fields[i];
            if (field.autoIncrement || field.name == FieldSerial || field.type == FieldType::LongBinary)
                continue;
            // An empty text converts to 0, so a Null whole number arrives in the copy as 0.
            if (isWholeNumber(field.type))
                records.setValue(i, texts[i].toLongLong());
            else if (field.allowZeroLength || !texts[i].isEmpty())
                records.setValue(i, texts[i]);
        }
        // Fields passed over above stay as addNew left them.
        records.update();
    } catch (const DbError&) {
        cancelQuietly(records);
        throw;
    }
}

QVariantList valuesWithTyped(const AbstractRecordset& records, const QHash<int, QString>& texts) {
    QVariantList values;
    // The typed text wins even when it is empty; stored values fill only the indexes missing from
    // `texts`.
    for (int i = 0; i < records.fields().size(); ++i)
        values << (texts.contains(i) ? QVariant(texts[i]) : records.value(i));
    return values;
}

// The keys must be valid field indexes. With nothing typed no edit is started, so the record stays
// untouched.
void saveTypedValues(AbstractRecordset& records, const QHash<int, QString>& texts) {
    if (texts.isEmpty()) return;
    records.edit();
    try {
        for (auto it = texts.begin(); it != texts.end(); ++it) {
            const FieldDef& field = records.fields().at(it.key());
            // An empty box is Null where the field refuses empty text.
            const bool text = field.type == FieldType::Text || field.type == FieldType::Memo;
            if (it.value().isEmpty() && !(text && field.allowZeroLength))
                records.setValue(it.key(), QVariant());
            else
                records.setValue(it.key(), it.value());
        }
        records.update();
    } catch (const DbError&) {
        // The edit has to be left before throwing on, so the caller can read the stored values
        // again and retry.
        cancelQuietly(records);
        throw;
    }
}

} // namespace drenvik
