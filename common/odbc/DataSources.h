#pragma once

// The data sources unixODBC knows (SQLDataSources): the user's, from ODBCINI or ~/.odbc.ini, then the
// system's.

#include <QList>
#include <QString>

namespace tamion::odbc {

struct DataSource {
    QString name;
    QString description; // the driver's description
    bool system = false;
    friend bool operator==(const DataSource&, const DataSource&) = default;
};

QList<DataSource> dataSources();

} // namespace tamion::odbc
