#include "popups/leave_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace popups {
namespace {

// Runs a script of pointer events and timer ticks through the slider popups' rule and answers
// the step at which the popup closed, -1 when it stayed open:
//   E  pointer entered a control     L  pointer left a control and was outside the popup
//   l  left a control, still inside   i  tick, pointer inside     o  tick, pointer outside
//   d  tick, pointer outside while a thumb is dragged
int ClosesAt(const std::string& script) {
    TwoTickLeave rule;
    for (std::size_t step = 0; step < script.size(); ++step) {
        bool closes = false;
        switch (script[step]) {
            case 'E':
                rule.PointerEntered();
                break;
            case 'L':
                rule.PointerLeft(true);
                break;
            case 'l':
                rule.PointerLeft(false);
                break;
            case 'i':
                closes = rule.Tick(true, false);
                break;
            case 'o':
                closes = rule.Tick(false, false);
                break;
            case 'd':
                closes = rule.Tick(false, true);
                break;
        }
        if (closes) {
            return static_cast<int>(step);
        }
    }
    return -1;
}

TEST(TwoTickLeave, ClosesAtTheFirstOrSecondTickOutside) {
    struct Case {
        const char* script;
        int closesAt;
    };
    const Case cases[] = {
        {"iiiiii", -1},  // the pointer stays inside
        {"lilEi", -1},   // moving between controls never arms it
        {"Lo", 1},       // a leave event found it outside: the next tick closes
        {"oo", 1},       // no leave event seen: the second tick outside closes
        {"Lio", -1},     // back inside before the tick: armed no more
        {"Lioo", 3},     // ... and then out again for two ticks
        {"LEo", -1},     // entering again disarms it
        {"ldo", -1},     // a drag holds it open
        {"Lddddd", -1},  // however long the thumb is dragged outside
        {"Lddo", 3},     // after the release the leave seen before the drag still counts
        {"dddoo", 4},    // no leave seen: two ticks after the release
        {"Ldddio", -1},  // released back inside
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClosesAt(c.script), c.closesAt) << c.script;
    }
}

TEST(NoiseMenuCheck, ClosesOnlyAfterThePointerStayedOutside) {
    struct Case {
        bool rowEntered;
        bool pointerInside;
        bool timerRunning;
        CloseTimerStep step;
    };
    const Case cases[] = {
        // Before any row was entered the opening timer decides alone.
        {false, false, true, CloseTimerStep::Keep},
        {false, true, true, CloseTimerStep::Keep},
        {false, false, false, CloseTimerStep::Keep},
        // Outside: the close timer runs, started once.
        {true, false, false, CloseTimerStep::Start},
        {true, false, true, CloseTimerStep::Keep},
        // Back inside (over a row, the separator or the border): it stops.
        {true, true, true, CloseTimerStep::Stop},
        {true, true, false, CloseTimerStep::Keep},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NoiseMenuCheck(c.rowEntered, c.pointerInside, c.timerRunning), c.step)
            << c.rowEntered << c.pointerInside << c.timerRunning;
    }
}

}  // namespace
}  // namespace popups
