#pragma once

// One entry of the control's data list: six values joined by ";" (not escaped, so a value holding ";" shifts
// the later ones) and its tick, which means "to be printed".

#include <QList>
#include <QString>
#include <QStringList>

namespace kestal {

inline constexpr int DataFieldCount = 6;

// The six data fields in entry order: 상호(이름), 업종, 전화번호, 주소1, 주소2, 우편번호.
const QStringList& dataFieldNames();

// 1-based position of `name` among the data fields, or 0.
int dataFieldNumber(const QString& name);

struct DataLine {
    QString text;
    bool ticked = true;

    // Value number `field` (1 = 상호(이름) … 6 = 우편번호); empty past the entry's last value.
    QString value(int field) const;
};

QString joinDataValues(const QStringList& values);

// The number of ticked entries.
qsizetype tickedCount(const QList<DataLine>& lines);

} // namespace kestal
