#pragma once

#include "lists/ListChooser.h"
#include "prompt/Prompter.h"

class QWidget;

namespace drenvik {

// Answers the list link's questions with the list windows: SelectList for the table, wlGetSepText for the
// delimiter (opening on the last choice), frmOdbcSource for the ODBC data source and a hidden box for a
// server's password.
class WidgetListChooser : public ListChooser {
public:
    WidgetListChooser(tamion::Prompter& prompter, QWidget* parent) : prompter_(prompter), parent_(parent) {}
    QString chooseTable(const QStringList& tables) override;
    std::optional<TextFormat> chooseTextFormat() override;
    QString chooseDataSource() override;
    std::optional<QString> askPassword(const QString& source) override;

private:
    tamion::Prompter& prompter_;
    QWidget* parent_;
    TextFormat lastTextFormat_;
};

} // namespace drenvik
