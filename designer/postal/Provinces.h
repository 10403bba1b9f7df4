#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace drenvik {

// Accepted spellings of each province, one row per province; column 0 is the canonical spelling that
// replaces any spelling of its row in a search. The 17th row, 세종, is the province the directory gained.
const QList<QStringList>& provinceNames();

// The short name of each row of provinceNames(), as the official directory spells its ZIP1 column.
const QStringList& provinceShortNames();

// The provinces as the postal windows list them (tree roots, the add dialog's choices), short names.
const QStringList& directoryProvinces();

} // namespace drenvik
