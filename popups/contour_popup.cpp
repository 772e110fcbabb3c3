/*
 * Builds the contour popup from kContourRows: a centred On/Off button driven by ContourControl,
 * then one slider per row whose label and command come from that row's formats. The control member
 * is built after the base class and before this body runs, so the radio has been queried and the
 * switch sent before any window exists.
 */
#include "popups/contour_popup.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include <vector>

#include "popups/value_texts.h"

namespace popups {

PopupFrame* ContourPopup::s_instance = nullptr;

void ContourPopup::Open(wxWindow* parent, wxPoint point) {
    OpenReplacing(s_instance, [&] { return new ContourPopup(parent, point); });
}

ContourPopup::ContourPopup(wxWindow* parent, wxPoint point)
    : SliderPopup(parent, point, s_instance) {
    wxPanel* panel = CreatePanel();
    WireHover(panel);

    // Centred in its row.
    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    buttonRow->AddStretchSpacer(1);
    // Created with an empty label; UpdateButtonLabel sets the real one right after.
    button = AddButton(panel, buttonRow, "", 0);
    buttonRow->AddStretchSpacer(1);
    UpdateButtonLabel();
    button->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        control.Toggle();
        // The label follows the popup's own flipped state; nothing is read back from the radio.
        UpdateButtonLabel();
    });

    std::vector<wxSizer*> rows{buttonRow};
    for (std::size_t index = 0; index < kContourRows.size(); ++index) {
        const ContourRow& row = kContourRows[index];
        const int value = control.values()[index];
        const SliderRow built =
            BuildSliderRow(panel, row.name, row.field.minimum, row.field.maximum, value,
                           Printed(row.labelFormat, value));
        WireSlider(
            built.slider, built.valueLabel,
            [format = row.labelFormat](int v) { return wxString(Printed(format, v)); },
            [format = row.commandFormat](int v) { return Printed(format, v); });
        rows.push_back(built.sizer);
        sliders[index] = built.slider;
        valueLabels[index] = built.valueLabel;
    }
    Finish(panel, rows);
}

ContourPopup::~ContourPopup() = default;

void ContourPopup::UpdateButtonLabel() {
    button->SetLabel(control.ButtonLabel());
}

}  // namespace popups
