#pragma once

#include "lists/ListChooser.h"
#include "prompt/Prompter.h"

class QWidget;

namespace drenvik {

// Answers the list link's questions with the list windows: SelectList for the table, wlGetSepText for the
// delimiter.
class WidgetListChooser : public ListChooser {
public:
    WidgetListChooser(tamion::Prompter& prompter, QWidget* parent) : prompter_(prompter), parent_(parent) {}
    QString chooseTable(const QStringList& tables) override;
    TextFormat chooseTextFormat() override;

private:
    tamion::Prompter& prompter_;
    QWidget* parent_;
};

} // namespace drenvik
