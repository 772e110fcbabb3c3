/*
 * Builds the clarifier popup. Opening takes split and both switches from the shared RadioLink
 * state and queries only the offsets, then builds two toggles, one or two reset buttons and one or
 * two offset sliders depending on split. A toggle updates its flag, relabels both toggles and
 * sends both switch states together; a reset button sends a zero offset and moves its own slider
 * and label back to 0. Split fixes the layout for the popup's life: without it slider2, label2 and
 * txResetButton stay null.
 */
#include "popups/clarifier_popup.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

#include "core/radio_link.h"
#include "popups/value_texts.h"

namespace popups {
namespace {

constexpr SliderRowWidths kClarRowWidths{70, 340, 90};

}  // namespace

PopupFrame* ClarifierPopup::s_instance = nullptr;

void ClarifierPopup::Open(wxWindow* parent, wxPoint point) {
    OpenReplacing(s_instance, [&] { return new ClarifierPopup(parent, point); });
}

ClarifierPopup::ClarifierPopup(wxWindow* parent, wxPoint point)
    : SliderPopup(parent, point, s_instance) {
    const core::RadioState& state = core::RadioLink::Instance().State();
    // Any nonzero value in the cache counts as on.
    split = state.split != 0;
    rxOn = state.rxClarOn != 0;
    txOn = state.txClarOn != 0;
    const ClarifierOpening opening = ReadClarOffsets(radio, split);

    wxPanel* panel = CreatePanel();
    WireHover(panel);

    auto* toggles = new wxBoxSizer(wxHORIZONTAL);
    // UpdateToggleLabels uses both toggles, so it runs only after the second exists.
    rxToggle = AddToggle(panel, toggles, rxOn, 8);
    txToggle = AddToggle(panel, toggles, txOn, 8);
    UpdateToggleLabels();
    if (split) {
        // The single reset button outside split uses ClarSide::Main, so only rxResetButton gets
        // set.
        AddResetButton(panel, toggles, "Set Rx Offset to 0", 12, ClarSide::Main);
        AddResetButton(panel, toggles, "Set Tx Offset to 0", 6, ClarSide::Sub);
    } else {
        AddResetButton(panel, toggles, "Set Offset to 0", 12, ClarSide::Main);
    }
    rxToggle->Bind(wxEVT_TOGGLEBUTTON, [this](wxCommandEvent& event) {
        rxOn = event.IsChecked();
        UpdateToggleLabels();
        // One command carries both digits, so a change to either toggle sends both states.
        SendClarState();
    });
    txToggle->Bind(wxEVT_TOGGLEBUTTON, [this](wxCommandEvent& event) {
        txOn = event.IsChecked();
        UpdateToggleLabels();
        SendClarState();
    });

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(toggles, 0, wxEXPAND | wxTOP | wxBOTTOM, 6);
    const SliderRow row1 =
        BuildSliderRow(panel, split ? "Rx Offset" : "Offset", opening.mainOffsetHz, ClarSide::Main);
    slider1 = row1.slider;
    label1 = row1.valueLabel;
    sizer->Add(row1.sizer, 0, wxEXPAND | wxBOTTOM, 4);
    if (split) {
        const SliderRow row2 =
            BuildSliderRow(panel, "Tx Offset", opening.subOffsetHz, ClarSide::Sub);
        slider2 = row2.slider;
        label2 = row2.valueLabel;
        sizer->Add(row2.sizer, 0, wxEXPAND | wxBOTTOM, 4);
    }
    sizer->AddSpacer(4);
    Finish(panel, sizer);
}

ClarifierPopup::~ClarifierPopup() = default;

SliderPopup::SliderRow ClarifierPopup::BuildSliderRow(wxWindow* panel, const wxString& name,
                                                      int value, ClarSide side) {
    const SliderRow row =
        SliderPopup::BuildSliderRow(panel, name, -kClarOffsetLimitHz, kClarOffsetLimitHz, value,
                                    ClarOffsetText(value), kClarRowWidths);
    // Arrow keys move the offset 5 Hz and page keys 50 Hz across the ±9999 Hz range.
    row.slider->SetLineSize(kClarLineSize);
    row.slider->SetPageSize(kClarPageSize);
    WireSlider(
        row.slider, row.valueLabel, [](int offset) { return wxString(ClarOffsetText(offset)); },
        [side](int offset) { return ClarOffsetCommand(side, offset); });
    return row;
}

void ClarifierPopup::AddResetButton(wxWindow* panel, wxSizer* row, const wxString& label,
                                    int border, ClarSide side) {
    wxButton* button = AddButton(panel, row, label, border);
    button->Bind(wxEVT_BUTTON, [this, side](wxCommandEvent&) { ResetOffset(side); });
    (side == ClarSide::Main ? rxResetButton : txResetButton) = button;
}

void ClarifierPopup::UpdateToggleLabels() {
    rxToggle->SetLabel(OnOffLabel("Rx Clar", rxOn));
    txToggle->SetLabel(OnOffLabel("Tx Clar", txOn));
}

void ClarifierPopup::SendClarState() {
    popups::SendClarState(radio, split, rxOn, txOn);
}

// Setting the slider from here sends nothing further.
void ClarifierPopup::ResetOffset(ClarSide side) {
    ResetClarOffset(radio, side);
    // Sub comes only from the button made in split, where slider2 and label2 exist.
    wxSlider* slider = side == ClarSide::Main ? slider1 : slider2;
    wxStaticText* label = side == ClarSide::Main ? label1 : label2;
    slider->SetValue(0);
    // SetValue raises no slider event, so the label is set here by hand.
    label->SetLabelText(ClarOffsetText(0));
}

}  // namespace popups
