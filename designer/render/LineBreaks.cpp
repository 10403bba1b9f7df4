#include "render/LineBreaks.h"

namespace drenvik {

namespace {

bool isRunCharacter(QChar ch) {
    return ch.isDigit() || (ch.isLetter() && ch.script() == QChar::Script_Latin);
}

bool isJoiner(QChar ch) {
    return ch == u'-' || ch == u'.' || ch == u'/';
}

} // namespace

QList<bool> noBreakBefore(const QString& text) {
    const qsizetype size = text.size();
    QList<bool> glued(size, false);
    const auto runCharacterAt = [&](qsizetype i) { return i >= 0 && i < size && isRunCharacter(text.at(i)); };
    qsizetype i = 0;
    while (i < size) {
        if (!runCharacterAt(i)) {
            ++i;
            continue;
        }
        // One run: run characters, and joiners that stand between two of them.
        qsizetype end = i + 1;
        while (end < size) {
            if (runCharacterAt(end)) {
                ++end;
            } else if (isJoiner(text.at(end)) && runCharacterAt(end + 1)) {
                end += 2;
            } else {
                break;
            }
        }
        for (qsizetype k = i + 1; k < end; ++k)
            glued[k] = true;
        // The character that follows (a unit such as 호, 층 or 번지's 번) keeps to the run.
        if (end < size && !text.at(end).isSpace()) glued[end] = true;
        i = end;
    }
    return glued;
}

} // namespace drenvik
