#pragma once

#include <string>
#include <vector>

#include "popups/slider_popup.h"

class wxButton;
class wxSlider;
class wxStaticText;

namespace popup_test {

// A slider popup of the tests' own, built on the pattern the way the real ones are: a button
// that sends two commands, a slider row that sends "TS" and the value, and one that sends "TP"
// and the value with its clicks paused.
class TestSliderPopup : public popups::SliderPopup {
public:
    static void Open(wxWindow* parent, wxPoint point);
    // The open one, or null.
    static TestSliderPopup* Current();

    wxButton* button = nullptr;
    wxSlider* slider = nullptr;
    wxStaticText* valueLabel = nullptr;
    wxSlider* pausedSlider = nullptr;
    // RadioLink::pollPaused as each send of pausedSlider found it.
    std::vector<bool> pausedAtSend;

private:
    TestSliderPopup(wxWindow* parent, wxPoint point);

    static popups::PopupFrame* s_instance;
};

}  // namespace popup_test
