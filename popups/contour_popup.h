#pragma once

#include <array>

#include "popups/contour_logic.h"
#include "popups/slider_popup.h"

class wxButton;
class wxSlider;
class wxStaticText;

namespace popups {

// The contour filter of the main receiver: an On/Off button and the Center, Width and Level
// sliders. Opening it toggles the contour (see ContourControl).
class ContourPopup : public SliderPopup {
public:
    // Replaces an open contour popup. `point`: the pointer's screen position.
    static void Open(wxWindow* parent, wxPoint point);

    ~ContourPopup() override;

    // Public for the tests to read; only the popup changes them.
    wxButton* button = nullptr;
    // In the order of kContourRows.
    std::array<wxSlider*, 3> sliders{};
    std::array<wxStaticText*, 3> valueLabels{};

private:
    ContourPopup(wxWindow* parent, wxPoint point);

    void UpdateButtonLabel();

    static PopupFrame* s_instance;
    ContourControl control{radio};
};

}  // namespace popups
