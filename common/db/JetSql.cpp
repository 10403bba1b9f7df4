/*
 * Rewrites SQL in Jet's dialect as SQL text and bound values for SQLite. tokenize cuts the
 * statement into tokens, and Emitter walks these and writes the new text, gathering literals and
 * the caller's parameters in one list in the order of their placeholders. translateStatement does
 * this for a whole statement, moving TOP to a LIMIT at the end; simpleSelect takes the columns and
 * the table out of a plain one-table query and translates just what follows them. Errors in the
 * text or in the number of parameters are thrown as DbError.
 */
#include "db/JetSql.h"

#include "db/Connection.h"
#include "db/DbError.h"

#include <QDateTime>
#include <QRegularExpression>

namespace tamion::db::detail {

namespace {

[[noreturn]] void syntaxError(const QString& what) {
    throw DbError(jet::SyntaxError, QStringLiteral("Syntax error in query expression: %1").arg(what));
}

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c.unicode() >= 0x80;
}

// Expects i on the opening quote and leaves it just after the closing one. A doubled quote stands
// for one character: 'it''s' yields it's.
QString readQuoted(const QString& sql, qsizetype& i, QChar quote) {
    QString text;
    ++i;
    while (i < sql.size()) {
        if (sql.at(i) == quote) {
            if (i + 1 < sql.size() && sql.at(i + 1) == quote) {
                text += quote;
                i += 2;
                continue;
            }
            ++i;
            return text;
        }
        text += sql.at(i++);
    }
    syntaxError(QStringLiteral("unterminated text %1").arg(quote));
}

// Jet's two-digit years: 00-29 are 2000s, 30-99 are 1900s.
int fullYear(const QString& digits) {
    const int year = digits.toInt();
    // The number of digits decides, not the value: "24" becomes 2024, while "0024" stays the year
    // 24.
    if (digits.size() > 2) return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

// Holds the state of one translation. write may run several times on the same emitter, since
// nextUser, assigning and out carry over; the token list and the parameters are references and
// must outlive it.
struct Emitter {
    const QList<Token>& tokens;
    const QVariantList& userParams;
    int nextUser = 0;
    Translation out;
    bool glue = false;           // a function name and its "("
    bool definesColumns = false; // CREATE TABLE or ALTER TABLE: column types follow column names
    bool assigning = false;      // between SET and WHERE "=" assigns rather than compares

    // In "CREATE TABLE t (id COUNTER" the word COUNTER follows a name that follows "(". The
    // position alone proves nothing, as KEY in "(PRIMARY KEY" fits too; columnType returns -1 for
    // such words and they are written like other names.
    bool isTypePosition(qsizetype i) const {
        if (!definesColumns || i < 2 || !tokens.at(i - 1).isName()) return false;
        const Token& before = tokens.at(i - 2);
        return before.isSymbol("(") || before.isSymbol(",") || before.isWord("COLUMN") ||
               before.isWord("ADD");
    }

    // Jet's DDL type words: the counter becomes SQLite's auto-increment key, memo a text-affinity type, text
    // columns compare as Jet's do. Returns the last token used.
    qsizetype columnType(qsizetype i, qsizetype to) {
        const Token& type = tokens.at(i);
        // Accepts exactly one token between the brackets and returns the place of the ")". Getting
        // the same index back means there is no size.
        const auto sizeAfter = [&](qsizetype at) {
            return at + 3 < to && tokens.at(at + 1).isSymbol("(") && tokens.at(at + 3).isSymbol(")") ? at + 3
                                                                                                     : at;
        };
        if (type.isWord("COUNTER") || type.isWord("AUTOINCREMENT")) {
            append(QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"));
            qsizetype last = i;
            // Seed and step are passed over and do not reach the SQL.
            if (last + 1 < to && tokens.at(last + 1).isSymbol("(")) // COUNTER(seed, step)
                while (last + 1 < to && !tokens.at(last).isSymbol(")"))
                    ++last;
            // The type written above already says PRIMARY KEY, so the statement's own words are
            // swallowed rather than written twice.
            if (last + 2 < to && tokens.at(last + 1).isWord("PRIMARY") && tokens.at(last + 2).isWord("KEY"))
                last += 2;
            return last;
        }
        static const QStringList memo = {"MEMO", "NOTE", "LONGCHAR", "LONGTEXT"};
        static const QStringList text = {"TEXT", "CHAR", "VARCHAR", "STRING", "ALPHANUMERIC"};
        if (memo.contains(type.text.toUpper())) {
            append(QStringLiteral("LONGTEXT COLLATE NOCASE"));
            return i;
        }
        if (text.contains(type.text.toUpper())) {
            const qsizetype last = sizeAfter(i);
            QString declared = type.text.toUpper();
            // The size is the token after "(": TEXT(50) comes out as TEXT(50) COLLATE NOCASE.
            if (last != i) declared += u'(' + tokens.at(i + 2).text + u')';
            append(declared + QStringLiteral(" COLLATE NOCASE"));
            return last;
        }
        return -1;
    }

    // Puts a space between pieces except after "(" and ".", before ")", "," and ".", and where
    // glue is set. glue holds for one piece, so it must be set after the function name has been
    // appended.
    void append(const QString& text) {
        if (!out.sql.isEmpty() && !glue && !out.sql.endsWith(u'.') && text != u"." &&
            !out.sql.endsWith(u'(') && text != u")" && text != u",")
            out.sql += u' ';
        out.sql += text;
        glue = false;
    }

    // Placeholder and value are added together, which keeps out.params in the order of the "?"
    // marks. For "a = 'x' AND b = ?" the list is x, then the caller's value.
    void bindValue(const QVariant& value) {
        append(QStringLiteral("?"));
        out.params << value;
    }

    // Handles the tokens from `from` up to but not including `to`. The indexes count from the
    // start of the statement, so isTypePosition can look at tokens before `from`.
    void write(qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i) {
            const Token& token = tokens.at(i);
            const bool call = i + 1 < to && tokens.at(i + 1).isSymbol("(");
            if (token.kind == Token::Kind::Name && isTypePosition(i)) {
                if (const qsizetype last = columnType(i, to); last >= 0) {
                    // The last token used; the loop's own step then moves past it.
                    i = last;
                    continue;
                }
            }
            switch (token.kind) {
            case Token::Kind::Name:
                // The word is still written below; this just switches the meaning of "=". "SET
                // done = TRUE" becomes "done = 1", but "WHERE done = TRUE" becomes "done <> 0".
                if (token.isWord("SET")) assigning = true;
                if (token.isWord("WHERE")) assigning = false;
                if (token.isWord("TRUE")) {
                    append(QStringLiteral("1"));
                } else if (token.isWord("FALSE")) {
                    append(QStringLiteral("0"));
                } else if (token.isWord("DISTINCTROW")) {
                    append(QStringLiteral("DISTINCT"));
                } else if (token.isWord("MOD")) {
                    append(QStringLiteral("%"));
                } else if (call && (token.isWord("NOW") || token.isWord("DATE")) && i + 2 < to &&
                           tokens.at(i + 2).isSymbol(")")) {
                    // The clock is read during translation and the result bound as a value, so a
                    // translation that is kept and run later still carries the old time. DATE()
                    // gives the start of the day.
                    const QDateTime now = QDateTime::currentDateTime();
                    bindValue(token.isWord("NOW") ? now : now.date().startOfDay());
                    i += 2;
                } else if (call) {
                    static const QHash<QString, QString> functions = {{"UCASE", "UPPER"},
                                                                      {"LCASE", "LOWER"},
                                                                      {"LEN", "LENGTH"},
                                                                      {"MID", "SUBSTR"},
                                                                      {"NZ", "IFNULL"}};
                    // A word not in the table keeps its own text. Keywords before a bracket, such
                    // as IN or VALUES, also come through here.
                    append(functions.value(token.text.toUpper(), token.text));
                    glue = true;
                } else {
                    append(token.text);
                }
                break;
            case Token::Kind::QuotedName:
                // Bracketed names skip the word tests above, so [Date] or [True] stays a name.
                append(quoteName(token.text));
                break;
            case Token::Kind::String:
            case Token::Kind::Date:
                bindValue(token.value);
                break;
            case Token::Kind::Number:
                append(token.text);
                break;
            case Token::Kind::Parameter:
                if (nextUser >= userParams.size())
                    throw DbError(jet::TooFewParameters, QStringLiteral("Too few parameters. Expected %1.")
                                                             .arg(nextUser + 1 - userParams.size()));
                bindValue(userParams.at(nextUser++));
                break;
            case Token::Kind::Symbol:
                if (token.text == u";") {
                    // endOf has already cut off one closing ";". One found here is dropped if it
                    // ends the range, and is an error if another token follows.
                    if (i + 1 < to && tokens.at(i + 1).kind != Token::Kind::End)
                        throw DbError(jet::CharactersAfterEnd,
                                      QStringLiteral("Characters found after end of SQL statement."));
                } else if (token.text == u"&") {
                    append(QStringLiteral("||"));
                } else if (token.text == u"!") {
                    // Jet's Orders!Id is SQLite's Orders.Id.
                    append(QStringLiteral("."));
                } else if ((token.text == u"=" || token.text == u"<>" || token.text == u"!=") && !assigning &&
                           i + 1 < to &&
                           (tokens.at(i + 1).isWord("TRUE") || tokens.at(i + 1).isWord("FALSE"))) {
                    // Jet's True is any value but 0: "= TRUE" must not compare with one stored number.
                    const bool wantTrue = (token.text == u"=") == tokens.at(i + 1).isWord("TRUE");
                    append(wantTrue ? QStringLiteral("<> 0") : QStringLiteral("= 0"));
                    // TRUE or FALSE is part of the comparison just written and must not be written
                    // again.
                    ++i;
                } else if (token.text == u"!=") {
                    append(QStringLiteral("<>"));
                } else {
                    append(token.text);
                }
                break;
            case Token::Kind::End:
                break;
            }
        }
    }
};

// Gives the index just past the last token to translate. The list must hold at least the End
// token, which tokenize adds even for empty text.
qsizetype endOf(const QList<Token>& tokens) {
    qsizetype end = tokens.size() - 1; // the End token
    if (end > 0 && tokens.at(end - 1).isSymbol(";")) --end;
    return end;
}

} // namespace

std::optional<QDateTime> parseJetDate(const QString& text) {
    static const QRegularExpression shape(
        QStringLiteral("^\\s*(\\d{1,4})[-/.](\\d{1,2})[-/"
                       ".](\\d{1,4})(?:\\s+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*([AaPp][Mm])?)?\\s*$"));
    const auto match = shape.match(text);
    if (!match.hasMatch()) return std::nullopt;
    int year, month, day;
    // Four digits in front mean year, month, day; otherwise it is month, day, year. "2024-03-05"
    // and "3/5/24" are both 5 March 2024.
    if (match.captured(1).size() == 4) {
        year = match.captured(1).toInt();
        month = match.captured(2).toInt();
        day = match.captured(3).toInt();
    } else {
        month = match.captured(1).toInt();
        day = match.captured(2).toInt();
        year = fullYear(match.captured(3));
    }
    // A part the text leaves out is captured as empty and reads as 0, so a date without a time
    // means midnight.
    int hour = match.captured(4).toInt();
    const QString meridiem = match.captured(7).toUpper();
    // 1 PM becomes 13 and 12 PM stays 12, whereas 12 AM becomes 0.
    if (meridiem == u"PM" && hour < 12) hour += 12;
    if (meridiem == u"AM" && hour == 12) hour = 0;
    const QDate date(year, month, day);
    const QTime time(hour, match.captured(5).toInt(), match.captured(6).toInt());
    // The pattern checks the shape alone; a date such as 2/30/2024 fits it and is turned down
    // here.
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    return QDateTime(date, time);
}

namespace {

// The length of the number at `from`: digits, a point and digits, an exponent. Scanned by hand: a regular
// expression matched at an offset checks the whole text each time, which made long conditions quadratic.
qsizetype numberLength(const QString& sql, qsizetype from) {
    qsizetype end = from;
    const auto digits = [&] {
        while (end < sql.size() && sql.at(end).isDigit())
            ++end;
    };
    digits();
    if (end < sql.size() && sql.at(end) == u'.') {
        ++end;
        digits();
    }
    if (end < sql.size() && (sql.at(end) == u'e' || sql.at(end) == u'E')) {
        qsizetype exponent = end + 1;
        if (exponent < sql.size() && (sql.at(exponent) == u'+' || sql.at(exponent) == u'-')) ++exponent;
        // An "e" belongs to the number only if a digit follows, after a sign or without one.
        // "1.5E-3" is one number of six characters; "2e" is the number 2, and the "e" starts a
        // name.
        if (exponent < sql.size() && sql.at(exponent).isDigit()) {
            end = exponent;
            digits();
        }
    }
    return end - from;
}

} // namespace

QList<Token> tokenize(const QString& sql) {
    QList<Token> tokens;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token token;
        if (c == u'[') {
            // Ends at the first "]", so a bracketed name cannot contain one.
            const qsizetype close = sql.indexOf(u']', i + 1);
            if (close < 0) syntaxError(QStringLiteral("unterminated ["));
            token.kind = Token::Kind::QuotedName;
            token.text = sql.mid(i + 1, close - i - 1);
            i = close + 1;
        } else if (c == u'\'' || c == u'"') {
            // Either quote character starts a text value, so a double-quoted word is not a name
            // here.
            token.kind = Token::Kind::String;
            token.value = readQuoted(sql, i, c);
        } else if (c == u'#') {
            const qsizetype close = sql.indexOf(u'#', i + 1);
            if (close < 0) syntaxError(QStringLiteral("unterminated #"));
            const QString text = sql.mid(i + 1, close - i - 1);
            const auto date = parseJetDate(text);
            if (!date) syntaxError(QStringLiteral("#%1# is no date").arg(text));
            token.kind = Token::Kind::Date;
            token.value = *date;
            i = close + 1;
        } else if (c.isDigit() || (c == u'.' && i + 1 < sql.size() && sql.at(i + 1).isDigit())) {
            // Tested before the word characters, which include digits: a name starting with a
            // digit needs brackets. A point counts as a number only with a digit after it,
            // otherwise it is a symbol.
            token.kind = Token::Kind::Number;
            token.text = sql.mid(i, numberLength(sql, i));
            i += token.text.size();
        } else if (isWordChar(c)) {
            qsizetype end = i;
            while (end < sql.size() && isWordChar(sql.at(end)))
                ++end;
            token.kind = Token::Kind::Name;
            token.text = sql.mid(i, end - i);
            i = end;
        } else if (c == u'?') {
            token.kind = Token::Kind::Parameter;
            ++i;
        } else {
            static const QStringList twoChar = {QStringLiteral("<="), QStringLiteral(">="),
                                                QStringLiteral("<>"), QStringLiteral("!=")};
            // The pairs are tried first, or "<=" would fall apart into "<" and "=".
            const QString two = sql.mid(i, 2);
            if (twoChar.contains(two)) {
                token.text = two;
                i += 2;
            } else if (QStringLiteral("=<>(),.*+-/&;!^").contains(c)) {
                token.text = c;
                ++i;
            } else {
                syntaxError(QStringLiteral("unexpected '%1'").arg(c));
            }
            token.kind = Token::Kind::Symbol;
        }
        tokens << token;
    }
    // The closing End token lets a parser look at the place just after the last real token without
    // checking the size.
    tokens << Token{};
    return tokens;
}

