#include "popups/popup_placement.h"

#include <gtest/gtest.h>

namespace popups {
namespace {

// A 1600 x 900 display with a 30-pixel panel along its top, and a second display to its right
// that is taller and has its taskbar at the bottom.
const DisplayArea kLeft{{0, 0, 1600, 900}, {0, 30, 1600, 870}};
const DisplayArea kRight{{1600, 0, 1280, 1024}, {1600, 0, 1280, 984}};

TEST(CentredPlacement, StaysInsideTheWorkAreaOfThePointersDisplay) {
    struct Case {
        const char* what;
        int pointX, pointY, width, height;
        int x, y;
    };
    const Case cases[] = {
        {"centred where there is room", 800, 450, 400, 100, 600, 400},
        {"odd sizes halve downwards", 800, 450, 401, 101, 600, 400},
        {"pushed off the right and bottom edges, one pixel short of them", 1590, 890, 400, 100,
         1199, 799},
        {"pushed below the panel and off the left edge", 10, 10, 400, 100, 0, 30},
        {"wider and taller than the area: its left and top edge", 800, 450, 2000, 1000, 0, 30},
        {"on the second display", 2000, 500, 400, 100, 1800, 450},
        {"on the second display, above its taskbar", 2000, 1000, 400, 100, 1800, 883},
        {"on the second display, not spilling back onto the first", 1610, 500, 400, 100, 1600, 450},
        {"the first column of the second display belongs to it", 1600, 500, 200, 100, 1600, 450},
        {"on no display: the first display's work area", -500, -500, 400, 100, 0, 30},
        {"below both displays' reach", 1700, 1500, 400, 100, 1199, 799},
    };
    for (const Case& c : cases) {
        const Placement placement =
            CentredPlacement(c.pointX, c.pointY, c.width, c.height, {kLeft, kRight});
        EXPECT_EQ(placement.x, c.x) << c.what;
        EXPECT_EQ(placement.y, c.y) << c.what;
        // The pointer goes to the popup's centre, wherever the popup ended up.
        EXPECT_EQ(placement.pointerX, c.x + c.width / 2) << c.what;
        EXPECT_EQ(placement.pointerY, c.y + c.height / 2) << c.what;
    }
}

TEST(CentredPlacement, WithoutDisplaysOnlyCentres) {
    const Placement placement = CentredPlacement(-500, 20, 400, 100, {});
    EXPECT_EQ(placement.x, -700);
    EXPECT_EQ(placement.y, -30);
    EXPECT_EQ(placement.pointerX, -500);
    EXPECT_EQ(placement.pointerY, 20);
}

}  // namespace
}  // namespace popups
