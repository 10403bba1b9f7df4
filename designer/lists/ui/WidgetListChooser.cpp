#include "lists/ui/WidgetListChooser.h"

#include "lists/ui/frmOdbcSource.h"
#include "lists/ui/frmSelList.h"
#include "lists/ui/frmTextformat.h"

namespace drenvik {

QString WidgetListChooser::chooseTable(const QStringList& tables) {
    return SelectList(tables, true, QStringLiteral("테이블 선택"), false, parent_);
}

TextFormat WidgetListChooser::chooseTextFormat() {
    return wlGetSepText(prompter_, parent_);
}

QString WidgetListChooser::chooseDataSource() {
    return GetOdbcSource(parent_);
}

std::optional<QString> WidgetListChooser::askPassword(const QString& source) {
    return GetServerPassword(source, parent_);
}

} // namespace drenvik
