/*
 * Builds the APF popup. OpenApf runs first and may switch the radio's APF; the window then shows
 * the width and step it returned as four grouped width buttons and a frequency slider. Width
 * buttons call SelectApfWidth, and the slider is wired with ApfStepLabel for its label and
 * ApfStepCommand for what it sends.
 */
#include "popups/apf_popup.h"

#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include "popups/apf_logic.h"

namespace popups {
namespace {

constexpr const char* kWidthNames[] = {"Off", "Narrow", "Medium", "Wide"};
constexpr SliderRowWidths kFrequencyRow{50, 320, 80};

}  // namespace

PopupFrame* ApfPopup::s_instance = nullptr;

void ApfPopup::Open(wxWindow* parent, wxPoint point) {
    OpenReplacing(s_instance, [&] { return new ApfPopup(parent, point); });
}

ApfPopup::ApfPopup(wxWindow* parent, wxPoint point) : SliderPopup(parent, point, s_instance) {
    // Runs before any control exists, so the radio is queried and possibly switched before the
    // window is built.
    const ApfOpening opening = OpenApf(radio);
    wxPanel* panel = CreatePanel();
    WireHover(panel);

    auto* widthRow = new wxBoxSizer(wxHORIZONTAL);
    for (int width = kApfOff; width <= kApfWide; ++width) {
        wxRadioButton* button =
            Adopt(new wxRadioButton(panel, wxID_ANY, kWidthNames[width], wxDefaultPosition,
                                    wxDefaultSize, width == kApfOff ? wxRB_GROUP : 0));
        button->Bind(wxEVT_RADIOBUTTON, [this, width](wxCommandEvent&) { SelectWidth(width); });
        widthRow->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 8);
        // Indexed by ApfWidth value, so opening.width (0 to 3) picks its button directly.
        widthButtons[width] = button;
    }
    // Sends nothing: the toolkit reports only the user's choices.
    widthButtons[opening.width]->SetValue(true);

    const SliderRow frequency =
        BuildSliderRow(panel, "Freq", kApfStepField.minimum, kApfStepField.maximum, opening.step,
                       ApfStepLabel(opening.step), kFrequencyRow, wxALIGN_LEFT);
    slider = frequency.slider;
    valueLabel = frequency.valueLabel;
    WireSlider(
        slider, valueLabel, [](int step) { return wxString(ApfStepLabel(step)); }, ApfStepCommand);

    Finish(panel, {widthRow, frequency.sizer});
}

ApfPopup::~ApfPopup() = default;

void ApfPopup::SelectWidth(int width) {
    SelectApfWidth(radio, width);
}

}  // namespace popups
