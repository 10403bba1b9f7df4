/*
 * Walks a list's records forwards and tells which are ticked for printing and what copies value
 * each holds. The constructor looks up the fields once by list kind, and later reads go by those
 * indexes. An index below zero means no such field: the record then counts as selected, or its
 * copies value is Null.
 */
#include "print/PrintRecords.h"

#include "lists/LinkRecordset.h"
#include "lists/ListFile.h"
#include "lists/SourceKinds.h"

namespace drenvik {

RecordFields recordFieldsOf(qint16 dbType) {
    return {dbType == dbListFile || dbType == dbAvery, dbType == dbListFile};
}

bool PrintRecords::findFirstSelected() {
    if (!moveFirst()) return false;
    // The first record is tested here because findNextSelected moves before it tests.
    return selected() || findNextSelected();
}

bool PrintRecords::findNextSelected() {
    while (moveNext())
        if (selected()) return true;
    return false;
}

RecordsetRecords::RecordsetRecords(LinkRecordset& recordset, qint16 dbType) : recordset_(recordset) {
    if (dbType == dbListFile) {
        selectionField_ = recordset.fieldIndex(FieldPrintSelect);
        copiesField_ = recordset.fieldIndex(FieldPrintCopies);
    } else if (dbType == dbAvery) {
        selectionField_ = recordset.fieldIndex(QStringLiteral("PRCNT"));
        // Without a column named PRCNT the first column serves, whatever its name.
        if (selectionField_ < 0 && !recordset.fields().isEmpty()) selectionField_ = 0;
    }
}

bool RecordsetRecords::moveFirst() {
    if (recordset_.recordCount() == 0) return false;
    recordset_.moveFirst();
    return !recordset_.eof();
}

bool RecordsetRecords::moveNext() {
    if (recordset_.eof()) return false;
    recordset_.moveNext();
    return !recordset_.eof();
}

bool RecordsetRecords::moveTo(int position) {
    // With 5 records, positions 0 to 4 are accepted; any other leaves the current record
    // unchanged.
    if (position < 0 || position >= recordset_.recordCount()) return false;
    recordset_.setAbsolutePosition(position);
    return true;
}

int RecordsetRecords::position() const {
    return recordset_.absolutePosition();
}

bool RecordsetRecords::selected() const {
    if (selectionField_ < 0) return true;
    const QVariant value = recordset_.value(selectionField_);
    return !value.isNull() && value.toBool();
}

QVariant RecordsetRecords::copiesValue() const {
    return copiesField_ < 0 ? QVariant() : recordset_.value(copiesField_);
}

} // namespace drenvik
