#pragma once

// The data sources unixODBC knows (SQLDataSources): the user's, from ODBCINI or ~/.odbc.ini, then the
// system's.

#include <QList>
#include <QString>
#include <QStringList>

namespace tamion::odbc {

struct DataSource {
    QString name;
    QString description; // the driver's description
    bool system = false;
    friend bool operator==(const DataSource&, const DataSource&) = default;
};

QList<DataSource> dataSources();
// The names of the drivers unixODBC registers (SQLDrivers: odbcinst.ini, system or ODBCSYSINI).
QStringList driverNames();

} // namespace tamion::odbc
