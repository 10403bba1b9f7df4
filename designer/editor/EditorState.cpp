/*
 * Keeps the current index and the group flag here while each object carries its own Selected flag,
 * so the list passed in must be the one the index refers to.
 */
#include "editor/EditorState.h"

namespace drenvik {

void EditorState::clearSelection(QList<DesignObject>& objects) {
    multiSelect_ = false;
    for (DesignObject& object : objects)
        object.Selected = false;
}

void EditorState::selectOnly(QList<DesignObject>& objects, int index) {
    clearSelection(objects);
    if (index >= 0 && index < objects.size()) {
        objects[index].Selected = true;
        current_ = index;
    } else {
        current_ = -1;
    }
}

void EditorState::addToSelection(QList<DesignObject>& objects, int index) {
    // An index outside the list leaves the group flag unchanged too.
    if (index < 0 || index >= objects.size()) return;
    multiSelect_ = true;
    objects[index].Selected = true;
}

void EditorState::forgetSelection() {
    current_ = -1;
    multiSelect_ = false;
}

} // namespace drenvik
