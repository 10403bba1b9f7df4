/*
 * Moves a picture's bytes unchanged between the model and a record's column; the caller positions
 * the record and, when saving, opens and updates it.
 */
#include "document/PictureField.h"

#include "db/Recordset.h"

namespace drenvik {

void wlSavePictureField(tamion::db::Recordset& record, const QString& column, const Picture& picture) {
    if (picture.isNull()) return;
    record.setValue(column, picture.bytes);
}

Picture wlLoadPictureField(const tamion::db::Recordset& record, const QString& column) {
    const QVariant value = record.value(column);
    if (value.isNull()) return {};
    return Picture{value.toByteArray()};
}

} // namespace drenvik
