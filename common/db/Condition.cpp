#include "db/Condition.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Values.h"

namespace tamion::db::detail {

namespace {

// Text compares and sorts as Jet's does (ASCII letters without case, Hangul by dictionary order) also in a
// file whose columns were declared by another tool without that collation.
QString columnSql(const FieldDef& field) {
    const bool text = field.type == FieldType::Text || field.type == FieldType::Memo;
    return quoteName(field.name) + (text ? QStringLiteral(" COLLATE NOCASE") : QString());
}

// Parentheses and NOTs nest at most this deep: real conditions nest a few levels, each level is a few frames
// of this parser's stack, and the engine's own parser takes about a hundred levels of parentheses.
constexpr int MaxNesting = 32;

const QStringList keywords = {"AND",     "OR", "NOT",  "LIKE",  "IS",  "NULL",
                              "BETWEEN", "IN", "TRUE", "FALSE", "ASC", "DESC"};

// One operand as SQL, with what is known of it for typed comparisons.
struct Operand {
    QString sql;
    QVariantList params;
    const FieldDef* field = nullptr;
    std::optional<bool> boolean; // TRUE or FALSE literal
};

class Parser {
public:
    Parser(const QString& text, const QList<FieldDef>& fields, Dialect dialect)
        : tokens_(tokenize(text)), fields_(fields), dialect_(dialect) {}

    Translation condition() {
        Translation result = orExpression();
        expectEnd();
        return result;
    }

    QString order() {
        QStringList parts;
        do {
            const FieldDef* field = fieldName();
            if (!field) refuse();
            QString part = column(*field);
            if (peek().isWord("ASC") || peek().isWord("DESC")) part += u' ' + take().text.toUpper();
            parts << part;
        } while (accept(","));
        expectEnd();
        return parts.join(QStringLiteral(", "));
    }

private:
    // A server compares and sorts text by its own collation.
    QString column(const FieldDef& field) const {
        return dialect_ == Dialect::Server ? quoteName(field.name) : columnSql(field);
    }

    const Token& peek(qsizetype ahead = 0) const {
        return tokens_.at(std::min(pos_ + ahead, tokens_.size() - 1));
    }
    const Token& take() { return tokens_.at(std::min(pos_++, tokens_.size() - 1)); }
    bool accept(const char* symbol) {
        if (!peek().isSymbol(symbol)) return false;
        ++pos_;
        return true;
    }
    bool acceptWord(const char* word) {
        if (!peek().isWord(word)) return false;
        ++pos_;
        return true;
    }
    [[noreturn]] void refuse() const {
        const Token& token = peek();
        const QString near = token.kind == Token::Kind::End ? QStringLiteral("the end") : token.text;
        throw DbError(jet::SyntaxError,
                      QStringLiteral("Syntax error in query expression near %1.").arg(near));
    }
    void expectEnd() {
        if (peek().kind != Token::Kind::End) refuse();
    }

    // Counts one level of nesting for as long as it lives.
    class Nesting {
    public:
        explicit Nesting(Parser& parser) : parser_(parser) {
            if (++parser_.nesting_ > MaxNesting)
                throw DbError(
                    jet::SyntaxError,
                    QStringLiteral("The query expression nests parentheses or NOT more than %1 levels "
                                   "deep.")
                        .arg(MaxNesting));
        }
        ~Nesting() { --parser_.nesting_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        Parser& parser_;
    };

    Translation orExpression() {
        QList<Translation> terms{andExpression()};
        while (acceptWord("OR"))
            terms << andExpression();
        return joined(terms, QStringLiteral(" OR "));
    }
    Translation andExpression() {
        QList<Translation> terms{notExpression()};
        while (acceptWord("AND"))
            terms << notExpression();
        return joined(terms, QStringLiteral(" AND "));
    }
    Translation notExpression() {
        if (acceptWord("NOT")) {
            const Nesting level(*this);
            Translation inner = notExpression();
            inner.sql = QStringLiteral("NOT (") + inner.sql + u')';
            return inner;
        }
        return predicate();
    }
    // The terms of one AND or OR chain, grouped as a balanced tree: the engine limits how deep an expression
    // nests, and a chain of thousands of terms must neither reach that limit nor be copied at every term.
    static Translation joined(const QList<Translation>& terms, const QString& op) {
        if (terms.size() == 1) return terms.constFirst();
        Translation result;
        writeBalanced(terms, 0, terms.size(), op, result);
        return result;
    }
    static void writeBalanced(const QList<Translation>& terms, qsizetype from, qsizetype to,
                              const QString& op, Translation& out) {
        if (to - from == 1) {
            out.sql += terms[from].sql;
            out.params += terms[from].params;
            return;
        }
        const qsizetype middle = (from + to + 1) / 2;
        out.sql += u'(';
        writeBalanced(terms, from, middle, op, out);
        out.sql += op;
        writeBalanced(terms, middle, to, op, out);
        out.sql += u')';
    }

