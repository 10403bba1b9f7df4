#pragma once

// Exported files read back as a spreadsheet program reads them, outside this program's own readers: a
// workbook through openpyxl, comma-separated text through Python's csv module (UTF-8 with its mark).

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStringList>

namespace fixtures {

// The cells of a workbook's first sheet or of a text file, row by row (empty cells as empty text).
inline QList<QStringList> spreadsheetRows(const QString& path) {
    QProcess python;
    python.start(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import csv, json, sys, openpyxl\n"
                        "path = sys.argv[1]\n"
                        "if path.endswith('.xlsx'):\n"
                        "    rows = openpyxl.load_workbook(path).worksheets[0].iter_rows(values_only=True)\n"
                        "else:\n"
                        "    rows = csv.reader(open(path, newline='', encoding='utf-8-sig'))\n"
                        "print(json.dumps([['' if v is None else str(v) for v in row] for row in rows]))"),
         path});
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        qWarning("%s", python.readAllStandardError().constData());
        return {};
    }
    QList<QStringList> rows;
    for (const QJsonValue& row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        QStringList cells;
        for (const QJsonValue& cell : row.toArray())
            cells << cell.toString();
        rows << cells;
    }
    return rows;
}

} // namespace fixtures
