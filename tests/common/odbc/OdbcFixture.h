#pragma once

// The running ODBC fixture (odbc_fixture.sh): its private odbc.ini and the server's port.

#include <QFile>
#include <QString>
#include <QTest>

namespace odbcfixture {

// Points unixODBC at the fixture's odbc.ini and odbcinst.ini; false when no fixture runs.
inline bool use() {
    QFile state(QStringLiteral(TAMION_ODBC_STATE));
    if (!state.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    bool found = false;
    for (const QByteArray& line : state.readAll().split('\n')) {
        if (line.startsWith("ODBCINI=")) {
            qputenv("ODBCINI", line.mid(8));
            found = true;
        } else if (line.startsWith("ODBCSYSINI=")) {
            qputenv("ODBCSYSINI", line.mid(11));
        }
    }
    return found;
}

inline const QString ServerPassword = QStringLiteral("odbc-test-pw");

} // namespace odbcfixture

#define USE_ODBC_FIXTURE()                                                                                   \
    if (!odbcfixture::use()) QSKIP("The ODBC fixture (odbc_fixture_start) is not running.")
