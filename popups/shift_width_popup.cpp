/*
 * Builds the shift and width popup. The constructor runs the opening queries first, then lays out
 * a row of three reset buttons and two slider rows on the panel, and hands them to Finish. Slider
 * moves send through SliderPopup's drag protocol. The reset buttons call the logic functions,
 * which pause polling, and then set the sliders and labels to the values read back.
 */
#include "popups/shift_width_popup.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include "popups/popup_style.h"
#include "popups/value_texts.h"

namespace popups {

PopupFrame* ShiftWidthPopup::s_instance = nullptr;

void ShiftWidthPopup::Open(wxWindow* parent, wxPoint point) {
    OpenReplacing(s_instance, [&] { return new ShiftWidthPopup(parent, point); });
}

ShiftWidthPopup::ShiftWidthPopup(wxWindow* parent, wxPoint point)
    : SliderPopup(parent, point, s_instance) {
    // The queries run before any control is made, so the slider positions and label texts below
    // come from the radio's answers.
    const ShiftWidthOpening opening = ReadShiftWidth(radio);
    widths = opening.widths;

    wxPanel* panel = CreatePanel();
    WireHover(panel);

    auto* resets = new wxBoxSizer(wxHORIZONTAL);
    resets->Add(Adopt(MakeText(panel, "Resets:", wxSize(60, wxDefaultCoord),
                               wxALIGN_RIGHT | wxST_NO_AUTORESIZE)),
                0, wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
    shiftResetButton = MakeResetButton(panel, resets, "Shift", &ShiftWidthPopup::ResetShift);
    widthResetButton = MakeResetButton(panel, resets, "Width", &ShiftWidthPopup::ResetWidth);
    bothResetButton = MakeResetButton(panel, resets, "Both", &ShiftWidthPopup::ResetBoth);

    // The range is -60 to 60 in 20 Hz steps. An opening shift of +510 Hz puts the thumb at 25, but
    // the label shows the shift as read, not the 500 Hz that the slider position means.
    const SliderRow shiftRow =
        BuildSliderRow(panel, "Shift", -kShiftSliderLimit, kShiftSliderLimit,
                       ShiftSliderValue(opening.shiftHz), SignedHzText(opening.shiftHz));
    shiftSlider = shiftRow.slider;
    shiftLabel = shiftRow.valueLabel;
    WireSlider(
        shiftSlider, shiftLabel,
        [](int value) { return wxString(SignedHzText(value * kShiftStepHz)); }, FormatShiftCommand);

    const SliderRow widthRow =
        BuildSliderRow(panel, "Width", kWidthIndexMin, kWidthIndexMax, opening.widthIndex,
                       WidthText(*widths, opening.widthIndex));
    widthSlider = widthRow.slider;
    widthLabel = widthRow.valueLabel;
    WireSlider(
        widthSlider, widthLabel, [this](int value) { return wxString(WidthText(*widths, value)); },
        FormatWidthCommand);

    Finish(panel, {resets, shiftRow.sizer, widthRow.sizer});
}

ShiftWidthPopup::~ShiftWidthPopup() = default;

wxButton* ShiftWidthPopup::MakeResetButton(wxWindow* panel, wxSizer* row, const wxString& label,
                                           void (ShiftWidthPopup::*handler)()) {
    wxButton* button = AddButton(panel, row, label, 6);
    // The member-function pointer lets one helper bind each of the three reset handlers to its
    // button.
    button->Bind(wxEVT_BUTTON, [this, handler](wxCommandEvent&) { (this->*handler)(); });
    return button;
}

void ShiftWidthPopup::ResetShift() {
    ShowShift(ShiftAfterReset(radio));
}

void ShiftWidthPopup::ResetWidth() {
    ShowWidth(WidthAfterReset(radio));
}

void ShiftWidthPopup::ResetBoth() {
    // Both values come from one paused exchange before either control changes.
    const ShiftAndWidth values = BothAfterReset(radio);
    ShowShift(values.shiftHz);
    ShowWidth(values.widthIndex);
}

// Setting a slider from here sends nothing.
void ShiftWidthPopup::ShowShift(int shiftHz) {
    // The slider gets the truncated step, while the label keeps the exact Hz that were read back.
    shiftSlider->SetValue(ShiftSliderValue(shiftHz));
    shiftLabel->SetLabelText(SignedHzText(shiftHz));
}

void ShiftWidthPopup::ShowWidth(int widthIndex) {
    widthSlider->SetValue(widthIndex);
    // This uses the opening table even when the reset comes after a change of mode.
    widthLabel->SetLabelText(WidthText(*widths, widthIndex));
}

}  // namespace popups
