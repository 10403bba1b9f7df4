#pragma once

// Internal: Jet's SQL dialect, translated to SQLite in this one place. Literals become bound parameters;
// [names] become quoted names; TRUE/FALSE, #dates#, "DELETE * FROM", "&" and a few functions are mapped.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace tamion::db::detail {

struct Token {
    enum class Kind { Name, QuotedName, String, Number, Date, Parameter, Symbol, End };
    Kind kind = Kind::End;
    QString text;   // the name, the symbol, the number's spelling
    QVariant value; // strings and dates
    bool isWord(const char* word) const {
        return kind == Kind::Name && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(const char* symbol) const { return kind == Kind::Symbol && text == QLatin1String(symbol); }
    bool isName() const { return kind == Kind::Name || kind == Kind::QuotedName; }
};

// Splits Jet SQL into tokens; the last one is End. Throws 3075 on text that is no token.
QList<Token> tokenize(const QString& jetSql);

// A Jet date literal's text (between the #s): m/d/yyyy, m-d-yy, yyyy-m-d, with an optional time.
std::optional<QDateTime> parseJetDate(const QString& text);

struct Translation {
    QString sql;
    QVariantList params;
};

// Translates a whole statement; `params` bind to its "?" in order.
Translation translateStatement(const QString& jetSql, const QVariantList& params = {});

// "SELECT * | columns FROM table [WHERE ...] [ORDER BY ...]" over one table: the form a dynaset can keep
// rowids for and update.
struct SimpleSelect {
    QString table;
    QStringList columns;  // empty: all
    Translation tail;     // " WHERE ... ORDER BY ...", translated
    bool ordered = false; // the tail has its own ORDER BY
};
std::optional<SimpleSelect> simpleSelect(const QString& jetSql, const QVariantList& params = {});

} // namespace tamion::db::detail
