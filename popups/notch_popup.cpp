/*
 * Builds the notch popup's controls over a NotchControl, which has already read the radio and sent
 * the toggled switch by the time the body runs. The toggle and the width buttons pass user choices
 * to the control, and the slider row gets its text and command functions from notch_logic.
 */
#include "popups/notch_popup.h"

#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

#include "popups/popup_style.h"

namespace popups {
namespace {

constexpr SliderRowWidths kFrequencyRow{50, 320, 70};

}  // namespace

PopupFrame* NotchPopup::s_instance = nullptr;

void NotchPopup::Open(wxWindow* parent, wxPoint point) {
    OpenReplacing(s_instance, [&] { return new NotchPopup(parent, point); });
}

// The control member is built after the SliderPopup base and before this body, so its opening
// reads and switch send come first.
NotchPopup::NotchPopup(wxWindow* parent, wxPoint point) : SliderPopup(parent, point, s_instance) {
    wxPanel* panel = CreatePanel();
    WireHover(panel);

    auto* switchRow = new wxBoxSizer(wxHORIZONTAL);
    // The toggle starts in the state the control sent.
    toggle = AddToggle(panel, switchRow, control.on(), 8);
    UpdateToggleLabel();
    toggle->Bind(wxEVT_TOGGLEBUTTON, [this](wxCommandEvent&) {
        // The control records and sends the switch first, and the label then reads it back.
        control.SetOn(toggle->GetValue());
        UpdateToggleLabel();
    });
    wxStaticText* narrowWord = Adopt(MakeText(panel, "Narrow"));
    // wxRB_GROUP starts the group, so choosing wide clears narrow and the reverse.
    narrow =
        Adopt(new wxRadioButton(panel, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxRB_GROUP));
    wide = Adopt(new wxRadioButton(panel, wxID_ANY, "Wide"));
    // Sends nothing: the toolkit reports only the user's choices.
    (control.wide() ? wide : narrow)->SetValue(true);
    narrow->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { SelectWidth(0); });
    wide->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { SelectWidth(1); });

    switchRow->Add(narrowWord, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 16);
    switchRow->Add(narrow, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    switchRow->Add(wide, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 12);

    // The slider runs over the step field's range, 1 to 320, and starts at the step read at
    // opening.
    const SliderRow frequency =
        BuildSliderRow(panel, "Freq", kNotchStepField.minimum, kNotchStepField.maximum,
                       control.step(), NotchStepLabel(control.step()), kFrequencyRow);
    slider = frequency.slider;
    valueLabel = frequency.valueLabel;
    // Each slider value is turned into a text by the label lambda and into a command by
    // NotchStepCommand.
    WireSlider(
        slider, valueLabel, [](int step) { return wxString(NotchStepLabel(step)); },
        NotchStepCommand);

    Finish(panel, {switchRow, frequency.sizer});
}

NotchPopup::~NotchPopup() = default;

void NotchPopup::UpdateToggleLabel() {
    toggle->SetLabel(control.ToggleLabel());
}

void NotchPopup::SelectWidth(int width) {
    control.SelectWidth(width);
}

}  // namespace popups
