#pragma once

// What the list manager may do with a list of each kind, and the small rules of its records: the query it
// opens, the position caption, the record that becomes current after a delete, full-width postal codes.

#include <QString>

namespace drenvik {

struct ListKindRules {
    QString selectionField; // the field "인쇄 대상" and the mark-all buttons write; empty: no print selection
    bool copies = false;        // "인쇄매수" and its box (list files only)
    bool fieldCommands = false; // adding and deleting fields, input forms (list files only)
    bool exportable = true;     // "내보내기(&S)..."
};

// By kind: list files select with 인쇄선택, Avery data files with PRCNT; the control's and the companion
// programs' data files cannot be exported. A list opened read-only cannot change at all: `writable` false
// takes away the selection and the field commands.
ListKindRules listKindRules(qint16 kind, bool writable);

// The sort entry "-입력순서-" (the order of input).
inline const QString InputOrderEntry = QStringLiteral("-입력순서-");

// The order the window's query sorts by (the text after ORDER BY, or empty): a chosen field in the chosen
// direction; for "-입력순서-" list files by 일련번호 in that direction, other kinds in stored order.
QString sortOrder(qint16 kind, const QString& field, bool descending);
// The window's query as the engine reads it: "Select * From [table] WHERE filter ORDER BY order".
QString windowQuery(const QString& table, const QString& filter, const QString& order);

// (position + 1) "/" count, or "NEW/" count right after a record was added or copied.
QString positionCaption(int position, int count, bool added);

// The record current after the one at `deleted` was deleted and the list read again (`remaining` records):
// the one that took its place, or the new last one when it was the last; -1 when none is left.
int currentAfterDelete(int deleted, int remaining);

// wlZipToWide: ASCII digits and the hyphen become their full-width forms; everything else stays.
QString wlZipToWide(const QString& text);

// wlMarkAll's statement on the list's database (its two blanks kept).
QString markAllStatement(const QString& table, const QString& field, bool mark);

} // namespace drenvik
