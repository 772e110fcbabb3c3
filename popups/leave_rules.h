#pragma once

// When a popup closes because the pointer has left it. Each rule is driven by its popup's
// pointer events and timer ticks and only says what to do, so it is tested without a window.
namespace popups {

// The slider popups' rule, on their 200 ms timer: a popup closes at the first tick after a
// leave event found the pointer outside it, or at the second tick with the pointer outside
// when no leave event was seen, so 0 to 400 ms after the pointer left. The pointer is always
// tested against the whole popup, so moving between its controls never arms it.
class TwoTickLeave {
public:
    void PointerEntered() { pointerOutside = false; }
    // `outsidePopup`: the pointer, when the leave event came, was outside the popup's frame.
    void PointerLeft(bool outsidePopup);
    // One timer tick; true when the popup closes now. A slider drag in progress holds the
    // popup open, so a thumb dragged past the popup's edge keeps working until it is released.
    bool Tick(bool pointerInside, bool dragging);

    // The pointer was seen outside at the last look.
    bool pointerOutside = false;
};

// What the noise menu's repeating pointer check does with its close timer.
enum class CloseTimerStep { Keep, Start, Stop };

// The noise menu is left without any row's leave event when the pointer goes out over its
// separator, the gaps beside it or its border. Once a row has been entered, the check starts
// the close timer while the pointer is outside and stops it while the pointer is back inside,
// so the menu closes when the pointer has stayed outside for the timer's whole delay. Before a
// row was entered the opening timer alone decides.
CloseTimerStep NoiseMenuCheck(bool rowEntered, bool pointerInside, bool timerRunning);

}  // namespace popups
