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

} // namespace

QList<DataSource> dataSources() {
    QList<DataSource> sources;
    SQLHENV environment = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment))) return sources;
    SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    collect(environment, SQL_FETCH_FIRST_USER, false, sources);
    collect(environment, SQL_FETCH_FIRST_SYSTEM, true, sources);
    SQLFreeHandle(SQL_HANDLE_ENV, environment);
    return sources;
}

} // namespace tamion::odbc
