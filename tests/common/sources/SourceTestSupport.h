#pragma once

// Helpers the source tests share: reading every row, listing field names and types, asserting errors.

#include "sources/Source.h"

#include <QFile>
#include <QProcess>
#include <QtTest>

namespace tamion::sources::testing {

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

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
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

// Runs /usr/bin/python3 with `script`; returns its exit code (output goes to the test log).
inline int runPython(const QString& script, const QStringList& args = {}) {
    QProcess python;
    python.setProcessChannelMode(QProcess::ForwardedChannels);
    python.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + args);
    if (!python.waitForFinished(60000)) return -1;
    return python.exitStatus() == QProcess::NormalExit ? python.exitCode() : -1;
}

} // namespace tamion::sources::testing
