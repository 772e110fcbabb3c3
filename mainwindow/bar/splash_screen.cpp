/*
 * Builds a borderless, stay-on-top black frame of centred labels and grey rules, sizes it to its
 * texts and centres it on the parent's display. The constructor stacks the labels and lines in one
 * vertical sizer on a single panel, fits once, and fits again after the first show, once GTK knows
 * the real fonts. Every window in the tree gets click and key handlers, and a one-shot timer may
 * also end the splash; both paths stop the timer and destroy the frame. ShowSplash creates one and
 * keeps no pointer, so the frame owns itself.
 */
#include "mainwindow/bar/splash_screen.h"

#include <wx/display.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "core/config_store.h"
#include "core/stored_text.h"

namespace {

const wxColour kBlack(0, 0, 0);
const wxColour kTitleColour(255, 255, 255);
const wxColour kCallSignColour(180, 210, 255);
const wxColour kVersionColour(190, 190, 190);
const wxColour kNoticeColour(90, 90, 90);
const wxColour kRuleColour(55, 55, 55);
constexpr int kMinWidth = 420;

// Zero or less means no timer runs, so the hint names only the manual close; otherwise the seconds
// are truncated: 2500 ms shows "2 s", and 500 ms shows "0 s".
wxString DismissHint(int milliseconds) {
    if (milliseconds < 1) {
        return "Click or press any key to close";
    }
    return wxString::Format(L"Click or press any key to dismiss  \u2022  auto-closes in %d s",
                            milliseconds / 1000);
}

}  // namespace

SplashScreen::SplashScreen(wxWindow* parent, int milliseconds)
    : wxFrame(parent, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
              wxBORDER_SIMPLE | wxSTAY_ON_TOP | wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR),
      timer(this) {
    SetBackgroundColour(kBlack);

    // An empty result, including a missing key, leaves out the call-sign label below.
    const wxString callSign = wxString::FromUTF8(
        core::DecodeStoredText(core::ConfigStore::Instance().GetConfig("call_sign", "")));

    auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTAB_TRAVERSAL | wxBORDER_NONE);
    panel->SetBackgroundColour(kBlack);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // AddText's last argument is the border in pixels above the item and at both of its sides, so
    // these numbers set the gaps between lines.
    AddText(panel, sizer, "Halyard Deck", 28, true, kTitleColour, 28);
    if (!callSign.empty()) {
        AddText(panel, sizer, callSign, 20, true, kCallSignColour, 6);
    }
    AddLine(panel, sizer, 14);
    AddText(panel, sizer, "Yaesu FTdx10 Control", 13, false, kCallSignColour, 10);
    AddLine(panel, sizer, 10);
    AddText(panel, sizer, "Version 2.0.9.0 (Beta)", 12, false, kVersionColour, 12);
    AddLine(panel, sizer, 10);
    AddText(panel, sizer, "This program uses SQLite, which is in the public domain.", 10, false,
            kNoticeColour, 8);
    AddText(panel, sizer, DismissHint(milliseconds), 10, false, kNoticeColour, 18);
    // No item has a bottom border, so this spacer gives the space under the last line.
    sizer->AddSpacer(20);
    panel->SetSizer(sizer);

    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(panel, 1, wxEXPAND | wxALL, 2);
    SetSizer(outer);
    // This first fit measures in the default font; the show handler below fits again with the real
    // one.
    FitToTexts();
    // GTK measures the texts in their fonts only once they are on screen; until then in the
    // default font, which left the last line below the window's edge.
    Bind(wxEVT_SHOW, [this, panel](wxShowEvent& event) {
        if (event.IsShown()) {
            // Deferred until the show event is handled, so the labels are on screen; invalidating
            // their best sizes makes Fit measure each of them again.
            CallAfter([this, panel] {
                for (wxWindow* line : panel->GetChildren()) {
                    line->InvalidateBestSize();
                }
                FitToTexts();
            });
        }
        event.Skip();
    });

    // Runs after every child exists, because BindDismiss walks only the children present now.
    BindDismiss(this);
    Bind(wxEVT_TIMER, &SplashScreen::OnTimer, this, timer.GetId());
    // With 0 or less the timer never starts, and only a click or a key closes the splash.
    if (milliseconds > 0) {
        timer.StartOnce(milliseconds);
    }
}

SplashScreen::~SplashScreen() = default;

void SplashScreen::FitToTexts() {
    Fit();
    // Fit may leave the frame narrower than the texts look best at; only the width is raised, and
    // the height stays as fitted.
    if (GetSize().GetWidth() < kMinWidth) {
        SetSize(kMinWidth, GetSize().GetHeight());
    }
    // Without a parent, or with a parent on no display, display 0 is used. Example: a client area
    // of 1920x1080 at (0, 0) and a 420x300 frame move it to (750, 390).
    int display = GetParent() ? wxDisplay::GetFromWindow(GetParent()) : wxNOT_FOUND;
    if (display == wxNOT_FOUND) {
        display = 0;
    }
    const wxRect area = wxDisplay(static_cast<unsigned>(display)).GetClientArea();
    const wxSize size = GetSize();
    Move(area.x + (area.width - size.GetWidth()) / 2,
         area.y + (area.height - size.GetHeight()) / 2);
}

wxStaticText* SplashScreen::AddText(wxPanel* panel, wxBoxSizer* sizer, const wxString& text,
                                    int pointSize, bool bold, const wxColour& colour, int border) {
    // With wxEXPAND the label spans the sizer's width, and the centre alignment centres the text
    // across that width; no auto-resize keeps the label from changing its own size.
    auto* label = new wxStaticText(panel, wxID_ANY, text, wxDefaultPosition, wxDefaultSize,
                                   wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    label->SetForegroundColour(colour);
    label->SetBackgroundColour(kBlack);
    label->SetFont(wxFont(pointSize, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL,
                          bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL, false, "Arial"));
    sizer->Add(label, 0, wxEXPAND | wxTOP | wxLEFT | wxRIGHT, border);
    return label;
}

wxStaticLine* SplashScreen::AddLine(wxPanel* panel, wxBoxSizer* sizer, int border) {
    auto* line =
        new wxStaticLine(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL);
    line->SetBackgroundColour(kRuleColour);
    sizer->Add(line, 0, wxEXPAND | wxTOP | wxLEFT | wxRIGHT, border);
    return line;
}

void SplashScreen::BindDismiss(wxWindow* window) {
    window->Bind(wxEVT_LEFT_DOWN, &SplashScreen::OnDismiss, this);
    window->Bind(wxEVT_KEY_DOWN, &SplashScreen::OnDismiss, this);
    for (wxWindow* child : window->GetChildren()) {
        BindDismiss(child);
    }
}

void SplashScreen::OnDismiss(wxEvent& event) {
    // The timer is stopped first so it cannot fire on a frame that is being destroyed; Skip passes
    // the click or key on to other handlers.
    timer.Stop();
    Destroy();
    event.Skip();
}

void SplashScreen::OnTimer(wxTimerEvent&) {
    timer.Stop();
    Destroy();
}

// The frame is never stored; its own Destroy, at dismiss or timeout, ends it.
void ShowSplash(wxWindow* parent, int milliseconds) {
    (new SplashScreen(parent, milliseconds))->Show();
}
