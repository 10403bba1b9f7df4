#pragma once

#include "lists/SourceKinds.h"

#include <QStringList>
#include <optional>

namespace drenvik {

// What opening a source asks the user beyond messages and file dialogs: the table of a several-tables source,
// the delimiter of a text file, the ODBC data source and a server's password. The list windows answer it
// (WidgetListChooser); tests script it.
class ListChooser {
public:
    virtual ~ListChooser() = default;
    // One table out of `tables` (SelectList with the caption "테이블 선택"); empty when none was chosen.
    virtual QString chooseTable(const QStringList& tables) = 0;
    // The delimiter of a text file (wlGetSepText); nullopt when cancelled.
    virtual std::optional<TextFormat> chooseTextFormat() = 0;
    // An ODBC data source: the attributes of a connection string ("DSN=주소록" or "DRIVER={...};..."), empty
    // when cancelled.
    virtual QString chooseDataSource() = 0;
    // The password of a server that wants one (`source` names it); nullopt when cancelled. Only ever passed
    // to the connection.
    virtual std::optional<QString> askPassword(const QString& source) = 0;
};

} // namespace drenvik