    Translation predicate() {
        const Operand left = operand();
        const Token& next = peek();
        static const QStringList comparisons = {"=", "<>", "!=", "<", "<=", ">", ">="};
        if (next.kind == Token::Kind::Symbol && comparisons.contains(next.text)) {
            const QString op = take().text == u"!=" ? QStringLiteral("<>") : tokens_.at(pos_ - 1).text;
            const Operand right = operand();
            return comparison(left, op, right);
        }
        if (acceptWord("IS")) {
            const bool negated = acceptWord("NOT");
            if (!acceptWord("NULL")) refuse();
            return {left.sql + (negated ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" IS NULL")),
                    left.params};
        }
        const bool negated = acceptWord("NOT");
        if (acceptWord("LIKE")) {
            const Operand right = operand();
            const QString like = negated ? QStringLiteral(" NOT LIKE ") : QStringLiteral(" LIKE ");
            if (dialect_ == Dialect::Server) return serverLike(left, like, right);
            return {left.sql + like + right.sql, left.params + right.params};
        }
        if (acceptWord("BETWEEN")) {
            const Operand low = operand();
            if (!acceptWord("AND")) refuse();
            const Operand high = operand();
            return {left.sql + (negated ? QStringLiteral(" NOT BETWEEN ") : QStringLiteral(" BETWEEN ")) +
                        typed(low, left).sql + QStringLiteral(" AND ") + typed(high, left).sql,
                    left.params + typed(low, left).params + typed(high, left).params};
        }
        if (acceptWord("IN")) {
            if (!accept("(")) refuse();
            Translation result{left.sql + (negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")),
                               left.params};
            do {
                const Operand item = typed(literal(), left);
                result.sql += item.sql + (peek().isSymbol(",") ? QStringLiteral(", ") : QString());
                result.params += item.params;
            } while (accept(","));
            if (!accept(")")) refuse();
            result.sql += u')';
            return result;
        }
        if (negated) refuse();
        return {left.sql, left.params}; // a yes/no field or a value on its own
    }

    // Jet's LIKE compares without case; its "*" and "?" become "%" and "_", a one-character class "[x]" the
    // literal x, and a literal "%", "_" or "\\" is escaped. A pattern that is no literal is compared as it
    // stands.
    Translation serverLike(const Operand& left, const QString& like, const Operand& right) const {
        Translation result{QStringLiteral("UPPER(") + left.sql + u')' + like + QStringLiteral("UPPER(") +
                               right.sql + QStringLiteral(") ESCAPE '\\'"),
                           left.params + right.params};
        if (right.field || right.params.size() != 1) return result;
        QString pattern;
        const QString jet = right.params.constFirst().toString();
        for (qsizetype i = 0; i < jet.size(); ++i) {
            QChar c = jet[i];
            if (c == u'*') {
                pattern += u'%';
                continue;
            }
            if (c == u'?') {
                pattern += u'_';
                continue;
            }
            // "[x]" is the one character x, as record selection writes a typed "*", "?", "#" or "[".
            if (c == u'[' && i + 2 < jet.size() && jet[i + 2] == u']') {
                c = jet[i + 1];
                i += 2;
            } else if (c == u'#' || c == u'[') {
                throw DbError(
                    jet::SyntaxError,
                    QStringLiteral("The pattern of LIKE uses '%1', which the server cannot match.").arg(c));
            }
            if (c == u'%' || c == u'_' || c == u'\\') pattern += u'\\';
            pattern += c;
        }
        result.params[result.params.size() - 1] = pattern;
        return result;
    }

    // A literal compared with a field takes the field's stored form (dates as stored text, yes/no as 1/0); a
    // server gets dates as dates and yes/no as true/false.
    Operand typed(Operand value, const Operand& other) const {
        if (!other.field || value.field || value.params.size() != 1) return value;
        if (dialect_ == Dialect::Server) {
            if (other.field->type == FieldType::Date && value.params[0].canConvert<QDateTime>()) {
                const QDateTime date = value.params[0].typeId() == QMetaType::QString
                                           ? parseJetDate(value.params[0].toString()).value_or(QDateTime())
                                           : value.params[0].toDateTime();
                if (date.isValid()) value.params[0] = date;
            } else if (other.field->type == FieldType::Boolean &&
                       value.params[0].typeId() != QMetaType::QString) {
                value.params[0] = value.params[0].toBool();
            }
            return value;
        }
        FieldDef lenient = *other.field;
        lenient.allowZeroLength = true;
        try {
            if (other.field->type == FieldType::Date || other.field->type == FieldType::Boolean)
                value.params[0] = toStorage(lenient, value.params[0]);
        } catch (const DbError&) {
            // a value of another kind compares as it is, as Jet's own comparison would
        }
        return value;
    }

