#pragma once

#include "popups/shift_width_logic.h"
#include "popups/slider_popup.h"

class wxButton;

namespace popups {

// Sets the IF shift and the receive width of the main side, and puts either or both back to
// the radio's defaults. The width slider moves through the radio's width index and shows the
// width in Hz that the index means in the mode the popup opened in. Opening it changes
// nothing.
class ShiftWidthPopup : public SliderPopup {
public:
    // Replaces an open shift and width popup. `point`: the pointer's screen position.
    static void Open(wxWindow* parent, wxPoint point);

    ~ShiftWidthPopup() override;

    // Public for the tests to read; only the popup changes them.
    wxSlider* shiftSlider = nullptr;
    wxSlider* widthSlider = nullptr;
    wxStaticText* shiftLabel = nullptr;
    wxStaticText* widthLabel = nullptr;
    // Chosen once at opening: a change of mode shows in the labels only in the next popup.
    const WidthTable* widths = &kWidthTableSsb;
    wxButton* shiftResetButton = nullptr;
    wxButton* widthResetButton = nullptr;
    wxButton* bothResetButton = nullptr;

private:
    ShiftWidthPopup(wxWindow* parent, wxPoint point);

    wxButton* MakeResetButton(wxWindow* panel, wxSizer* row, const wxString& label,
                              void (ShiftWidthPopup::*handler)());
    void ResetShift();
    void ResetWidth();
    void ResetBoth();
    void ShowShift(int shiftHz);
    void ShowWidth(int widthIndex);

    static PopupFrame* s_instance;
};

}  // namespace popups
