/*
 * Turns a field name into its index and hands it to the index-based overload, so an unknown name
 * throws before a subclass reads or sets any value.
 */
#include "db/AbstractRecordset.h"

namespace tamion::db {

int AbstractRecordset::knownFieldIndex(const QString& name) const {
    const int index = fieldIndex(name);
    if (index < 0)
        throw DbError(jet::ItemNotFound, QStringLiteral("Item '%1' not found in this collection.").arg(name));
    return index;
}

QVariant AbstractRecordset::value(const QString& field) const {
    return value(knownFieldIndex(field));
}

void AbstractRecordset::setValue(const QString& field, const QVariant& value) {
    setValue(knownFieldIndex(field), value);
}

} // namespace tamion::db
