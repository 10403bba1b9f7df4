#pragma once

#include "lists/ListChooser.h"

#include <QStringList>

// Answers the link's table and delimiter questions from what a test set, and records what was offered.
class ScriptedListChooser : public drenvik::ListChooser {
public:
    QString table;                  // the table to choose; empty chooses none
    drenvik::TextFormat textFormat; // the delimiter choice
    QStringList offeredTables;
    int textFormatAsked = 0;

    QString chooseTable(const QStringList& tables) override {
        offeredTables = tables;
        return table;
    }
    drenvik::TextFormat chooseTextFormat() override {
        ++textFormatAsked;
        return textFormat;
    }
};
