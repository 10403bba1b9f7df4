/*
 * Refills a combo box or a list widget from the field names of a link. One template serves both,
 * as clear and addItems come from no common Qt base class.
 */
#include "lists/ui/FieldList.h"

#include "lists/ListLink.h"

#include <QComboBox>
#include <QListWidget>

namespace drenvik {

namespace {

template <typename Control> void fill(Control& control, const ListLink& list, bool allTypes) {
    control.clear();
    control.addItems(list.fieldNames(allTypes));
    control.setEnabled(list.link().DataUsed);
}

} // namespace

void wlFieldList(QComboBox& control, const ListLink& list, bool allTypes) {
    fill(control, list, allTypes);
}
void wlFieldList(QListWidget& control, const ListLink& list, bool allTypes) {
    fill(control, list, allTypes);
}

} // namespace drenvik
