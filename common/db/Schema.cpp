#include "db/Schema.h"

#include <algorithm>

namespace tamion::db {

const FieldDef* TableDef::field(const QString& name) const {
    const auto it = std::find_if(fields.begin(), fields.end(), [&](const FieldDef& field) {
        return field.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    return it == fields.end() ? nullptr : &*it;
}

} // namespace tamion::db
