#pragma once

#include <array>

#include "popups/popup_frame.h"

class wxMouseEvent;
class wxStaticText;
class wxTimerEvent;

namespace popups {

// Picks the mode of either VFO: two columns, "VFO A" and "VFO B", of the 15 modes, the current
// mode of each marked from the radio-state cache every 200 ms. A click on a row sends the mode
// at once and leaves the popup open; the mark follows when the next poll has read it. The
// popup sits with its top-left corner at the given point, and closes 500 ms after the pointer
// left it unless the pointer comes back first, on Esc, and when another window is activated.
// It never touches RadioLink::pollPaused.
class ModePopup : public PopupFrame {
public:
    // Replaces an open mode popup. `point`: the screen point for the top-left corner.
    static void Open(wxWindow* parent, wxPoint point);

    ~ModePopup() override;

    // Public for the tests to read; only the popup changes them.
    // 1 while the delayed close is armed (the timer then runs once, for 500 ms).
    int pendingClose = 0;
    // The row labels in four groups of 15 in table order: the column "VFO A" markers, its
    // names, the column "VFO B" markers, its names.
    std::array<wxStaticText*, 60> rowLabels{};

private:
    ModePopup(wxWindow* parent, wxPoint point);

    wxSizer* BuildColumn(wxPanel* panel, bool isColumnA);
    void RefreshMarks();
    void WireHover(wxWindow* window);
    void OnTimer(wxTimerEvent& event);
    void OnRowClick(char code, bool isColumnA);

    static PopupFrame* s_instance;
};

}  // namespace popups
