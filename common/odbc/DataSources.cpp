#include "odbc/DataSources.h"

#include <sql.h>
#include <sqlext.h>

namespace tamion::odbc {

namespace {

void collect(SQLHENV environment, SQLUSMALLINT first, bool system, QList<DataSource>& sources) {
    SQLCHAR name[SQL_MAX_DSN_LENGTH + 1];
    SQLCHAR description[512];
    SQLSMALLINT nameLength = 0, descriptionLength = 0;
    SQLUSMALLINT direction = first;
    while (SQL_SUCCEEDED(SQLDataSources(environment, direction, name, sizeof name, &nameLength, description,
                                        sizeof description, &descriptionLength))) {
        sources << DataSource{QString::fromUtf8(reinterpret_cast<const char*>(name)),
                              QString::fromUtf8(reinterpret_cast<const char*>(description)), system};
        direction = SQL_FETCH_NEXT;
    }
}

// Runs `ask` with an ODBC 3 environment of its own.
template <typename Ask> void withEnvironment(Ask ask) {
    SQLHENV environment = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment))) return;
    SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    ask(environment);
    SQLFreeHandle(SQL_HANDLE_ENV, environment);
}

} // namespace

QList<DataSource> dataSources() {
    QList<DataSource> sources;
    withEnvironment([&](SQLHENV environment) {
        collect(environment, SQL_FETCH_FIRST_USER, false, sources);
        collect(environment, SQL_FETCH_FIRST_SYSTEM, true, sources);
    });
    return sources;
}

QStringList driverNames() {
    QStringList names;
    withEnvironment([&](SQLHENV environment) {
        SQLCHAR name[512];
        SQLCHAR attributes[2048];
        SQLSMALLINT nameLength = 0, attributesLength = 0;
        SQLUSMALLINT direction = SQL_FETCH_FIRST;
        while (SQL_SUCCEEDED(SQLDrivers(environment, direction, name, sizeof name, &nameLength, attributes,
                                        sizeof attributes, &attributesLength))) {
            names << QString::fromUtf8(reinterpret_cast<const char*>(name));
            direction = SQL_FETCH_NEXT;
        }
    });
    return names;
}

} // namespace tamion::odbc
