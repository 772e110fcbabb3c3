#pragma once

#include <wx/frame.h>
#include <wx/timer.h>

class wxBoxSizer;
class wxPanel;
class wxStaticLine;
class wxStaticText;

// The start-up splash over the bar, and the About window: the program's name, the call sign,
// the radio and the version. It closes at the first click or key, and after `milliseconds`
// when that is more than 0. It owns and destroys itself; it never outlives its parent.
class SplashScreen : public wxFrame {
public:
    SplashScreen(wxWindow* parent, int milliseconds);
    ~SplashScreen() override;

private:
    wxStaticText* AddText(wxPanel* panel, wxBoxSizer* sizer, const wxString& text, int pointSize,
                          bool bold, const wxColour& colour, int border);
    wxStaticLine* AddLine(wxPanel* panel, wxBoxSizer* sizer, int border);
    void BindDismiss(wxWindow* window);
    // Fits the window round its texts, 420 pixels wide at least, centred on its parent's display.
    void FitToTexts();
    void OnDismiss(wxEvent& event);
    void OnTimer(wxTimerEvent& event);

    wxTimer timer;
};

// Creates and shows a splash; callers keep no pointer to it.
void ShowSplash(wxWindow* parent, int milliseconds);
