#pragma once

// What a print run needs from the link's recordset: a walk in the recordset's own order, the selection of
// each record and its copies field. Every step is one move; a run touches each record once.

#include <QVariant>

namespace drenvik {

class LinkRecordset;

// The per-record fields a kind of list has: a selection (list files and Avery data files) and its own copies
// (list files).
struct RecordFields {
    bool selection = false;
    bool copies = false;
};
RecordFields recordFieldsOf(qint16 dbType);

class PrintRecords {
public:
    virtual ~PrintRecords() = default;
    virtual bool moveFirst() = 0;             // false when there is no record
    virtual bool moveNext() = 0;              // false past the last record
    virtual bool moveTo(int position) = 0;    // 0-based; false when there is no such record
    virtual int position() const = 0;         // 0-based position of the current record
    virtual bool selected() const = 0;        // the selection field is true (not Null, not false)
    virtual QVariant copiesValue() const = 0; // the record's 인쇄매수 (Null when the list has none)

    // Find first / find next on the selection field, walking forwards.
    bool findFirstSelected();
    bool findNextSelected();
};

// The walk over the link's live recordset. The selection field is 인쇄선택 for list files and PRCNT (the
// first column) for Avery data files; other kinds have none and every record counts as selected.
class RecordsetRecords : public PrintRecords {
public:
    RecordsetRecords(LinkRecordset& recordset, qint16 dbType);
    bool moveFirst() override;
    bool moveNext() override;
    bool moveTo(int position) override;
    int position() const override;
    bool selected() const override;
    QVariant copiesValue() const override;

private:
    LinkRecordset& recordset_;
    int selectionField_ = -1;
    int copiesField_ = -1;
};

} // namespace drenvik
