#pragma once

// Field and serial codes ("{#...}", "{$...}") are whole characters to the text editor: a key never deletes
// half of one, the caret steps over them, and a mouse selection widens to whole codes. These rules work on
// the editor's plain text and caret positions.

#include <QString>
#include <utility>

namespace drenvik {

// wlSelectionBracesOk: false exactly when the selected text holds one more "}" than "{".
bool wlSelectionBracesOk(const QString& selected);

// Whether Backspace (or Delete) must do nothing: with a selection [start, end) unless it holds only whole
// codes; without one when it would take a code's brace.
bool deleteRefused(const QString& text, int start, int end, bool backspace);

// Where the left or right arrow takes the caret from `position`: over a whole code when one is next to it.
int arrowTarget(const QString& text, int position, bool forward);

// A selection [start, end) that begins or ends inside a code, widened to take the code whole.
std::pair<int, int> widenToCodes(const QString& text, int start, int end);

} // namespace drenvik
