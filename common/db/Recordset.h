#pragma once

#include "db/DbError.h"
#include "db/Schema.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <memory>

namespace tamion::db {

class Database;
namespace detail {
struct RecordsetFactory;
}

// A DAO-style recordset: a dynaset over a query or a table-type recordset.
// Navigation keeps DAO's rules: after the last record EOF is true, before the first BOF is true; reading a
// value with no current record throws 3021. Values are QVariant with a real Null (QVariant of the field's
// type with isNull()) distinct from empty text. Types by field: yes/no bool; byte, integer and long int;
// single float; double and currency double; date QDateTime; text and memo QString; long binary QByteArray.
class Recordset {
public:
    using Bookmark = QByteArray;
    enum class EditMode { None, Edit, AddNew };

    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // Fields of the result, in order, with their Jet types (known again after reopening a file).
    const QList<FieldDef>& fields() const;
    int fieldIndex(const QString& name) const; // case-insensitive; -1 when absent

    bool eof() const;
    bool bof() const;
    int recordCount() const; // all records of the result (DAO's count after MoveLast)
    int absolutePosition() const; // 0-based; -1 without a current record
    void setAbsolutePosition(int position);
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    void move(int rows);

    Bookmark bookmark() const; // throws 3021 without a current record
    void setBookmark(const Bookmark& mark);

    // Find on a condition in Jet's dialect ("[인쇄선택] = TRUE", "[이름] LIKE '*김*'"). Conditions are parsed,
    // never spliced (3075 outside the grammar, 3070 for an unknown field). Returns true when found (the found
    // record becomes current); otherwise the position stays where it was and noMatch() is true. Not for a
    // table with a current index or a read-once query (3251).
    bool findFirst(const QString& condition);
    bool findNext(const QString& condition);
    bool findPrevious(const QString& condition);
    bool findLast(const QString& condition);
    bool noMatch() const;

    // Table-type only: choose a named index, then Seek with "=", ">=", ">", "<=", "<" on its key fields
    // (fewer keys than index fields compare on the leading fields). After a seek that found nothing, noMatch()
    // is true and there is no current record (eof()). Moving on goes through the index's order.
    void setIndex(const QString& indexName);
    QString index() const;
    bool seek(const QString& comparison, const QVariantList& keys);

    QVariant value(int field) const;
    QVariant value(const QString& field) const; // throws 3265 for an unknown name
    void setValue(int field, const QVariant& value); // only between edit()/addNew() and update()
    void setValue(const QString& field, const QVariant& value);

    bool updatable() const;
    EditMode editMode() const;
    void addNew();
    void edit();
    void update(); // writes; after addNew the position stays where it was (as DAO does)
    void cancelUpdate();
    void deleteCurrent(); // the deleted record stays current but reads fail with 3167 until a move
    Bookmark lastModified() const;

    void requery();

private:
    struct Impl;
    explicit Recordset(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
    friend struct detail::RecordsetFactory;
};

} // namespace tamion::db
