/*
 * Converts the launcher's clickable areas from twips to pixels once and returns that same list.
 * Its order must follow LauncherSpot: entry 6 is spotClose.
 */
#include "document/ui/LauncherLayout.h"

#include "document/ui/Twips.h"

namespace drenvik {

const QList<QRect>& launcherHotSpots() {
    static const QList<QRect> spots{
        screenRect(5670, 3150, 3150, 795), screenRect(5055, 4665, 3465, 795),
        screenRect(4380, 6000, 3150, 750), screenRect(120, 6765, 3150, 330),
        screenRect(120, 7095, 3150, 345),  screenRect(7830, 7080, 1740, 345),
        screenRect(4995, 6660, 870, 690),
    };
    return spots;
}

} // namespace drenvik
