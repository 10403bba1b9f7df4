#pragma once

// Internal: how the Database makes its three kinds of recordset.

#include "db/Connection.h"
#include "db/JetSql.h"
#include "db/Recordset.h"

#include <memory>

namespace tamion::db::detail {

struct RecordsetFactory {
    // Rows of one table chosen and ordered by `tail` (" WHERE ... ORDER BY ..."), kept as rowids: updatable.
    // Ties and unordered rows keep the stored order.
    static std::unique_ptr<Recordset> dynaset(std::shared_ptr<Connection> connection, const QString& table,
                                              const QList<FieldDef>& fields, const Translation& tail,
                                              bool ordered);
    // Any other SELECT (joins, sums): its rows read once, not updatable.
    static std::unique_ptr<Recordset> snapshot(std::shared_ptr<Connection> connection,
                                               const Translation& select);
    // A table in stored order, with seeks on its indexes; with `index`, in that index's order from the start.
    static std::unique_ptr<Recordset> table(std::shared_ptr<Connection> connection, const TableDef& table,
                                            const QString& index = {});
};

} // namespace tamion::db::detail
