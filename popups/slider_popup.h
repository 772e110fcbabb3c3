#pragma once

#include <functional>
#include <string>
#include <vector>

#include "popups/leave_rules.h"
#include "popups/link_radio.h"
#include "popups/popup_frame.h"

class wxBoxSizer;
class wxButton;
class wxSlider;
class wxStaticText;
class wxToggleButton;

namespace popups {

// The widths of a slider row's name label, slider and value label.
struct SliderRowWidths {
    int name = 60;
    int slider = 320;
    int value = 80;
};

// The pattern of the slider popups (APF, contour, shift and width, clarifier, notch, speech
// processor). A popup on it does its opening queries and sends in its constructor, then builds
// its controls on CreatePanel() and ends with Finish(); everything else is here:
// - placement centred on the given pointer position inside the work area of its display, with
//   the pointer moved to the popup's centre when it shows;
// - the two-tick leave rule on the 200 ms timer, waiting while a thumb is dragged;
// - the drag protocol: from thumb track to thumb release RadioLink::pollPaused is set and
//   every position is sent at once; a click on the track, an arrow or page key, and the end of
//   a drag send through the slider-changed event, without a pause unless the popup asks for
//   one;
// - closing clears RadioLink::pollPaused, as does replacing the popup through its opener.
// Every send goes through `radio`; buttons and toggles hold a PollPause around theirs.
class SliderPopup : public PopupFrame {
public:
    // Public for the tests to read; only the popup changes them.
    TwoTickLeave leave;
    // A slider thumb is being dragged (thumb track seen, thumb release not yet).
    bool dragging = false;

protected:
    // Turns a slider value into the text of its value label, and into its command.
    using ValueText = std::function<wxString(int)>;
    using ValueCommand = std::function<std::string(int)>;
    // Sends what a slider value asks for, for a slider that does more than send one command.
    using ValueSend = std::function<void(int)>;
    // Whether a click on the track or a key holds polling paused around its sends.
    enum class ClickPause { None, AroundSends };

    struct SliderRow {
        wxBoxSizer* sizer = nullptr;
        wxSlider* slider = nullptr;
        wxStaticText* valueLabel = nullptr;
    };

    // `point`: the pointer's screen position when the popup was asked for.
    SliderPopup(wxWindow* parent, wxPoint point, PopupFrame*& instance);

    // Binds the pointer's entering and leaving `window` to the leave rule. Every control gets
    // it, the panel too.
    void WireHover(wxWindow* window);
    // The popup font and WireHover on a label, button, radio button or toggle button.
    template <typename Control>
    Control* Adopt(Control* control) {
        control->SetFont(font);
        WireHover(control);
        return control;
    }
    // A button, or a toggle button set to `on` (its text set by the popup), for a row of
    // buttons: exact fit, popup font, WireHover, added to `row` centred vertically after a left
    // border.
    wxButton* AddButton(wxWindow* panel, wxSizer* row, const wxString& label, int border);
    wxToggleButton* AddToggle(wxWindow* panel, wxSizer* row, bool on, int border);
    // A row of "name:" (right-aligned unless told otherwise), a horizontal slider and its value
    // label (left-aligned), with left borders of 8, 6 and 8.
    SliderRow BuildSliderRow(wxWindow* panel, const wxString& name, int minimum, int maximum,
                             int value, const wxString& valueText, SliderRowWidths widths = {},
                             long nameAlignment = wxALIGN_RIGHT);
    // The drag protocol on one slider, its value label following the slider: each value sends
    // its command, a click or key without a pause.
    void WireSlider(wxSlider* slider, wxStaticText* valueLabel, ValueText text,
                    ValueCommand command);
    // The same protocol with sends of the popup's own.
    void WireSlider(wxSlider* slider, wxStaticText* valueLabel, ValueText text, ValueSend send,
                    ClickPause clickPause);
    // Gives the panel its sizer, fits the frame, places it and starts the leave rule.
    void Finish(wxPanel* panel, wxSizer* panelSizer);
    // The same with the usual layout of two rows or more, top to bottom, each stretched
    // sideways: the first with borders of 6 above and below, the others 4 below, the last 8.
    void Finish(wxPanel* panel, const std::vector<wxSizer*>& rows);

    // The popup's radio: RadioLink.
    LinkRadio radio;

private:
    void BeginDrag();
    void EndDrag();
    void Place();
    void OnTimer(wxTimerEvent& event);
    bool PointerInside() const;

    wxPoint point;
    // Where the pointer goes when the popup first shows.
    wxPoint centre;
    bool pointerMoved = false;
};

}  // namespace popups
