#pragma once

namespace drenvik {

// The three check marks of the View menu that switch the canvas's helpers.
struct ViewFlags {
    bool guideLines = true;    // "안내선(&G)"
    bool objectRegions = true; // "개체영역"
    bool rulers = true;        // "눈금자(&R)"
};

} // namespace drenvik
