#include "odbc/ConnectPolicy.h"

#include "db/DbError.h"
#include "odbc/ConnectString.h"
#include "odbc/DataSources.h"

#include <algorithm>

namespace tamion::odbc {

namespace {

// Keys that name a file the driver manager or a driver reads, writes or loads.
const QStringList FileKeys{QStringLiteral("FILEDSN"),    QStringLiteral("SAVEFILE"),
                           QStringLiteral("SETUP"),      QStringLiteral("LOADEXT"),
                           QStringLiteral("TRACEFILE"),  QStringLiteral("TRACEDLL"),
                           QStringLiteral("LOGDIR"),     QStringLiteral("ODBCINI"),
                           QStringLiteral("ODBCSYSINI"), QStringLiteral("ODBCINSTINI")};

[[noreturn]] void refuse(const QString& part) {
    throw db::DbError(ConnectRefused,
                      QStringLiteral("연결 문자열의 '%1' 항목은 쓸 수 없어서 연결하지 않았습니다.\n\n"
                                     "시스템의 ODBC 설정에 등록된 데이터 원본 이름이나 드라이버 이름만 "
                                     "쓸 수 있고, 파일이나 라이브러리의 경로는 쓸 수 없습니다.")
                          .arg(part));
}

bool hasControlCharacter(const QString& text) {
    return std::ranges::any_of(text, [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

// A brace may only open and close a whole value, with none inside; anything else splits differently in
// our reader, Qt's and the driver manager's.
bool bracesAreUnambiguous(const QString& value) {
    if (!value.contains(u'{') && !value.contains(u'}')) return true;
    const QString inner = value.mid(1, value.size() - 2);
    return value.size() >= 2 && value.startsWith(u'{') && value.endsWith(u'}') && !inner.contains(u'{') &&
           !inner.contains(u'}');
}

bool registered(const QString& name, const QStringList& names) {
    return std::ranges::any_of(
        names, [&](const QString& known) { return known.compare(name, Qt::CaseInsensitive) == 0; });
}

QStringList dataSourceNames() {
    QStringList names;
    for (const DataSource& source : dataSources())
        names << source.name;
    return names;
}

} // namespace

void checkConnectAttributes(const QString& attributes) {
    if (hasControlCharacter(attributes)) refuse(attributes.simplified());
    // Qt's ODBC driver reads any string holding ".dsn" as the name of a file DSN.
    if (attributes.contains(QStringLiteral(".dsn"), Qt::CaseInsensitive)) refuse(attributes);
    QStringList seen;
    bool namesASource = false;
    for (const QString& part : connectAttributes(attributes)) {
        const QString key = part.section(u'=', 0, 0).trimmed();
        const QString value = part.section(u'=', 1).trimmed();
        if (!part.contains(u'=') || key.isEmpty() || key.contains(u'{') || key.contains(u'}') ||
            !bracesAreUnambiguous(value))
            refuse(part);
        if (registered(key, seen) || registered(key, FileKeys)) refuse(part);
        seen << key;
        const QString name = attributeValue(part, key);
        if (key.compare(QStringLiteral("DSN"), Qt::CaseInsensitive) == 0) {
            if (!registered(name, dataSourceNames())) refuse(part);
            namesASource = true;
        } else if (key.compare(QStringLiteral("DRIVER"), Qt::CaseInsensitive) == 0) {
            if (name.contains(u'/') || !registered(name, driverNames())) refuse(part);
            namesASource = true;
        }
    }
    // Without either the driver manager falls back to a default source the user never chose.
    if (!namesASource) refuse(attributes);
}

QString guardedPassword(const QString& password) {
    const bool plain =
        !password.contains(u';') && !password.startsWith(u'{') && password == password.trimmed();
    if (hasControlCharacter(password) || (!plain && password.contains(u'}')))
        throw db::DbError(
            ConnectRefused,
            QStringLiteral("암호에 제어 문자가 있거나 ';'와 '}'가 함께 있어서 연결하지 않았습니다."));
    return plain ? password : u'{' + password + u'}';
}

} // namespace tamion::odbc
