#pragma once

// Helpers the source tests share: reading every row, listing field names and types, asserting errors; the
// fixtures themselves are made by SourceFixtures.

#include "SourceFixtures.h"
#include "sources/Source.h"

#include <QFile>
#include <QtTest>

namespace tamion::sources::testing {

using fixtures::runPython;
using fixtures::writeFile;

inline QList<Row> allRows(const Source& source, const QString& table) {
    QList<Row> rows;
    source.readRows(table, [&](const Row& row) {
        rows << row;
        return true;
    });
    return rows;
}

inline QStringList fieldNames(const QList<db::FieldDef>& fields) {
    QStringList names;
    for (const auto& f : fields)
        names << f.name;
    return names;
}

inline QList<db::FieldType> fieldTypes(const QList<db::FieldDef>& fields) {
    QList<db::FieldType> types;
    for (const auto& f : fields)
        types << f.type;
    return types;
}

inline QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

// The Jet error number `open` throws, or 0 when it throws nothing.
template <typename F> int errorOf(F&& open) {
    try {
        open();
    } catch (const db::DbError& e) {
        return e.number();
    }
    return 0;
}

} // namespace tamion::sources::testing
