#pragma once

// Making a new list file ("새 목록(&N)..."): the file, its fields, the file made with one empty record, and
// the new list linked to the design.

#include "document/session/AppState.h"

#include <QStringList>

namespace drenvik {

class ListLink;
class ListPicker;

// wlCreateListFile: replaces any file at `path` with a list file of DATA1 (system fields, then `fields` as
// text) holding one empty record selected for printing. A half-made file is removed; errors are thrown
// (DbError).
void wlCreateListFile(const QString& path, const QStringList& fields);

// CreateDB: asks for the file (a chosen file that exists asks before it is replaced) and the fields, makes
// the list file and links it; true on success. Engine errors are reported.
bool CreateDB(ListLink& list, ListPicker& picker, const QString& appFolder);

// wlNewList: CreateDB; when it fails the help panel says so and the link stays as it was; when it succeeds
// the list manager opens on the new list in its input-form view.
bool wlNewList(AppState& state, ListLink& list, ListPicker& picker);

} // namespace drenvik
