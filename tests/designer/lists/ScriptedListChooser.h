#pragma once

#include "lists/ListChooser.h"

#include <QStringList>
#include <optional>

// Answers the link's questions from what a test set, and records what was offered and asked.
class ScriptedListChooser : public drenvik::ListChooser {
public:
    QString table; // the table to choose; empty chooses none
    std::optional<drenvik::TextFormat> textFormat = drenvik::TextFormat{}; // the delimiter; nullopt cancels
    QString dataSource;              // the ODBC connection attributes; empty cancels
    std::optional<QString> password; // the server's password; nullopt cancels
    QStringList offeredTables;
    int textFormatAsked = 0;
    int dataSourceAsked = 0;
    QStringList passwordAskedFor;

    QString chooseTable(const QStringList& tables) override {
        offeredTables = tables;
        return table;
    }
    std::optional<drenvik::TextFormat> chooseTextFormat() override {
        ++textFormatAsked;
        return textFormat;
    }
    QString chooseDataSource() override {
        ++dataSourceAsked;
        return dataSource;
    }
    std::optional<QString> askPassword(const QString& source) override {
        passwordAskedFor << source;
        return password;
    }
};
