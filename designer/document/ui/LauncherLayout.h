#pragma once

#include <QList>
#include <QRect>

namespace drenvik {

inline constexpr int LauncherWidthTwips = 10035;
inline constexpr int LauncherHeightTwips = 7665;

// The launcher's seven hot spots (imgClick 0..6), in screen pixels.
enum LauncherSpot {
    spotPostalGuide = 0,
    spotPostalFinder = 1,
    spotDesigner = 2,
    spotPostalWebSite = 3,
    spotProductWebSite = 4,
    spotShopWebSite = 5,
    spotClose = 6,
};
const QList<QRect>& launcherHotSpots();

} // namespace drenvik
