#pragma once

// Template designs and their sample list as readable sources: a design as JSON (the stock by its catalogue
// 번호, the objects with their members), a list as tab-separated text with a header of field names.

#include "document/Model.h"
#include "stock/StockCatalogue.h"

#include <QList>
#include <QStringList>
#include <stdexcept>

namespace drenvik {

// A source that cannot be used; the message names the file and what is wrong.
class TemplateSourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a design source. The stock is the catalogue row of that 번호 as the stock window hands it over
// (landscape when the source says so); a "list" names the list file beside the template, linked as a list
// file.
DesignDocument readTemplateDesign(const QString& path, const QList<CatalogueRow>& catalogue);

struct SampleList {
    QStringList fields;
    QList<QStringList> records;
};

SampleList readSampleList(const QString& path);

// Writes a list file: DATA1 with the system fields (일련번호, 인쇄선택, 인쇄매수) and the text fields, every
// record selected for printing once.
void writeListFile(const QString& path, const SampleList& list);

} // namespace drenvik
