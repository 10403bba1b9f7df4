/*
 * Checks how conditions and sort orders with bracketed field names, * and ? wildcards and #dates#
 * come out for Dialect::Server. Data rows go through parseCondition, whose result is compared in
 * two parts, first the SQL text and then the bound values. Sort orders go through parseOrder, and
 * patterns that cannot be translated must end in a DbError. The tests share one field list, so a
 * name used in a new row has to be in it.
 */
#include "db/Condition.h"
#include "db/DbError.h"

#include <QtTest>

using namespace tamion::db;
using namespace tamion::db::detail;

// What a user's condition and order become in a server's SQL: standard clauses, values bound.
class TestServerSql : public QObject {
    Q_OBJECT
private slots:
    void conditions_data() {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::newRow("yes") << "[회원] = TRUE"
                             << "(\"회원\" = TRUE)" << QVariantList{};
        // Comes out the same as the row before: unequal to FALSE is turned into = TRUE, and
        // nothing is bound.
        QTest::newRow("not no") << "[회원] <> FALSE"
                                << "(\"회원\" = TRUE)" << QVariantList{};
        QTest::newRow("like") << "[이름] LIKE '김?수*'"
                              << "UPPER(\"이름\") LIKE UPPER(?) ESCAPE '\\'" << QVariantList{"김_수%"};
        QTest::newRow("like escapes")
            << "[이름] NOT LIKE '*50%_\\*'"
            << "UPPER(\"이름\") NOT LIKE UPPER(?) ESCAPE '\\'" << QVariantList{"%50\\%\\_\\\\%"};
        // A single character in brackets loses them and stands for itself. Only the last star is a
        // wildcard, and the bare % is escaped.
        QTest::newRow("one-character classes are literals")
            << "[이름] LIKE '[*][[][#]%[?]*'"
            << "UPPER(\"이름\") LIKE UPPER(?) ESCAPE '\\'" << QVariantList{"*[#\\%?%"};
        // The month comes first: #3/1/2024# is 1 March, bound as midnight of that day.
        QTest::newRow("date") << "[가입] >= #3/1/2024#"
                              << "\"가입\" >= ?" << QVariantList{QDateTime(QDate(2024, 3, 1), QTime(0, 0))};
        QTest::newRow("text stays text") << "[이름] = 'x'' OR 1=1 --'"
                                         << "\"이름\" = ?" << QVariantList{"x' OR 1=1 --"};
        QTest::newRow("number") << "[나이] BETWEEN 30 AND 40"
                                << "\"나이\" BETWEEN ? AND ?" << QVariantList{30, 40};
    }
    void conditions() {
        QFETCH(QString, condition);
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        const Translation translated = parseCondition(condition, fields(), Dialect::Server);
        QCOMPARE(translated.sql, sql);
        QCOMPARE(translated.params.size(), params.size());
        // Values are compared as text, so 30 passes whatever number type the parser gave it.
        for (int i = 0; i < params.size(); ++i)
            QCOMPARE(translated.params[i].toString(), params[i].toString());
    }

    void orderHasNoEngineCollation() {
        QCOMPARE(parseOrder(QStringLiteral("[이름] DESC, [나이]"), fields(), Dialect::Server),
                 QStringLiteral("\"이름\" DESC, \"나이\""));
    }

    void patternsWithoutAStandardFormAreRefused_data() {
        QTest::addColumn<QString>("condition");
        // # means any digit and [가-나] a range; LIKE with only % and _ can express neither.
        QTest::newRow("digit") << "[이름] LIKE '1#'";
        QTest::newRow("set") << "[이름] LIKE '[가-나]*'";
    }
    void patternsWithoutAStandardFormAreRefused() {
        QFETCH(QString, condition);
        try {
            parseCondition(condition, fields(), Dialect::Server);
            // Reached only if nothing was thrown.
            QFAIL("translated");
        } catch (const DbError& error) {
            QCOMPARE(error.number(), jet::SyntaxError);
        }
    }

private:
    static QList<FieldDef> fields() {
        return {FieldDef{QStringLiteral("이름"), FieldType::Text, 40},
                FieldDef{QStringLiteral("나이"), FieldType::Long},
                FieldDef{QStringLiteral("회원"), FieldType::Boolean},
                FieldDef{QStringLiteral("가입"), FieldType::Date}};
    }
};

QTEST_GUILESS_MAIN(TestServerSql)
#include "tst_server_sql.moc"
