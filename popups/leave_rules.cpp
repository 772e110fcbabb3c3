/*
 * Decides when a popup closes as the pointer leaves it, and when a noise menu's close timer starts
 * or stops.
 */
#include "popups/leave_rules.h"

namespace popups {

void TwoTickLeave::PointerLeft(bool outsidePopup) {
    if (outsidePopup) {
        pointerOutside = true;
    }
}

// Closing needs two outside ticks in a row, or a leave event then one outside tick; a tick inside
// resets, and dragging holds the state unchanged.
bool TwoTickLeave::Tick(bool pointerInside, bool dragging) {
    if (pointerInside) {
        pointerOutside = false;
        return false;
    }
    if (dragging) {
        return false;
    }
    if (pointerOutside) {
        return true;
    }
    pointerOutside = true;
    return false;
}

// Nothing changes until the row was entered; then being outside starts the timer once and coming
// back inside stops it.
CloseTimerStep NoiseMenuCheck(bool rowEntered, bool pointerInside, bool timerRunning) {
    if (!rowEntered) {
        return CloseTimerStep::Keep;
    }
    if (pointerInside) {
        return timerRunning ? CloseTimerStep::Stop : CloseTimerStep::Keep;
    }
    return timerRunning ? CloseTimerStep::Keep : CloseTimerStep::Start;
}

}  // namespace popups