    Translation comparison(const Operand& left, const QString& op, const Operand& right) {
        // Jet's True is any value but 0, so "= TRUE" must not compare with one stored number.
        const auto booleanTest = [&](const Operand& field, bool value) -> std::optional<Translation> {
            if (!field.field || field.field->type != FieldType::Boolean || (op != u"=" && op != u"<>"))
                return std::nullopt;
            const bool wantTrue = (op == u"=") == value;
            if (dialect_ == Dialect::Server)
                return Translation{u'(' + field.sql +
                                       (wantTrue ? QStringLiteral(" = TRUE)") : QStringLiteral(" = FALSE)")),
                                   {}};
            return Translation{
                u'(' + field.sql + (wantTrue ? QStringLiteral(" <> 0)") : QStringLiteral(" = 0)")), {}};
        };
        if (right.boolean) {
            if (auto test = booleanTest(left, *right.boolean)) return *test;
        }
        if (left.boolean) {
            if (auto test = booleanTest(right, *left.boolean)) return *test;
        }
        const Operand l = typed(left, right), r = typed(right, left);
        return {l.sql + u' ' + op + u' ' + r.sql, l.params + r.params};
    }

    const FieldDef* fieldName() {
        const Token& token = peek();
        if (!token.isName() || (token.kind == Token::Kind::Name && keywords.contains(token.text.toUpper())))
            return nullptr;
        ++pos_;
        QString name = token.text;
        if (accept(".") || accept("!")) { // a table-qualified name: the table is the one being read
            if (!peek().isName()) refuse();
            name = take().text;
        }
        if (peek().isSymbol("(")) refuse(); // function calls are outside the grammar
        const auto it = std::find_if(fields_.begin(), fields_.end(), [&](const FieldDef& field) {
            return field.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (it == fields_.end())
            throw DbError(3070,
                          QStringLiteral("The database engine does not recognize '%1' as a valid field name "
                                         "or expression.")
                              .arg(name));
        return &*it;
    }

    Operand literal() {
        const Token& token = peek();
        switch (token.kind) {
        case Token::Kind::String:
        case Token::Kind::Date:
            ++pos_;
            return {QStringLiteral("?"), {token.value}};
        case Token::Kind::Number:
            ++pos_;
            return {QStringLiteral("?"), {number(token.text)}};
        case Token::Kind::Symbol:
            if (token.text == u"-" && peek(1).kind == Token::Kind::Number) {
                pos_ += 2;
                return {QStringLiteral("?"), {-number(tokens_.at(pos_ - 1).text).toDouble()}};
            }
            break;
        case Token::Kind::Name:
            if (acceptWord("TRUE")) return {QStringLiteral("?"), {qint64(1)}, nullptr, true};
            if (acceptWord("FALSE")) return {QStringLiteral("?"), {qint64(0)}, nullptr, false};
            if (acceptWord("NULL")) return {QStringLiteral("NULL"), {}};
            break;
        default:
            break;
        }
        refuse();
    }

    static QVariant number(const QString& text) {
        bool whole = false;
        const qint64 value = text.toLongLong(&whole);
        return whole ? QVariant(value) : QVariant(text.toDouble());
    }

    Operand operand() {
        if (accept("(")) {
            const Nesting level(*this);
            const Translation inner = orExpression();
            if (!accept(")")) refuse();
            return {u'(' + inner.sql + u')', inner.params};
        }
        if (const FieldDef* field = fieldName()) return {column(*field), {}, field};
        return literal();
    }

    QList<Token> tokens_;
    const QList<FieldDef>& fields_;
    Dialect dialect_;
    qsizetype pos_ = 0;
    int nesting_ = 0;
};

} // namespace

Translation parseCondition(const QString& condition, const QList<FieldDef>& fields, Dialect dialect) {
    return Parser(condition, fields, dialect).condition();
}

QString parseOrder(const QString& order, const QList<FieldDef>& fields, Dialect dialect) {
    return Parser(order, fields, dialect).order();
}

} // namespace tamion::db::detail
