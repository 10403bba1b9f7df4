#pragma once

// Reading one result page of the business directory: every record marker "▣" sits in the record's name cell,
// the phone and address cells follow it, and a page with a following page shows the image "i_next.gif".

#include <QList>
#include <QString>
#include <QStringList>

namespace kestal {

struct ParsedPage {
    // One entry's six values per record, in page order.
    QList<QStringList> records;
    bool hasNextPage = false;
};

// The records of the page's HTML text. A record whose cells cannot be found (a cell that never closes) gives
// nothing, and the next marker is read.
ParsedPage wlParsePage(const QString& html);

// Name and business type from the name cell's text: the last bracketed part is the type, and a bracketed "대"
// (a head office mark) before or after it is dropped.
QPair<QString, QString> splitNameAndType(const QString& nameText);

struct AddressParts {
    QString address;
    QString detail;
    QString postalCode;
};

// The address cell's text: a leading "[123-456]" is the postal code, a bracketed tail the detail.
AddressParts splitAddress(const QString& addressText);

} // namespace kestal
