/*
 * Builds a popup for the tests only, on the SliderPopup pattern, with its one instance held in
 * s_instance, which Open, Current and the base constructor share. The constructor fills a panel
 * with a Send button and two slider rows. Each row is wired through WireSlider to a label
 * formatter and a sender. The three are then stacked in a vertical sizer, which is handed to
 * Finish together with the panel.
 */
#include "test_slider_popup.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include "core/radio_link.h"
#include "popups/popup_radio.h"

namespace popup_test {

popups::PopupFrame* TestSliderPopup::s_instance = nullptr;

void TestSliderPopup::Open(wxWindow* parent, wxPoint point) {
    OpenReplacing(s_instance, [&] { return new TestSliderPopup(parent, point); });
}

TestSliderPopup* TestSliderPopup::Current() {
    return static_cast<TestSliderPopup*>(s_instance);
}

TestSliderPopup::TestSliderPopup(wxWindow* parent, wxPoint point)
    : SliderPopup(parent, point, s_instance) {
    wxPanel* panel = CreatePanel();
    WireHover(panel);

    button = Adopt(
        new wxButton(panel, wxID_ANY, "Send", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT));
    button->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // One click sends "TB1" and "TB2" together through SendPaused.
        popups::SendPaused(radio, {"TB1", "TB2"});
    });

    const SliderRow row = BuildSliderRow(panel, "Level", 0, 50, 25, "25 units");
    slider = row.slider;
    valueLabel = row.valueLabel;
    WireSlider(
        slider, valueLabel, [](int value) { return wxString::Format("%d units", value); },
        [](int value) { return "TS" + std::to_string(value); });

    const SliderRow pausedRow = BuildSliderRow(panel, "Paused", 0, 50, 25, "25");
    pausedSlider = pausedRow.slider;
    WireSlider(
        pausedSlider, pausedRow.valueLabel, [](int value) { return wxString::Format("%d", value); },
        [this](int value) {
            // Records RadioLink's pollPaused at each send, so tests can see whether
            // ClickPause::AroundSends paused polling around it.
            pausedAtSend.push_back(core::RadioLink::Instance().pollPaused);
            radio.Send("TP" + std::to_string(value));
        },
        ClickPause::AroundSends);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(button, 0, wxEXPAND | wxTOP | wxBOTTOM, 6);
    sizer->Add(row.sizer, 0, wxEXPAND | wxBOTTOM, 4);
    sizer->Add(pausedRow.sizer, 0, wxEXPAND | wxBOTTOM, 8);
    Finish(panel, sizer);
}

}  // namespace popup_test