Translation translateStatement(const QString& jetSql, const QVariantList& params) {
    const QList<Token> tokens = tokenize(jetSql);
    const qsizetype end = endOf(tokens);
    Emitter emitter{tokens, params};
    qsizetype i = 0;
    QString limit;
    // Must be set before write runs. CREATE INDEX leaves it off, since no column types occur
    // there.
    emitter.definesColumns = end > 1 && (tokens.at(0).isWord("CREATE") || tokens.at(0).isWord("ALTER")) &&
                             tokens.at(1).isWord("TABLE");
    if (i < end && tokens.at(i).isWord("DELETE")) {
        // "DELETE * FROM t" and "DELETE t.* FROM t": SQLite names no columns here.
        emitter.append(QStringLiteral("DELETE"));
        ++i;
        // Whatever stands before FROM is dropped, and write goes on from FROM itself.
        while (i < end && !tokens.at(i).isWord("FROM"))
            ++i;
    } else if (i < end && tokens.at(i).isWord("SELECT")) {
        emitter.append(QStringLiteral("SELECT"));
        ++i;
        if (i < end && (tokens.at(i).isWord("DISTINCT") || tokens.at(i).isWord("DISTINCTROW"))) {
            // Written separately because TOP comes after it: "SELECT DISTINCT TOP 5 a FROM t"
            // becomes "SELECT DISTINCT a FROM t LIMIT 5".
            emitter.write(i, i + 1);
            ++i;
        }
        // Without a number after it, TOP is left alone and may be a column's name.
        if (i + 1 < end && tokens.at(i).isWord("TOP") && tokens.at(i + 1).kind == Token::Kind::Number) {
            limit = tokens.at(i + 1).text;
            i += 2;
        }
    }
    emitter.write(i, end);
    // Catches surplus parameters; missing ones have already thrown in write.
    if (emitter.nextUser != params.size())
        throw DbError(jet::InvalidArgument, QStringLiteral("The statement has %1 parameters, %2 were given.")
                                                .arg(emitter.nextUser)
                                                .arg(params.size()));
    // SQLite wants LIMIT behind ORDER BY, so it goes in after everything else.
    if (!limit.isEmpty()) emitter.append(QStringLiteral("LIMIT ") + limit);
    return emitter.out;
}

