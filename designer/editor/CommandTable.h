#pragma once

// The design window's commands as one table: each row names a menu item or toolbar button with its caption,
// shortcut, image, what it does and when it can be used. A row without a handler is a command a later part of
// the editor builds: it shows disabled until then.

#include <QHash>
#include <QKeySequence>
#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QMenuBar;
class QObject;
class QToolBar;

namespace drenvik {

struct Command {
    QString name;    // the item's name ("mnuNew", "keyPointer")
    QString caption; // the menu caption, or the button's tip
    QKeySequence shortcut = {};
    QString icon = {};                      // an image of :/icons ("keyNew" for :/icons/keyNew.svg)
    std::function<void()> run = {};         // empty: not built yet
    std::function<bool()> enabledWhen = {}; // the enable rule; empty: whenever it has a handler
    bool checkable = false;
    bool checked = false;
    bool visible = true;
};

// A menu or a toolbar by its items' names; "-" is a separator, "-name" a separator others show or hide.
struct CommandLayout {
    QString caption;
    QStringList items;
};

class CommandTable {
public:
    explicit CommandTable(QObject* owner) : owner_(owner) {}

    QAction* add(const Command& command);
    // A toolbar button that runs the command `commandName` and follows its enable rule.
    QAction* addButton(const QString& key, const QString& tip, const QString& commandName);

    QAction* action(const QString& name) const { return actions_.value(name); }
    // Asks every enable rule again (after the design, the selection or the link changed).
    void updateEnabled();

    void fillMenuBar(QMenuBar* bar, const QList<CommandLayout>& menus);
    void fillToolBar(QToolBar* bar, const QStringList& items);

private:
    QAction* separator(const QString& item);

    QObject* owner_;
    QHash<QString, QAction*> actions_;
    QHash<QString, Command> commands_;
};

} // namespace drenvik
