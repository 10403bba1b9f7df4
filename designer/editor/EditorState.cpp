#include "editor/EditorState.h"

namespace drenvik {

void EditorState::selectOnly(QList<DesignObject>& objects, int index) {
    multiSelect_ = false;
    for (DesignObject& object : objects)
        object.Selected = false;
    if (index >= 0 && index < objects.size()) {
        objects[index].Selected = true;
        current_ = index;
    } else {
        current_ = -1;
    }
}

void EditorState::forgetSelection() {
    current_ = -1;
    multiSelect_ = false;
}

} // namespace drenvik
