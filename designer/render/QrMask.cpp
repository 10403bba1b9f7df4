#include "render/QrMask.h"

#include <array>
#include <bitset>
#include <cstdlib>
#include <memory>

namespace drenvik {

namespace {

constexpr int MinSize = 21;  // version 1
constexpr int MaxSize = 177; // version 40
constexpr int FormatLength = 15;

// Whether mask `mask` inverts the module at (row, column).
bool maskInverts(int mask, int row, int column) {
    switch (mask) {
    case 0:
        return (row + column) % 2 == 0;
    case 1:
        return row % 2 == 0;
    case 2:
        return column % 3 == 0;
    case 3:
        return (row + column) % 3 == 0;
    case 4:
        return (row / 2 + column / 3) % 2 == 0;
    case 5:
        return row * column % 2 + row * column % 3 == 0;
    case 6:
        return (row * column % 2 + row * column % 3) % 2 == 0;
    default:
        return ((row + column) % 2 + row * column % 3) % 2 == 0;
    }
}

// The 15 format bits for an error correction level's two bits and a mask: five data bits, ten bits of their
// BCH code (generator x^10 + x^8 + x^5 + x^4 + x^2 + x + 1), then XOR 101010000010010.
int formatBits(int level, int mask) {
    const int data = level << 3 | mask;
    int remainder = data << 10;
    for (int bit = 14; bit >= 10; --bit)
        if (remainder & (1 << bit)) remainder ^= 0x537 << (bit - 10);
    return ((data << 10) | remainder) ^ 0x5412;
}

// Where format bit i lies in each of its two copies: (row, column).
struct Place {
    int row;
    int column;
};
std::array<Place, FormatLength> firstFormatCopy() {
    std::array<Place, FormatLength> places{};
    for (int i = 0; i <= 5; ++i)
        places[std::size_t(i)] = {i, 8};
    places[6] = {7, 8};
    places[7] = {8, 8};
    places[8] = {8, 7};
    for (int i = 9; i < FormatLength; ++i)
        places[std::size_t(i)] = {8, 14 - i};
    return places;
}
std::array<Place, FormatLength> secondFormatCopy(int size) {
    std::array<Place, FormatLength> places{};
    for (int i = 0; i < 8; ++i)
        places[std::size_t(i)] = {8, size - 1 - i};
    for (int i = 8; i < FormatLength; ++i)
        places[std::size_t(i)] = {size - 15 + i, 8};
    return places;
}

// The centres of the alignment patterns along one axis, for a symbol of `size` modules.
std::vector<int> alignmentCentres(int size) {
    const int version = (size - 17) / 4;
    if (version == 1) return {};
    const int count = version / 7 + 2;
    const int step = version == 32 ? 26 : (version * 4 + count * 2 + 1) / (count * 2 - 2) * 2;
    std::vector<int> centres(static_cast<std::size_t>(count), 0);
    centres[0] = 6;
    for (int i = count - 1, centre = size - 7; i >= 1; --i, centre -= step)
        centres[std::size_t(i)] = centre;
    return centres;
}

// 1 for the modules a mask leaves alone: finder patterns with their separators, timing patterns, alignment
// patterns, format and version information.
std::vector<char> functionModules(int size) {
    std::vector<char> function(std::size_t(size * size));
    const auto mark = [&](int top, int left, int rows, int columns) {
        for (int row = top; row < top + rows; ++row)
            for (int column = left; column < left + columns; ++column)
                if (row >= 0 && row < size && column >= 0 && column < size)
                    function[std::size_t(row * size + column)] = 1;
    };
    mark(0, 0, 9, 9); // top-left finder, separator and format information
    mark(0, size - 8, 9, 8);
    mark(size - 8, 0, 8, 9);
    mark(6, 0, 1, size); // timing
    mark(0, 6, size, 1);
    const std::vector<int> centres = alignmentCentres(size);
    const int last = int(centres.size()) - 1;
    for (int i = 0; i <= last; ++i)
        for (int j = 0; j <= last; ++j) {
            const bool onFinder = (i == 0 && j == 0) || (i == 0 && j == last) || (i == last && j == 0);
            if (!onFinder) mark(centres[std::size_t(i)] - 2, centres[std::size_t(j)] - 2, 5, 5);
        }
    if ((size - 17) / 4 >= 7) { // version information
        mark(0, size - 11, 6, 3);
        mark(size - 11, 0, 3, 6);
    }
    return function;
}

// A row or column of a symbol: module i at bit Pad + i, with the light quiet zone (Pad modules) on each side.
constexpr int Pad = 4;
using Line = std::bitset<192>;
static_assert(MaxSize + 2 * Pad <= 192);

Line bitsFrom(int first, int last) { // bits first..last
    Line bits;
    for (int i = first; i <= last; ++i)
        bits.set(std::size_t(i));
    return bits;
}

// What does not change with the data for one symbol size: the modules each mask inverts (function modules
// never), by row and by column, the places of the format information and the limits of the penalty rules.
struct Layout {
    std::array<std::vector<Line>, 8> maskRows;
    std::array<std::vector<Line>, 8> maskColumns;
    Line pairs;   // bit i: modules i and i + 1 both lie in the symbol
    Line windows; // bit i: an 11-module window starting at bit i lies in the symbol and its quiet zone
    std::array<Place, FormatLength> first;
    std::array<Place, FormatLength> second;
};

Layout makeLayout(int size) {
    Layout layout;
    const std::vector<char> function = functionModules(size);
    for (std::size_t mask = 0; mask < 8; ++mask) {
        layout.maskRows[mask].assign(std::size_t(size), Line());
        layout.maskColumns[mask].assign(std::size_t(size), Line());
        for (int row = 0; row < size; ++row)
            for (int column = 0; column < size; ++column)
                if (!function[std::size_t(row * size + column)] && maskInverts(int(mask), row, column)) {
                    layout.maskRows[mask][std::size_t(row)].set(std::size_t(Pad + column));
                    layout.maskColumns[mask][std::size_t(column)].set(std::size_t(Pad + row));
                }
    }
    layout.pairs = bitsFrom(Pad, Pad + size - 2);
    layout.windows = bitsFrom(0, size + 2 * Pad - 11);
    layout.first = firstFormatCopy();
    layout.second = secondFormatCopy(size);
    return layout;
}

const Layout& layoutFor(int size) {
    thread_local std::array<std::unique_ptr<Layout>, (MaxSize - 17) / 4 + 1> layouts;
    std::unique_ptr<Layout>& layout = layouts[std::size_t((size - 17) / 4)];
    if (!layout) layout = std::make_unique<Layout>(makeLayout(size));
    return *layout;
}

// The penalties within one row or column: runs of five or more modules of one colour (3, and 1 for each
// module beyond five) and finder-like patterns, dark-light-dark-dark-dark-light-dark with four light modules
// before or after it (40 each).
int linePenalty(const Line& line, const Layout& layout) {
    const Line same = ~(line ^ (line >> 1)) & layout.pairs;
    const Line fives = same & (same >> 1) & (same >> 2) & (same >> 3); // bit i: modules i..i+4 alike
    int penalty = int(fives.count() + 2 * (fives & ~(fives << 1)).count());
    // Bit i of at(k, dark): module i + k is (dark) or is not (light) dark.
    const auto at = [&line](std::size_t offset, bool dark) {
        return dark ? line >> offset : ~(line >> offset);
    };
    const Line lightThenPattern = at(0, false) & at(1, false) & at(2, false) & at(3, false) & at(4, true) &
                                  at(5, false) & at(6, true) & at(7, true) & at(8, true) & at(9, false) &
                                  at(10, true);
    const Line patternThenLight = at(0, true) & at(1, false) & at(2, true) & at(3, true) & at(4, true) &
                                  at(5, false) & at(6, true) & at(7, false) & at(8, false) & at(9, false) &
                                  at(10, false);
    penalty +=
        40 * int((lightThenPattern & layout.windows).count() + (patternThenLight & layout.windows).count());
    return penalty;
}

int penaltyOf(const std::vector<Line>& rows, const std::vector<Line>& columns, int size,
              const Layout& layout) {
    int penalty = 0;
    std::size_t dark = 0;
    for (std::size_t i = 0; i < std::size_t(size); ++i) {
        penalty += linePenalty(rows[i], layout) + linePenalty(columns[i], layout);
        dark += rows[i].count();
    }
    for (std::size_t row = 0; row + 1 < std::size_t(size); ++row) { // each 2 x 2 block of one colour: 3
        const Line& a = rows[row];
        const Line& b = rows[row + 1];
        penalty += 3 * int((~(a ^ b) & ~(a ^ (a >> 1)) & ~(b ^ (b >> 1)) & layout.pairs).count());
    }
    // 10 for each full 5 % the share of dark modules lies away from 50 %.
    const int total = size * size;
    penalty += 10 * (std::abs(int(dark) * 100 - total * 50) / (total * 5));
    return penalty;
}

} // namespace

int bestQrMask(const QrModules& maskZero) {
    const int size = maskZero.size;
    if (size < MinSize || size > MaxSize || (size - 17) % 4 != 0 || int(maskZero.dark.size()) != size * size)
        return -1;
    const Layout& layout = layoutFor(size);
    int read = 0;
    for (int i = 0; i < FormatLength; ++i) {
        const Place place = layout.first[std::size_t(i)];
        if (maskZero.isDark(place.row, place.column)) read |= 1 << i;
    }
    int level = -1;
    for (int candidate = 0; candidate < 4; ++candidate)
        if (formatBits(candidate, 0) == read) level = candidate;
    if (level < 0) return -1;

    // The symbol without its mask, by row and by column.
    const std::size_t lines = std::size_t(size);
    std::vector<Line> dataRows(lines);
    std::vector<Line> dataColumns(lines);
    for (int row = 0; row < size; ++row)
        for (int column = 0; column < size; ++column)
            if (maskZero.isDark(row, column)) {
                dataRows[std::size_t(row)].set(std::size_t(Pad + column));
                dataColumns[std::size_t(column)].set(std::size_t(Pad + row));
            }
    for (std::size_t i = 0; i < lines; ++i) {
        dataRows[i] ^= layout.maskRows[0][i];
        dataColumns[i] ^= layout.maskColumns[0][i];
    }

    int best = -1;
    int bestPenalty = 0;
    std::vector<Line> rows(lines);
    std::vector<Line> columns(lines);
    for (int mask = 0; mask < 8; ++mask) {
        for (std::size_t i = 0; i < lines; ++i) {
            rows[i] = dataRows[i] ^ layout.maskRows[std::size_t(mask)][i];
            columns[i] = dataColumns[i] ^ layout.maskColumns[std::size_t(mask)][i];
        }
        const int bits = formatBits(level, mask);
        for (int i = 0; i < FormatLength; ++i) {
            const bool dark = ((bits >> i) & 1) != 0;
            for (const Place place : {layout.first[std::size_t(i)], layout.second[std::size_t(i)]}) {
                rows[std::size_t(place.row)].set(std::size_t(Pad + place.column), dark);
                columns[std::size_t(place.column)].set(std::size_t(Pad + place.row), dark);
            }
        }
        const int penalty = penaltyOf(rows, columns, size, layout);
        if (best < 0 || penalty < bestPenalty) {
            best = mask;
            bestPenalty = penalty;
        }
    }
    return best;
}

} // namespace drenvik
