#pragma once

// The data mask of a QR Code symbol, chosen by the penalty rules of the QR standard (runs of one colour, 2 x
// 2 blocks, finder-like patterns, the balance of dark and light). The library evaluates the eight masks as
// well, but that evaluation is most of the time a QR label takes to print; this one does the same work in a
// fraction of it, from the symbol encoded once with mask 0.

#include <vector>

namespace drenvik {

// A square QR symbol, row by row, 1 for a dark module; quiet zone not included.
struct QrModules {
    int size = 0;
    std::vector<char> dark;
    bool isDark(int row, int column) const { return dark[std::size_t(row * size + column)] != 0; }
};

// The mask (0 to 7) with the lowest penalty, the lower mask on a tie, for the symbol given with mask 0
// applied; -1 when its size is not a QR size or its format information does not read as mask 0.
int bestQrMask(const QrModules& maskZero);

} // namespace drenvik
