// The condition and sort-order parser: any text is parsed into bound SQL or refused with a DbError.

#include "db/Condition.h"
#include "db/DbError.h"

#include <cstdint>

using namespace tamion::db;

// Each input runs through both parsers in both dialects, four calls in all. Each call has its own
// try block, so a refusal by one doesn't keep the next from running. Only DbError counts as a
// refusal: another exception type leaves the function and stops the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Static, so the list is built once and not for every input.
    static const QList<FieldDef> fields = {{QStringLiteral("성명"), FieldType::Text, 50},
                                           {QStringLiteral("나이"), FieldType::Integer},
                                           {QStringLiteral("인쇄선택"), FieldType::Boolean},
                                           {QStringLiteral("생일"), FieldType::Date},
                                           {QStringLiteral("금액"), FieldType::Double}};
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const auto dialect : {detail::Dialect::Engine, detail::Dialect::Server}) {
        try {
            detail::parseCondition(text, fields, dialect);
        } catch (const DbError&) {
        }
        try {
            detail::parseOrder(text, fields, dialect);
        } catch (const DbError&) {
        }
    }
    return 0;
}
