/*
 * Holds the machinery the slider popups share: hover wiring, button and row builders, the drag
 * protocol, placement and the leave timer. A popup's constructor builds its rows with these
 * helpers. Finish then fits the frame, places it, binds OnTimer and starts watching, in that
 * order. The scroll handlers set dragging, and OnTimer passes it to the leave rule so that the
 * popup stays open during a drag.
 */
#include "popups/slider_popup.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

#include <utility>
#include <vector>

#include "popups/pointer_warp.h"
#include "popups/popup_placement.h"
#include "popups/popup_style.h"

namespace popups {
namespace {

ScreenRect ToScreenRect(const wxRect& rect) {
    return ScreenRect{rect.x, rect.y, rect.width, rect.height};
}

// Gives one entry per display, in wxDisplay index order. CentredPlacement falls back to the first
// entry when the point lies on none.
std::vector<DisplayArea> Displays() {
    std::vector<DisplayArea> displays;
    for (unsigned int index = 0; index < wxDisplay::GetCount(); ++index) {
        const wxDisplay display(index);
        displays.push_back(DisplayArea{ToScreenRect(display.GetGeometry()),
                                       ToScreenRect(display.GetClientArea())});
    }
    return displays;
}

}  // namespace

// ClosePause::Cleared makes closing clear the polling flag that a drag or a button may have left
// set.
SliderPopup::SliderPopup(wxWindow* parent, wxPoint point, PopupFrame*& instance)
    : PopupFrame(parent, point, instance, ClosePause::Cleared), point(point) {}

void SliderPopup::WireHover(wxWindow* window) {
    window->Bind(wxEVT_ENTER_WINDOW, [this](wxMouseEvent& event) {
        leave.PointerEntered();
        event.Skip();
    });
    window->Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& event) {
        // This also fires when the pointer moves from one control to another inside the popup, so
        // the rule is told whether the pointer has really left the frame.
        leave.PointerLeft(!PointerInside());
        event.Skip();
    });
}

wxButton* SliderPopup::AddButton(wxWindow* panel, wxSizer* row, const wxString& label, int border) {
    // Labelled once made: GTK takes all padding from an exact-fit button made with its label,
    // leaving the text against the frame, where Windows keeps a margin. The toggles beside these
    // buttons are labelled the same way.
    auto* button =
        Adopt(new wxButton(panel, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT));
    button->SetLabel(label);
    row->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, border);
    return button;
}

wxToggleButton* SliderPopup::AddToggle(wxWindow* panel, wxSizer* row, bool on, int border) {
    auto* toggle = Adopt(
        new wxToggleButton(panel, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT));
    toggle->SetValue(on);
    row->Add(toggle, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, border);
    return toggle;
}

