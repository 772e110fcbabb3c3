#pragma once

#include "popups/notch_logic.h"
#include "popups/slider_popup.h"

class wxRadioButton;
class wxSlider;
class wxStaticText;
class wxToggleButton;

namespace popups {

// The manual notch of the main receiver: an On/Off toggle, a narrow/wide switch of two radio
// buttons between the words "Narrow" and "Wide", and the frequency slider. Opening it toggles
// the notch (see NotchControl).
class NotchPopup : public SliderPopup {
public:
    // Replaces an open notch popup. `point`: the pointer's screen position.
    static void Open(wxWindow* parent, wxPoint point);

    ~NotchPopup() override;

    // Public for the tests to read; only the popup changes them.
    wxToggleButton* toggle = nullptr;
    // No label of its own: the word "Narrow" stands before it.
    wxRadioButton* narrow = nullptr;
    wxRadioButton* wide = nullptr;
    wxSlider* slider = nullptr;
    wxStaticText* valueLabel = nullptr;

private:
    NotchPopup(wxWindow* parent, wxPoint point);

    void UpdateToggleLabel();
    // A width button chosen: 0 narrow, 1 wide.
    void SelectWidth(int width);

    static PopupFrame* s_instance;
    NotchControl control{radio};
};

}  // namespace popups
