#pragma once

#include <QString>

namespace tamion {

// Compares texts as people read them: runs of digits by their value ("2칸" before "10칸" before "21칸"), the
// rest character by character without regard to case. Negative, zero or positive, as QString::compare.
int naturalCompare(const QString& a, const QString& b);

inline bool naturallyBefore(const QString& a, const QString& b) {
    return naturalCompare(a, b) < 0;
}

} // namespace tamion
