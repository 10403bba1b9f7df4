#pragma once

// What every recordset offers, whatever holds its records: the engine (list files, the snapshots of foreign
// files) or a database server through ODBC. Links, the renderer's record source and the print run read and
// edit records through this alone. DAO's rules hold for all: EOF after the last record, BOF before the first,
// reading a value without a current record throws 3021, a recordset that is not updatable throws 3027.

#include "db/DbError.h"
#include "db/Schema.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace tamion::db {

class AbstractRecordset {
public:
    enum class EditMode { None, Edit, AddNew };

    virtual ~AbstractRecordset() = default;

    virtual const QList<FieldDef>& fields() const = 0;
    virtual int fieldIndex(const QString& name) const = 0; // case-insensitive; -1 when absent

    virtual bool eof() const = 0;
    virtual bool bof() const = 0;
    virtual int recordCount() const = 0;
    virtual int absolutePosition() const = 0; // 0-based; -1 without a current record
    virtual void setAbsolutePosition(int position) = 0;
    virtual void moveFirst() = 0;
    virtual void moveLast() = 0;
    virtual void moveNext() = 0;
    virtual void movePrevious() = 0;

    // Find on a condition in Jet's dialect, parsed, never spliced. The found record becomes current;
    // otherwise the position stays where it was and the result is false.
    virtual bool findFirst(const QString& condition) = 0;
    virtual bool findNext(const QString& condition) = 0;

    virtual QVariant value(int field) const = 0;
    QVariant value(const QString& field) const; // throws 3265 for an unknown name

    virtual bool updatable() const = 0;
    virtual EditMode editMode() const = 0;
    virtual void edit() = 0;
    virtual void addNew() = 0;
    virtual void setValue(int field, const QVariant& value) = 0; // only between edit()/addNew() and update()
    void setValue(const QString& field, const QVariant& value);  // throws 3265 for an unknown name
    virtual void update() = 0;
    virtual void cancelUpdate() = 0;
    virtual void deleteCurrent() = 0;

    // Runs the query again: the current records, the first one current.
    virtual void requery() = 0;

protected:
    AbstractRecordset() = default;
    AbstractRecordset(const AbstractRecordset&) = delete;
    AbstractRecordset& operator=(const AbstractRecordset&) = delete;

private:
    int knownFieldIndex(const QString& name) const;
};

} // namespace tamion::db
