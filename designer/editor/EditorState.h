#pragma once

// The design window's editing state, free of widgets: the drawing tool, the current object and whether a
// group is selected. The window owns one; the edit commands and the canvas work through it.

#include "document/Model.h"

namespace drenvik {

class EditorState {
public:
    // CurrentTool: 0 the pointer, 1 to 8 the drawing tools.
    qint16 CurrentTool() const { return tool_; }
    void setTool(qint16 tool) { tool_ = tool; }

    // wlCurObj: the index of the current object, -1 for none.
    int wlCurObj() const { return current_; }
    // MultiSelect: a group of objects is selected.
    bool MultiSelect() const { return multiSelect_; }

    // wlClearSelection: no group, no object selected (the current object stays).
    void clearSelection(QList<DesignObject>& objects);
    // Selects object `index` alone and makes it current; an index outside the list selects nothing.
    void selectOnly(QList<DesignObject>& objects, int index);
    // Adds object `index` to the selection as part of a group; the current object stays.
    void addToSelection(QList<DesignObject>& objects, int index);
    void setCurrent(int index) { current_ = index; }
    void setMultiSelect(bool group) { multiSelect_ = group; }
    // No current object and no group (the objects are gone).
    void forgetSelection();

private:
    qint16 tool_ = 0;
    int current_ = -1;
    bool multiSelect_ = false;
};

} // namespace drenvik
