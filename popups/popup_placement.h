#pragma once

#include <vector>

namespace popups {

// A rectangle of the screen in pixels; it contains the points from (x, y) up to but not
// including (x + width, y + height).
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool Contains(int pointX, int pointY) const;
};

// One display: its whole area, and its work area (without the taskbar or panels).
struct DisplayArea {
    ScreenRect bounds;
    ScreenRect workArea;
};

struct Placement {
    // The popup's top-left corner.
    int x = 0;
    int y = 0;
    // Its centre, where the pointer goes.
    int pointerX = 0;
    int pointerY = 0;
};

// Where a popup of the given size goes when it is centred on a point: inside the work area of
// the display that holds the point, or of the first display when none does. The far edge is
// limited first, so a popup larger than the area sits at the area's left or top edge. Without
// any display the popup is only centred.
Placement CentredPlacement(int pointX, int pointY, int width, int height,
                           const std::vector<DisplayArea>& displays);

}  // namespace popups
