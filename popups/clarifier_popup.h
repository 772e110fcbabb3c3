#pragma once

#include "popups/clarifier_logic.h"
#include "popups/slider_popup.h"

class wxButton;
class wxToggleButton;

namespace popups {

// Switches the receive and transmit clarifier and sets the clarifier offset. Without split one
// offset slider works on the main side; in split "Rx Offset" works on the main side and "Tx
// Offset" on the sub side, and the switches go to both sides. Split and the two switches come
// from the radio-state cache; only the offsets are asked for, and opening sends nothing.
class ClarifierPopup : public SliderPopup {
public:
    // Replaces an open clarifier popup. `point`: the pointer's screen position.
    static void Open(wxWindow* parent, wxPoint point);

    ~ClarifierPopup() override;

    // Public for the tests to read; only the popup changes them.
    // Split as it was at opening: it fixes the popup's shape.
    bool split = false;
    // The switches, from the cache at opening, then as the toggles set them.
    bool rxOn = false;
    bool txOn = false;
    wxToggleButton* rxToggle = nullptr;
    wxToggleButton* txToggle = nullptr;
    // "Set Offset to 0" ("Set Rx Offset to 0" in split), and "Set Tx Offset to 0" in split.
    wxButton* rxResetButton = nullptr;
    wxButton* txResetButton = nullptr;
    // The main side's offset, and in split the sub side's.
    wxSlider* slider1 = nullptr;
    wxSlider* slider2 = nullptr;
    wxStaticText* label1 = nullptr;
    wxStaticText* label2 = nullptr;

private:
    ClarifierPopup(wxWindow* parent, wxPoint point);

    // The clarifier's slider row: wider name and value, the whole offset range, fine steps.
    SliderRow BuildSliderRow(wxWindow* panel, const wxString& name, int value, ClarSide side);
    void AddResetButton(wxWindow* panel, wxSizer* row, const wxString& label, int border,
                        ClarSide side);
    void UpdateToggleLabels();
    void SendClarState();
    void ResetOffset(ClarSide side);

    static PopupFrame* s_instance;
};

}  // namespace popups