// Returns nullopt for a statement that is not of the simple shape, but throws for text tokenize
// rejects or a wrong number of parameters.
std::optional<SimpleSelect> simpleSelect(const QString& jetSql, const QVariantList& params) {
    const QList<Token> tokens = tokenize(jetSql);
    const qsizetype end = endOf(tokens);
    // The shortest statement that fits, SELECT * FROM t, has four tokens.
    if (end < 4 || !tokens.at(0).isWord("SELECT")) return std::nullopt;
    if (tokens.at(1).isWord("DISTINCT") || tokens.at(1).isWord("DISTINCTROW") || tokens.at(1).isWord("TOP"))
        return std::nullopt;
    SimpleSelect select;
    qsizetype i = 1;
    const auto qualifiedStar = [&](qsizetype at) {
        return at + 2 < end && tokens.at(at).isName() && tokens.at(at + 1).isSymbol(".") &&
               tokens.at(at + 2).isSymbol("*");
    };
    // For "*" and "t.*" the column list stays empty, which stands for all columns.
    if (tokens.at(i).isSymbol("*")) {
        ++i;
    } else if (qualifiedStar(i)) {
        i += 3;
    } else {
        while (true) {
            if (i + 2 < end && tokens.at(i).isName() && tokens.at(i + 1).isSymbol(".") &&
                tokens.at(i + 2).isName())
                i += 2; // a qualified name; the table is checked by SQLite
            // Now at the column's own name, so "t.a" is recorded as "a". Literals, parameters and
            // brackets end the attempt here.
            if (!tokens.at(i).isName() || tokens.at(i).isWord("FROM")) return std::nullopt;
            select.columns << tokens.at(i).text;
            ++i;
            if (!tokens.at(i).isSymbol(",")) break;
            ++i;
        }
    }
    // The list ended at something other than a comma. In "Count(*)" or "a AS b" the "(" or AS
    // stands where FROM must be, so expressions and renamed columns are turned down.
    if (!tokens.at(i).isWord("FROM") || !tokens.at(i + 1).isName()) return std::nullopt;
    select.table = tokens.at(i + 1).text;
    i += 2;
    // An alias, a comma or a join after the table name means the query is not simple.
    if (i < end && !tokens.at(i).isWord("WHERE") && !tokens.at(i).isWord("ORDER")) return std::nullopt;
    // Words inside brackets belong to a subquery and do not count: "WHERE id IN (SELECT id FROM x
    // GROUP BY id)" is still simple, and an ORDER in there does not set ordered.
    int depth = 0;
    for (qsizetype j = i; j < end; ++j) {
        const Token& token = tokens.at(j);
        if (token.isSymbol("(")) ++depth;
        if (token.isSymbol(")")) --depth;
        if (depth == 0 && token.isWord("ORDER")) select.ordered = true;
        if (depth == 0 && (token.isWord("GROUP") || token.isWord("HAVING") || token.isWord("UNION") ||
                           token.isWord("JOIN") || token.isWord("LIMIT")))
            return std::nullopt;
    }
    Emitter emitter{tokens, params};
    // The column list admits no "?", so all the parameters of the statement fall in this part and
    // the count below is complete.
    emitter.write(i, end);
    if (emitter.nextUser != params.size())
        throw DbError(jet::InvalidArgument, QStringLiteral("The statement has %1 parameters, %2 were given.")
                                                .arg(emitter.nextUser)
                                                .arg(params.size()));
    select.tail = emitter.out;
    return select;
}

} // namespace tamion::db::detail
