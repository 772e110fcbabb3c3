#pragma once

#include <wx/frame.h>
#include <wx/timer.h>

#include <functional>

class wxActivateEvent;
class wxKeyEvent;
class wxPanel;
class wxSizer;

namespace popups {

// The frame and the close paths every control popup shares: a borderless, always-on-top frame
// without a taskbar button, in the popup font, opened through its class's static opener, which
// replaces a popup of that class that is still open. It closes on Esc (whichever control has
// the focus), when another window is activated, and when its own leave rule says so (on its
// timer, which every close stops).
//
// Each popup class keeps its own instance pointer and hands it in. The close step runs once
// and clears that pointer only while it still names this popup: the deferred close of a popup
// that was replaced, or closed otherwise, in the meantime must not clear the newer one.
class PopupFrame : public wxFrame {
public:
    ~PopupFrame() override;

    // The close step: stops the timer, ends the polling pause when the popup owns one, clears
    // the instance pointer, destroys the window (delayed). Later calls do nothing.
    void ClosePopup();

    // The popup's timer (200 ms, repeating, unless the popup's leave rule changes it) and
    // font. Public for the tests to read; only the popup changes them.
    wxTimer timer;
    wxFont font;

protected:
    static constexpr int kTimerPeriodMs = 200;

    // Whether closing clears RadioLink::pollPaused (the slider popups, whose drags and buttons
    // set it) or leaves it alone (the mode popup).
    enum class ClosePause { Untouched, Cleared };

    PopupFrame(wxWindow* parent, wxPoint position, PopupFrame*& instance, ClosePause closePause);

    // The body of a static opener: closes the class's open popup, if any, creates the new one
    // with `create`, makes it the class's instance, shows it and raises it.
    static void OpenReplacing(PopupFrame*& instance, const std::function<PopupFrame*()>& create);

    // The one panel the popup's controls sit on, in the popup font.
    wxPanel* CreatePanel();
    // Gives the panel its sizer and fits the frame round the panel.
    void FitAround(wxPanel* panel, wxSizer* panelSizer);
    // Fits the frame again once it shows: GTK measures its texts in the popup font only on
    // screen. For a popup that keeps its top-left corner.
    void FitAgainOnceShown();
    // Binds the deactivation and Esc close paths and starts the timer. The popup binds its
    // own timer handler first.
    void StartWatching();

private:
    void OnActivate(wxActivateEvent& event);
    void OnKey(wxKeyEvent& event);
    // The close step without the destruction; also run by a destruction that came first (the
    // parent going), so the instance pointer never dangles.
    void Release();

    PopupFrame** instance;
    ClosePause closePause;
    bool closed = false;
};

}  // namespace popups
