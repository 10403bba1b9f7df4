/*
 * Forwards each question to a ready-made window under parent_ and returns its answer; the one
 * state that changes between calls is the last text format, which the next delimiter question
 * starts from.
 */
#include "lists/ui/WidgetListChooser.h"

#include "lists/ui/frmOdbcSource.h"
#include "lists/ui/frmSelList.h"
#include "lists/ui/frmTextformat.h"

namespace drenvik {

QString WidgetListChooser::chooseTable(const QStringList& tables) {
    return SelectList(tables, true, QStringLiteral("테이블 선택"), false, parent_);
}

std::optional<TextFormat> WidgetListChooser::chooseTextFormat() {
    const std::optional<TextFormat> chosen = wlGetSepText(prompter_, lastTextFormat_, parent_);
    // A cancelled window leaves the remembered format as it was.
    if (chosen) lastTextFormat_ = *chosen;
    return chosen;
}

QString WidgetListChooser::chooseDataSource() {
    return GetOdbcSource(parent_);
}

std::optional<QString> WidgetListChooser::askPassword(const QString& source) {
    return GetServerPassword(source, parent_);
}

} // namespace drenvik
