/*
 * Serves fields from a list of name and value pairs filled at construction; lookups by name and by
 * position read that same list.
 */
#pragma once

#include "render/RecordSource.h"

#include <QList>
#include <QPair>

// A current record held in memory, in field order, for tests of what reads a record.
class MapRecord : public drenvik::RecordSource {
public:
    explicit MapRecord(QList<QPair<QString, QVariant>> fields) : fields_(std::move(fields)) {}

    std::optional<QVariant> fieldValue(const QString& name) const override {
        // Names match exactly, case included, and the first duplicate wins. An absent field gives
        // nullopt, while a stored null QVariant still counts as found.
        const auto it = std::find_if(fields_.cbegin(), fields_.cend(),
                                     [&name](const auto& field) { return field.first == name; });
        return it == fields_.cend() ? std::nullopt : std::optional<QVariant>(it->second);
    }
    std::optional<QVariant> fieldValueAt(int position) const override {
        return position >= 0 && position < fields_.size()
                   ? std::optional<QVariant>(fields_.at(position).second)
                   : std::nullopt;
    }

private:
    QList<QPair<QString, QVariant>> fields_;
};