SliderPopup::SliderRow SliderPopup::BuildSliderRow(wxWindow* panel, const wxString& name,
                                                   int minimum, int maximum, int value,
                                                   const wxString& valueText,
                                                   SliderRowWidths widths, long nameAlignment) {
    SliderRow row;
    row.sizer = new wxBoxSizer(wxHORIZONTAL);
    wxStaticText* nameLabel = Adopt(MakeText(panel, name + ":", wxSize(widths.name, wxDefaultCoord),
                                             nameAlignment | wxST_NO_AUTORESIZE));
    // Made at its minimum, then moved: wine's trackbar keeps its thumb where its default range
    // put it until the position changes, so a value of 0 in a range below zero would show at
    // the left end.
    row.slider = new wxSlider(panel, wxID_ANY, minimum, minimum, maximum, wxDefaultPosition,
                              wxSize(widths.slider, wxDefaultCoord), wxSL_HORIZONTAL);
    row.slider->SetValue(value);
    WireHover(row.slider);
    row.valueLabel = Adopt(MakeText(panel, valueText, wxSize(widths.value, wxDefaultCoord),
                                    wxALIGN_LEFT | wxST_NO_AUTORESIZE));
    row.sizer->Add(nameLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
    row.sizer->Add(row.slider, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
    row.sizer->Add(row.valueLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
    return row;
}

void SliderPopup::WireSlider(wxSlider* slider, wxStaticText* valueLabel, ValueText text,
                             ValueCommand command) {
    WireSlider(
        slider, valueLabel, std::move(text),
        [this, command = std::move(command)](int value) { radio.Send(command(value)); },
        ClickPause::None);
}

void SliderPopup::WireSlider(wxSlider* slider, wxStaticText* valueLabel, ValueText text,
                             ValueSend send, ClickPause clickPause) {
    // This returns the value it put in the label, so each handler sends exactly what the label
    // shows.
    const auto follow = [slider, valueLabel, text = std::move(text)] {
        const int value = slider->GetValue();
        valueLabel->SetLabelText(text(value));
        return value;
    };
    slider->Bind(wxEVT_SCROLL_THUMBTRACK, [this, follow, send](wxScrollEvent&) {
        // Every thumb-track event sets the pause again and sends at once, so the radio follows the
        // thumb throughout the drag.
        BeginDrag();
        send(follow());
    });
    // This clears dragging before the slider-changed event of the release arrives, so that event
    // sends the final value.
    slider->Bind(wxEVT_SCROLL_THUMBRELEASE, [this](wxScrollEvent&) { EndDrag(); });
    // The toolkit follows every scroll notification but the end of scrolling with this event,
    // the thumb release too: the final value of a drag goes out once more here.
    slider->Bind(wxEVT_SLIDER, [this, follow, send, clickPause](wxCommandEvent&) {
        const int value = follow();
        // During a drag the thumb-track handler has already sent this value, so only the label
        // changes.
        if (dragging) {
            return;
        }
        if (clickPause == ClickPause::AroundSends) {
            // The pause covers only this send, and its end clears the flag for any other pause as
            // well.
            PollPause pause(radio);
            send(value);
        } else {
            send(value);
        }
    });
}

void SliderPopup::BeginDrag() {
    dragging = true;
    radio.SetPollPaused(true);
}

void SliderPopup::EndDrag() {
    dragging = false;
    radio.SetPollPaused(false);
}

void SliderPopup::Finish(wxPanel* panel, const std::vector<wxSizer*>& rows) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // A single row gets only the first row's borders, 6 above and 6 below, and no border of 8 at
    // the bottom.
    for (std::size_t index = 0; index < rows.size(); ++index) {
        if (index == 0) {
            sizer->Add(rows[index], 0, wxEXPAND | wxTOP | wxBOTTOM, 6);
        } else {
            sizer->Add(rows[index], 0, wxEXPAND | wxBOTTOM, index + 1 == rows.size() ? 8 : 4);
        }
    }
    Finish(panel, sizer);
}

void SliderPopup::Finish(wxPanel* panel, wxSizer* panelSizer) {
    // The frame is fitted first because Place needs its final size. The timer handler is bound
    // before StartWatching starts the timer, as PopupFrame requires.
    FitAround(panel, panelSizer);
    Place();
    Bind(wxEVT_TIMER, &SliderPopup::OnTimer, this);
    StartWatching();
}

void SliderPopup::Place() {
    const wxSize size = GetSize();
    // Uses the fitted size. Example: a 460 by 120 popup at pointer (100, 500) starts with its
    // corner at (-130, 440), which is then pulled into the work area.
    const Placement placement =
        CentredPlacement(point.x, point.y, size.GetWidth(), size.GetHeight(), Displays());
    Move(placement.x, placement.y);
    centre = wxPoint(placement.pointerX, placement.pointerY);
    // The toolkit moves the pointer relative to a shown window.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        if (event.IsShown() && !pointerMoved) {
            pointerMoved = true;
            MovePointerTo(*this, centre);
        }
        event.Skip();
    });
}

void SliderPopup::OnTimer(wxTimerEvent&) {
    // Passing dragging lets the leave rule wait while a thumb is held, even with the pointer
    // outside.
    if (leave.Tick(PointerInside(), dragging)) {
        ClosePopup();
    }
}

bool SliderPopup::PointerInside() const {
    // Tests the pointer against the whole frame in screen coordinates, so the gaps between
    // controls count as inside.
    return GetScreenRect().Contains(wxGetMousePosition());
}

}  // namespace popups
