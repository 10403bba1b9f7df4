#pragma once

#include "db/AbstractRecordset.h"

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
class Recordset final : public AbstractRecordset {
public:
    using Bookmark = QByteArray;

    ~Recordset() override;

    // Fields of the result, in order, with their Jet types (known again after reopening a file).
    const QList<FieldDef>& fields() const override;
    int fieldIndex(const QString& name) const override; // case-insensitive; -1 when absent

    bool eof() const override;
    bool bof() const override;
    int recordCount() const override;      // all records of the result (DAO's count after MoveLast)
    int absolutePosition() const override; // 0-based; -1 without a current record
    void setAbsolutePosition(int position) override;
    void moveFirst() override;
    void moveLast() override;
    void moveNext() override;
    void movePrevious() override;
    void move(int rows);

    Bookmark bookmark() const; // throws 3021 without a current record
    void setBookmark(const Bookmark& mark);

    // Find on a condition in Jet's dialect ("[인쇄선택] = TRUE", "[이름] LIKE '*김*'"). Conditions are
    // parsed, never spliced (3075 outside the grammar, 3070 for an unknown field). Returns true when found
    // (the found record becomes current); otherwise the position stays where it was and noMatch() is true.
    // Not for a table with a current index or a read-once query (3251).
    bool findFirst(const QString& condition) override;
    bool findNext(const QString& condition) override;
    bool findPrevious(const QString& condition);
    bool findLast(const QString& condition);
    bool noMatch() const;

    // Table-type only: choose a named index, then Seek with "=", ">=", ">", "<=", "<" on its key fields
    // (fewer keys than index fields compare on the leading fields). After a seek that found nothing,
    // noMatch() is true and there is no current record (eof()). Moving on goes through the index's order.
    void setIndex(const QString& indexName);
    QString index() const;
    bool seek(const QString& comparison, const QVariantList& keys);

    using AbstractRecordset::setValue;
    using AbstractRecordset::value;
    QVariant value(int field) const override;
    void setValue(int field, const QVariant& value) override; // only between edit()/addNew() and update()

    bool updatable() const override;
    EditMode editMode() const override;
    void addNew() override;
    void edit() override;
    void update() override; // writes; after addNew the position stays where it was (as DAO does)
    void cancelUpdate() override;
    void deleteCurrent() override; // the deleted record stays current but reads fail with 3167 until a move
    Bookmark lastModified() const;

    void requery() override;

private:
    struct Impl;
    explicit Recordset(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
    friend struct detail::RecordsetFactory;
};

} // namespace tamion::db
