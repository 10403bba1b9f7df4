#pragma once

#include "lists/ListPicker.h"

class QWidget;

namespace tamion {
class Prompter;
}

namespace drenvik {

// Answers the list manager's questions with the list windows: SelectList, MSelList, an input box, the font
// dialog and the field window of a new list.
class WidgetListPicker : public ListPicker {
public:
    WidgetListPicker(tamion::Prompter& prompter, QWidget* parent) : prompter_(prompter), parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    QString selectOne(const QStringList& entries, const QString& caption) override;
    QString selectSeveral(const QStringList& entries, const QString& caption) override;
    std::optional<QString> inputText(const QString& prompt, const QString& title,
                                     const QString& preset = {}) override;
    std::optional<QFont> chooseFont(const QFont& current) override;
    std::optional<QStringList> askNewFields(const QString& path) override;
    std::optional<QString> chooseFilter(const QString& filter, const QList<FilterField>& fields) override;

private:
    tamion::Prompter& prompter_;
    QWidget* parent_;
};

} // namespace drenvik
