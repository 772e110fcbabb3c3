/*
 * Centres a popup on a point, then picks the display whose bounds hold the point (or the first
 * display), clamps each axis into that display's work area, and reports the clamped centre for the
 * pointer.
 */
#include "popups/popup_placement.h"

namespace popups {
namespace {

// One axis: the far limit leaves the area's last pixel free, then the near limit wins.
int Limit(int position, int areaStart, int areaLength, int size) {
    // Example: an area starting at 0 with length 1920 and a popup 400 wide give last = 1519, so
    // the popup ends at pixel 1918 and pixel 1919 stays free.
    const int last = areaStart + areaLength - size - 1;
    if (position > last) {
        position = last;
    }
    if (position < areaStart) {
        position = areaStart;
    }
    return position;
}

}  // namespace

bool ScreenRect::Contains(int pointX, int pointY) const {
    return pointX >= x && pointX < x + width && pointY >= y && pointY < y + height;
}

Placement CentredPlacement(int pointX, int pointY, int width, int height,
                           const std::vector<DisplayArea>& displays) {
    Placement placement;
    placement.x = pointX - width / 2;
    placement.y = pointY - height / 2;
    if (!displays.empty()) {
        const DisplayArea* display = &displays.front();
        for (const DisplayArea& candidate : displays) {
            if (candidate.bounds.Contains(pointX, pointY)) {
                display = &candidate;
                break;
            }
        }
        const ScreenRect& area = display->workArea;
        placement.x = Limit(placement.x, area.x, area.width, width);
        placement.y = Limit(placement.y, area.y, area.height, height);
    }
    // Taken from the clamped corner, so the pointer lands on the popup's centre even when clamping
    // moved the popup.
    placement.pointerX = placement.x + width / 2;
    placement.pointerY = placement.y + height / 2;
    return placement;
}

}  // namespace popups
