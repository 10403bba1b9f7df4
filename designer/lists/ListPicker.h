#pragma once

// What the list manager and list creation ask the user beyond messages and file dialogs. The list windows
// answer it (WidgetListPicker); tests script it.

#include "lists/RecordFilter.h"

#include <QFont>
#include <QStringList>
#include <optional>

namespace drenvik {

class ListPicker {
public:
    virtual ~ListPicker() = default;
    // SelectList returning the text: the chosen entry, empty when none was chosen.
    virtual QString selectOne(const QStringList& entries, const QString& caption) = 0;
    // MSelList: the ticked entries joined by "," in list order, empty when cancelled.
    virtual QString selectSeveral(const QStringList& entries, const QString& caption) = 0;
    // An input box preset with `preset`; nullopt when cancelled.
    virtual std::optional<QString> inputText(const QString& prompt, const QString& title,
                                             const QString& preset = {}) = 0;
    // The font dialog preset with `current`; nullopt when cancelled.
    virtual std::optional<QFont> chooseFont(const QFont& current) = 0;
    // Record selection (wlRSFilter) opened on `filter`, offering `fields`: the new condition (empty for every
    // record); nullopt when cancelled.
    virtual std::optional<QString> chooseFilter(const QString& filter, const QList<FilterField>& fields) = 0;
    // The field window of a new list file at `path`: the user's field names in order; nullopt on "취소".
    virtual std::optional<QStringList> askNewFields(const QString& path) = 0;
};

} // namespace drenvik
