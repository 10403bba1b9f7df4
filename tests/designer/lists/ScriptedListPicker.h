#pragma once

#include "lists/ListPicker.h"

#include <deque>
#include <functional>

// Answers the list manager's pickers from what a test queued, and records what was offered.
class ScriptedListPicker : public drenvik::ListPicker {
public:
    std::deque<QString> choices; // selectOne answers in order; none left chooses nothing
    std::deque<QString> several;
    std::deque<std::optional<QString>> texts;
    std::optional<QFont> font;
    // The field window of a new list; unset cancels.
    std::function<std::optional<QStringList>(const QString& path)> newFields;
    QList<QStringList> offered;
    QStringList captions;

    QString selectOne(const QStringList& entries, const QString& caption) override {
        offered << entries;
        captions << caption;
        return next(choices);
    }
    QString selectSeveral(const QStringList& entries, const QString& caption) override {
        offered << entries;
        captions << caption;
        return next(several);
    }
    QStringList presets; // what each input box was preset with
    std::optional<QString> inputText(const QString&, const QString& title, const QString& preset) override {
        captions << title;
        presets << preset;
        if (texts.empty()) return std::nullopt;
        auto text = texts.front();
        texts.pop_front();
        return text;
    }
    std::optional<QFont> chooseFont(const QFont&) override { return font; }
    // Record selection; unset cancels.
    std::function<std::optional<QString>(const QString& filter, const QList<drenvik::FilterField>& fields)>
        filter;
    std::optional<QString> chooseFilter(const QString& old,
                                        const QList<drenvik::FilterField>& fields) override {
        return filter ? filter(old, fields) : std::nullopt;
    }
    std::optional<QStringList> askNewFields(const QString& path) override {
        return newFields ? newFields(path) : std::nullopt;
    }

private:
    static QString next(std::deque<QString>& queue) {
        if (queue.empty()) return {};
        QString answer = queue.front();
        queue.pop_front();
        return answer;
    }
};
