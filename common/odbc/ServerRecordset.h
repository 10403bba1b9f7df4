#pragma once

// A recordset over one table of a database server: the server selects and orders the records, which are
// read forwards as far as anyone looks (every driver reads so; a count reads them all); moving,
// reading and finding keep DAO's rules (EOF after the last record, BOF before the first, 3021 without a
// current record). Edits go to the server by the table's primary key; without one the recordset is
// read-only (3027). Like a dynaset, an edited record keeps its place and an added one goes to the end
// until requery.

#include "db/AbstractRecordset.h"

#include <QByteArray>
#include <QVariant>
#include <memory>

namespace tamion::odbc {

namespace detail {
struct Connection;
}

class ServerRecordset final : public db::AbstractRecordset {
public:
    ~ServerRecordset() override;

    const QList<db::FieldDef>& fields() const override;
    int fieldIndex(const QString& name) const override; // case-insensitive; -1 when absent
    const QStringList& primaryKey() const;

    bool eof() const override;
    bool bof() const override;
    int recordCount() const override;
    int absolutePosition() const override; // 0-based; -1 without a current record
    void setAbsolutePosition(int position) override;
    void moveFirst() override;
    void moveLast() override;
    void moveNext() override;
    void movePrevious() override;

    // Finds on a condition in Jet's dialect, evaluated by the server (needs the primary key: 3251 without
    // one). The found record becomes current; otherwise the position stays and the result is false.
    bool findFirst(const QString& condition) override;
    bool findNext(const QString& condition) override;

    using AbstractRecordset::setValue;
    using AbstractRecordset::value;
    QVariant value(int field) const override;

    bool updatable() const override;
    EditMode editMode() const override;
    void edit() override;
    void addNew() override;
    void setValue(int field, const QVariant& value) override; // only between edit()/addNew() and update()
    void update() override;
    void cancelUpdate() override;
    void deleteCurrent() override;

    // Runs the query again: the server's current records, the first one current.
    void requery() override;

private:
    friend class ServerDatabase;
    struct Impl;
    explicit ServerRecordset(std::unique_ptr<Impl> impl);
    static std::unique_ptr<ServerRecordset> open(std::shared_ptr<detail::Connection> connection,
                                                 const QString& table, QList<db::FieldDef> fields,
                                                 QStringList primaryKey, const QString& condition,
                                                 const QString& order);
    std::unique_ptr<Impl> d;
};

} // namespace tamion::odbc
