#pragma once

// The link's open recordset (ListRecordset), whatever holds the records: the engine (list files and the
// snapshots of foreign files) or a database server through ODBC. What the windows, the renderer and the print
// run do with the link's records goes through here.

#include "db/DbError.h"
#include "db/Schema.h"

#include <QVariant>
#include <memory>

namespace drenvik {

class LinkRecordset {
public:
    virtual ~LinkRecordset() = default;

    virtual const QList<tamion::db::FieldDef>& fields() const = 0;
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
    // Find on a condition in Jet's dialect; the found record becomes current.
    virtual bool findFirst(const QString& condition) = 0;
    virtual bool findNext(const QString& condition) = 0;

    virtual QVariant value(int field) const = 0; // throws 3021 without a current record
    QVariant value(const QString& field) const {
        const int index = fieldIndex(field);
        if (index < 0)
            throw tamion::db::DbError(tamion::db::jet::ItemNotFound,
                                      QStringLiteral("Item not found in this collection."));
        return value(index);
    }

    // Edits reach what holds the records; a recordset that is not updatable throws 3027.
    virtual bool updatable() const = 0;
    virtual void edit() = 0;
    virtual void addNew() = 0;
    virtual void setValue(int field, const QVariant& value) = 0;
    virtual void update() = 0;
    virtual void cancelUpdate() = 0;
    virtual void deleteCurrent() = 0;
    virtual void requery() = 0;
};

// A LinkRecordset over a recordset of the engine or of a server, which it owns.
template <class Backend> class LinkRecordsetOver final : public LinkRecordset {
public:
    explicit LinkRecordsetOver(std::unique_ptr<Backend> backend) : r_(std::move(backend)) {}
    Backend& backend() { return *r_; }

    const QList<tamion::db::FieldDef>& fields() const override { return r_->fields(); }
    int fieldIndex(const QString& name) const override { return r_->fieldIndex(name); }
    bool eof() const override { return r_->eof(); }
    bool bof() const override { return r_->bof(); }
    int recordCount() const override { return r_->recordCount(); }
    int absolutePosition() const override { return r_->absolutePosition(); }
    void setAbsolutePosition(int position) override { r_->setAbsolutePosition(position); }
    void moveFirst() override { r_->moveFirst(); }
    void moveLast() override { r_->moveLast(); }
    void moveNext() override { r_->moveNext(); }
    void movePrevious() override { r_->movePrevious(); }
    bool findFirst(const QString& condition) override { return r_->findFirst(condition); }
    bool findNext(const QString& condition) override { return r_->findNext(condition); }
    using LinkRecordset::value;
    QVariant value(int field) const override { return r_->value(field); }
    bool updatable() const override { return r_->updatable(); }
    void edit() override { r_->edit(); }
    void addNew() override { r_->addNew(); }
    void setValue(int field, const QVariant& value) override { r_->setValue(field, value); }
    void update() override { r_->update(); }
    void cancelUpdate() override { r_->cancelUpdate(); }
    void deleteCurrent() override { r_->deleteCurrent(); }
    void requery() override { r_->requery(); }

private:
    std::unique_ptr<Backend> r_;
};

template <class Backend> std::unique_ptr<LinkRecordset> linkRecordset(std::unique_ptr<Backend> backend) {
    return std::make_unique<LinkRecordsetOver<Backend>>(std::move(backend));
}

} // namespace drenvik
