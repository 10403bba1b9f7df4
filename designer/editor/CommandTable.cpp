/*
 * Turns Command rows into actions and places them in menus and toolbars by name. add() keeps the
 * action and its row under the same name, which lets addButton borrow another row's handler and
 * updateEnabled ask the rules again later. Rows therefore have to be added before a button or
 * layout names them.
 */
#include "editor/CommandTable.h"

#include "editor/EditorIcons.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace drenvik {

QAction* CommandTable::add(const Command& command) {
    auto* action = new QAction(command.caption, owner_);
    action->setObjectName(command.name);
    if (!command.shortcut.isEmpty()) action->setShortcut(command.shortcut);
    if (!command.icon.isEmpty()) action->setIcon(editorIcon(command.icon));
    action->setCheckable(command.checkable);
    action->setChecked(command.checked);
    action->setVisible(command.visible);
    if (command.run) QObject::connect(action, &QAction::triggered, owner_, command.run);
    actions_.insert(command.name, action);
    commands_.insert(command.name, command);
    // The rule already runs here, so whatever it reads must exist when the row is added.
    action->setEnabled(command.run && (!command.enabledWhen || command.enabledWhen()));
    return action;
}

QAction* CommandTable::addButton(const QString& key, const QString& tip, const QString& commandName) {
    // The handler and rule are copied now; an unknown name gives an empty Command, and so a button
    // that stays disabled.
    const Command target = commands_.value(commandName);
    return add(Command{key, tip, {}, key, target.run, target.enabledWhen});
}

void CommandTable::updateEnabled() {
    // Walks the rows, not the actions, so named separators are left alone.
    for (auto it = commands_.cbegin(); it != commands_.cend(); ++it) {
        const Command& command = it.value();
        actions_.value(it.key())->setEnabled(command.run && (!command.enabledWhen || command.enabledWhen()));
    }
}

QAction* CommandTable::separator(const QString& item) {
    auto* action = new QAction(owner_);
    action->setSeparator(true);
    // A bare "-" stays unnamed, while "-sepLink" can be found as action("sepLink") to show or hide
    // it.
    if (item.size() > 1) {
        action->setObjectName(item.mid(1));
        actions_.insert(action->objectName(), action);
    }
    return action;
}

void CommandTable::fillMenuBar(QMenuBar* bar, const QList<CommandLayout>& menus) {
    for (const CommandLayout& layout : menus) {
        QMenu* menu = bar->addMenu(layout.caption);
        for (const QString& item : layout.items)
            menu->addAction(item.startsWith(u'-') ? separator(item) : actions_.value(item));
    }
}

void CommandTable::fillToolBar(QToolBar* bar, const QStringList& items) {
    for (const QString& item : items)
        bar->addAction(item.startsWith(u'-') ? separator(item) : actions_.value(item));
}

} // namespace drenvik
