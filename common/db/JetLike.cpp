/*
 * Matches text against a wildcard pattern and installs the matcher as SQLite's two-argument like
 * function. jetLike walks value and pattern side by side, handles "*" itself and leaves the other
 * pattern elements to matchesOne, while likeFunction turns SQLite's arguments into strings and the
 * answer into 1, 0 or Null.
 */
#include "db/JetLike.h"

#include <QString>
#include <sqlite3.h>

namespace tamion::db::detail {

namespace {

// Matches one pattern element at `p` against `c`; sets `next` to the element after it.
bool matchesOne(const QString& pattern, qsizetype p, QChar c, qsizetype& next) {
    const QChar head = pattern.at(p);
    if (head == u'?') {
        next = p + 1;
        return true;
    }
    if (head == u'#') {
        next = p + 1;
        return c.isDigit();
    }
    if (head == u'[') {
        // The search starts two places on, so a "]" right after the "[" belongs to the set: "[]]"
        // matches "]".
        const qsizetype close = pattern.indexOf(u']', p + 2);
        if (close < 0) { // an unclosed bracket is a plain character
            next = p + 1;
            return c == head;
        }
        qsizetype i = p + 1;
        // "!" negates only when something follows it; "[!]" matches a plain "!".
        const bool negated = pattern.at(i) == u'!' && close > i + 1;
        if (negated) ++i;
        bool found = false;
        for (; i < close; ++i) {
            // A range needs a character on both sides of the "-" within the brackets. "[a-]" holds
            // just "a" and "-".
            if (i + 2 < close && pattern.at(i + 1) == u'-') {
                found = found || (c >= pattern.at(i) && c <= pattern.at(i + 2));
                i += 2;
            } else {
                found = found || c == pattern.at(i);
            }
        }
        next = close + 1;
        return found != negated;
    }
    next = p + 1;
    return c == head;
}

void likeFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    // SQLite calls like(pattern, value) for "value LIKE pattern".
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto text = [](sqlite3_value* value) {
        // The text must be asked for before its length: this call may convert the value, and the
        // byte count then belongs to the converted text.
        const auto* data = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return QString::fromUtf8(data, sqlite3_value_bytes(value));
    };
    sqlite3_result_int(context, jetLike(text(argv[1]), text(argv[0])) ? 1 : 0);
}

} // namespace

bool jetLike(QStringView valueView, QStringView patternView) {
    // Folding the pattern as well lets "[A-Z]" match small letters.
    const QString value = valueView.toString().toCaseFolded();
    const QString pattern = patternView.toString().toCaseFolded();
    qsizetype v = 0, p = 0;
    qsizetype starP = -1, starV = 0; // backtrack point: after the last "*" and where it started matching
    while (v < value.size()) {
        qsizetype next = 0;
        if (p < pattern.size() && pattern.at(p) == u'*') {
            starP = ++p;
            starV = v;
        } else if (p < pattern.size() && matchesOne(pattern, p, value.at(v), next)) {
            p = next;
            ++v;
        } else if (starP >= 0) {
            // On a mismatch the last "*" takes one more character and matching restarts behind it.
            // Value "aab" with "*ab": "a" fits, the second "a" is not "b", so the star takes the
            // first "a" and "ab" then fits.
            p = starP;
            v = ++starV;
        } else {
            return false;
        }
    }
    // The value is used up; leftover stars match an empty run, anything else in the pattern means
    // no match.
    while (p < pattern.size() && pattern.at(p) == u'*')
        ++p;
    return p == pattern.size();
}

void registerJetLike(sqlite3* db) {
    sqlite3_create_function_v2(db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, likeFunction,
                               nullptr, nullptr, nullptr);
}

} // namespace tamion::db::detail
