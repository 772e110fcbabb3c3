#pragma once

#include "popups/slider_popup.h"

class wxToggleButton;

namespace popups {

// Switches the speech processor on and off and sets its level. It remembers a level of its
// own in the user's settings: switching the processor on restores it, switching it off with
// the toggle stores the slider's level. Moving the slider while the processor is off switches
// it on. The bar opens it only while connected.
class SpeechProcessorPopup : public SliderPopup {
public:
    // Replaces an open speech processor popup. `point`: the pointer's screen position.
    static void Open(wxWindow* parent, wxPoint point);

    ~SpeechProcessorPopup() override;

    // Public for the tests to read; only the popup changes them.
    wxToggleButton* processorToggle = nullptr;
    wxSlider* levelSlider = nullptr;
    wxStaticText* levelLabel = nullptr;
    // The processor is on, as far as the popup knows.
    bool isOn = false;

private:
    SpeechProcessorPopup(wxWindow* parent, wxPoint point);

    void UpdateToggleLabel();
    void OnToggle();
    // Sends a level of the slider, switching the processor on when it is off.
    void SendLevel(int level);
    void ShowLevel(int level);

    static PopupFrame* s_instance;
};

}  // namespace popups
