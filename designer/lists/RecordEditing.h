#pragma once

// Editing records of the list manager's recordset: copying a record, saving typed text into a record, and
// explaining a refused save field by field.

#include "db/AbstractRecordset.h"

#include <QHash>
#include <QString>

namespace drenvik {

// wlExplainSaveError: the first field (in table order, from the second on) whose value in `values` the
// table refuses: a required field left empty, a number or date that is none, a text or number too long. An
// empty text when no field explains it.
QString explainSaveError(const QList<tamion::db::FieldDef>& fields, const QVariantList& values);

// wlCopyRecord: adds a copy of the current record (every field but 일련번호: whole numbers from the number
// in their text, fields that allow empty text from the text, others from the text when it is not empty) and
// saves it. Errors are thrown (DbError).
void copyCurrentRecord(tamion::db::AbstractRecordset& records);

// Writes typed texts (by field index) into the current record and saves it. A refused save cancels the edit
// and throws (DbError); the caller keeps the texts.
void saveTypedValues(tamion::db::AbstractRecordset& records, const QHash<int, QString>& texts);

// The value a field shows in the grid or an input box.
QString displayText(const QVariant& value);

// The whole record's values, for explaining a refused save: the stored ones with `texts` laid over them.
QVariantList valuesWithTyped(const tamion::db::AbstractRecordset& records, const QHash<int, QString>& texts);

} // namespace drenvik
