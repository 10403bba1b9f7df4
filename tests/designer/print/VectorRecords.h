#pragma once

// Records held in memory for table tests of the placement: each with its selection and copies value.

#include "print/PrintRecords.h"

#include <QList>

struct TestRecord {
    bool selected = true;
    QVariant copies;
};

class VectorRecords : public drenvik::PrintRecords {
public:
    explicit VectorRecords(QList<TestRecord> records) : records_(std::move(records)) {}
    bool moveFirst() override { return moveTo(0); }
    bool moveNext() override {
        ++moves;
        if (at_ >= records_.size()) return false;
        return ++at_ < records_.size();
    }
    bool moveTo(int position) override {
        if (position < 0 || position >= records_.size()) return false;
        at_ = position;
        return true;
    }
    int position() const override { return at_; }
    bool selected() const override { return records_.at(at_).selected; }
    QVariant copiesValue() const override { return records_.at(at_).copies; }

    int moves = 0; // how often the walk stepped forwards

private:
    QList<TestRecord> records_;
    int at_ = 0;
};
