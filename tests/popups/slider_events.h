#pragma once

#include <wx/event.h>
#include <wx/slider.h>
#include <wx/toplevel.h>

// The events of a slider popup's controls as the toolkit sends them, delivered straight to the
// control, for the tests of the slider pattern and of each slider popup.
namespace popup_test {

inline void Scroll(wxSlider* slider, wxEventType type) {
    wxScrollEvent event(type, slider->GetId(), slider->GetValue(), wxHORIZONTAL);
    event.SetEventObject(slider);
    slider->HandleWindowEvent(event);
}

inline void Changed(wxSlider* slider) {
    wxCommandEvent event(wxEVT_SLIDER, slider->GetId());
    event.SetEventObject(slider);
    event.SetInt(slider->GetValue());
    slider->HandleWindowEvent(event);
}

// The thumb dragged to a position: a thumb-track and a slider-changed event.
inline void DragTo(wxSlider* slider, int value) {
    slider->SetValue(value);
    Scroll(slider, wxEVT_SCROLL_THUMBTRACK);
    Changed(slider);
}

// The thumb let go: a thumb-release and the slider-changed event that follows it.
inline void Release(wxSlider* slider) {
    Scroll(slider, wxEVT_SCROLL_THUMBRELEASE);
    Changed(slider);
}

// The activation event of the focus going to another window, delivered to the popup alone.
inline void Deactivate(wxTopLevelWindow* popup) {
    wxActivateEvent deactivated(wxEVT_ACTIVATE, false, popup->GetId());
    deactivated.SetEventObject(popup);
    popup->HandleWindowEvent(deactivated);
}

}  // namespace popup_test
