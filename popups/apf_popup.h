#pragma once

#include <array>

#include "popups/slider_popup.h"

class wxRadioButton;
class wxSlider;
class wxStaticText;

namespace popups {

// The audio peak filter of the main receiver: a row of width radio buttons (Off, Narrow,
// Medium, Wide) and its frequency slider. Opening it toggles the APF (see OpenApf).
class ApfPopup : public SliderPopup {
public:
    // Replaces an open APF popup. `point`: the pointer's screen position.
    static void Open(wxWindow* parent, wxPoint point);

    ~ApfPopup() override;

    // Public for the tests to read; only the popup changes them.
    // Off, Narrow, Medium, Wide.
    std::array<wxRadioButton*, 4> widthButtons{};
    wxSlider* slider = nullptr;
    wxStaticText* valueLabel = nullptr;

private:
    ApfPopup(wxWindow* parent, wxPoint point);

    // A width button chosen: 0 Off, 1 Narrow, 2 Medium, 3 Wide.
    void SelectWidth(int width);

    static PopupFrame* s_instance;
};

}  // namespace popups
