#pragma once

#include <wx/event.h>
#include <wx/frame.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <vector>

#include "popup_fixture.h"

// What the popups' window tests do to a popup and look for in it: its sliders' events as the
// toolkit sends them, the focus taken away, finding the open popup of a class, and where it
// stands.
namespace popup_test {

// The middle of the tests' screen, where the slider popups are opened.
inline const wxPoint kMiddle{800, 450};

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

// The thumb let go: the release and the slider-changed event that follows it.
inline void Release(wxSlider* slider) {
    Scroll(slider, wxEVT_SCROLL_THUMBRELEASE);
    Changed(slider);
}

// A click on the track, an arrow or a page key: the value moves with a slider-changed event
// alone.
inline void ClickTo(wxSlider* slider, int value) {
    slider->SetValue(value);
    Changed(slider);
}

// The activation event of the focus going to another window, delivered to the popup alone.
inline void Deactivate(wxFrame* popup) {
    wxActivateEvent deactivated(wxEVT_ACTIVATE, false, popup->GetId());
    deactivated.SetEventObject(popup);
    popup->HandleWindowEvent(deactivated);
}

// The one shown popup of a class among the top-level windows, or null.
template <typename Popup>
Popup* FindOpen() {
    Popup* found = nullptr;
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* popup = dynamic_cast<Popup*>(window);
            popup != nullptr && !popup->IsBeingDeleted() && popup->IsShown()) {
            EXPECT_EQ(found, nullptr) << "two popups of a class";
            found = popup;
        }
    }
    return found;
}

// Opens a popup through `open` and waits until it shows with the pointer on it.
template <typename Popup, typename Opener>
Popup* OpenAndWait(Opener open) {
    open();
    Popup* popup = FindOpen<Popup>();
    EXPECT_NE(popup, nullptr);
    if (popup != nullptr) {
        EXPECT_TRUE(PumpUntil([&] {
            return popup->IsShown() && popup->GetScreenRect().Contains(wxGetMousePosition());
        }));
    }
    return popup;
}

// Waits until the window has been destroyed.
template <typename Window>
bool Gone(const wxWeakRef<Window>& window) {
    return PumpUntil([&] { return !window; });
}

// A slider popup opened at `point`: centred on it, with the pointer moved to its centre.
inline void ExpectCentredOn(wxWindow* popup, wxPoint point) {
    const wxRect rect = popup->GetScreenRect();
    EXPECT_EQ(rect.x, point.x - rect.width / 2);
    EXPECT_EQ(rect.y, point.y - rect.height / 2);
    EXPECT_EQ(wxGetMousePosition(), wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
}

// The texts of a panel's static texts, in the order they were made.
inline std::vector<wxString> StaticTexts(wxWindow* panel) {
    std::vector<wxString> texts;
    for (wxWindow* child : panel->GetChildren()) {
        if (auto* text = dynamic_cast<wxStaticText*>(child)) {
            texts.push_back(text->GetLabelText());
        }
    }
    return texts;
}

// The static text of a panel that reads `text`, or null.
inline wxStaticText* TextReading(wxWindow* panel, const wxString& text) {
    for (wxWindow* child : panel->GetChildren()) {
        if (auto* label = dynamic_cast<wxStaticText*>(child);
            label && label->GetLabelText() == text) {
            return label;
        }
    }
    return nullptr;
}

// A slider popup's test against a real Capstan and the simulated radio, the link connected and
// polling.
class RadioPopupTest : public PopupTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PopupTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(ConnectToRadio());
    }

    // Opens the popup through its opener in the middle of the screen; what the radio heard
    // before is forgotten, so its opening queries come first.
    template <typename Popup>
    Popup* OpenPopup() {
        ForgetHeard();
        return OpenAndWait<Popup>([&] { Popup::Open(parent, kMiddle); });
    }
};

}  // namespace popup_test
