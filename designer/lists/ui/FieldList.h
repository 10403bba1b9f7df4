#pragma once

// wlFieldList: fills a list or combo control with the link's field names and enables it exactly when linked.

class QComboBox;
class QListWidget;

namespace drenvik {

class ListLink;

void wlFieldList(QComboBox& control, const ListLink& list, bool allTypes);
void wlFieldList(QListWidget& control, const ListLink& list, bool allTypes);

} // namespace drenvik
