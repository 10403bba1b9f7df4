#include "editor/CodeKeeping.h"

namespace drenvik {

namespace {

// The "{" of the code that `position` lies inside (after its "{", up to and including its "}"), or -1.
int openingBefore(const QString& text, int position) {
    if (position <= 0) return -1; // (a negative start would search from the end)
    const int open = int(text.lastIndexOf(u'{', position - 1));
    if (open < 0) return -1;
    const int close = int(text.indexOf(u'}', open));
    return close >= position || close < 0 ? open : -1;
}

} // namespace

bool wlSelectionBracesOk(const QString& selected) {
    int total = 0;
    for (const QChar ch : selected)
        total += ch == u'{' ? 1 : ch == u'}' ? -1 : 0;
    return total != -1;
}

bool deleteRefused(const QString& text, int start, int end, bool backspace) {
    if (text.isEmpty()) return false;
    if (start == end) {
        if (backspace) return start > 0 && text.at(start - 1) == u'}';
        return start < text.size() && text.at(start) == u'{';
    }
    // Only whole codes: every "}" closes a "{" of the selection, and every "{" is closed in it.
    int depth = 0;
    for (const QChar ch : text.mid(start, end - start)) {
        if (ch == u'{') ++depth;
        if (ch == u'}' && --depth < 0) return true;
    }
    return depth != 0;
}

int arrowTarget(const QString& text, int position, bool forward) {
    const int length = int(text.size());
    if (forward) {
        if (position >= length) return length;
        if (text.at(position) == u'{') {
            const int close = int(text.indexOf(u'}', position));
            if (close >= 0) return close + 1;
        }
        return position + 1;
    }
    if (position <= 0) return 0;
    if (text.at(position - 1) == u'}' && position >= 2) {
        const int open = int(text.lastIndexOf(u'{', position - 2));
        if (open >= 0) return open;
    }
    return position - 1;
}

std::pair<int, int> widenToCodes(const QString& text, int start, int end) {
    if (const int open = openingBefore(text, start); open >= 0 && open < start) start = open;
    if (const int open = openingBefore(text, end); open >= 0 && open < end) {
        const int close = int(text.indexOf(u'}', open));
        if (close >= end) end = close + 1;
    }
    return {start, end};
}

} // namespace drenvik
