#include "popups/popup_frame.h"

#include <wx/panel.h>
#include <wx/sizer.h>

#include "core/radio_link.h"
#include "popups/popup_style.h"

namespace popups {
namespace {

constexpr long kFrameStyle = wxBORDER_SIMPLE | wxSTAY_ON_TOP | wxFRAME_NO_TASKBAR;

// Drops every cached measure under the window, so that the layout asks the toolkit again.
void Remeasure(wxWindow* window) {
    for (wxWindow* child : window->GetChildren()) {
        child->InvalidateBestSize();
        Remeasure(child);
    }
}

}  // namespace

PopupFrame::PopupFrame(wxWindow* parent, wxPoint position, PopupFrame*& instance,
                       ClosePause closePause)
    : wxFrame(parent, wxID_ANY, "", position, wxDefaultSize, kFrameStyle),
      timer(this),
      font(PopupFont()),
      instance(&instance),
      closePause(closePause) {
    SetFont(font);
}

PopupFrame::~PopupFrame() {
    Release();
}

void PopupFrame::OpenReplacing(PopupFrame*& instance, const std::function<PopupFrame*()>& create) {
    if (instance != nullptr) {
        instance->ClosePopup();
    }
    PopupFrame* popup = create();
    instance = popup;
    popup->Show();
    popup->Raise();
}

void PopupFrame::ClosePopup() {
    if (closed) {
        return;
    }
    Release();
    Destroy();
}

void PopupFrame::Release() {
    if (closed) {
        return;
    }
    closed = true;
    timer.Stop();
    if (closePause == ClosePause::Cleared) {
        core::RadioLink::Instance().pollPaused = false;
    }
    if (*instance == this) {
        *instance = nullptr;
    }
}

wxPanel* PopupFrame::CreatePanel() {
    auto* panel = new wxPanel(this, wxID_ANY);
    panel->SetFont(font);
    return panel;
}

void PopupFrame::FitAround(wxPanel* panel, wxSizer* panelSizer) {
    panel->SetSizer(panelSizer);
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(panel, 1, wxEXPAND);
    SetSizer(frameSizer);
    Fit();
}

void PopupFrame::FitAgainOnceShown() {
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        if (event.IsShown()) {
            CallAfter([this] {
                Remeasure(this);
                Fit();
            });
        }
        event.Skip();
    });
}

void PopupFrame::StartWatching() {
    Bind(wxEVT_ACTIVATE, &PopupFrame::OnActivate, this);
    Bind(wxEVT_CHAR_HOOK, &PopupFrame::OnKey, this);
    timer.Start(kTimerPeriodMs, wxTIMER_CONTINUOUS);
}

void PopupFrame::OnActivate(wxActivateEvent& event) {
    // Closing inside the activation event would destroy the window while the toolkit is still
    // handling its activation change. X11 can take the focus away from a window just shown and
    // give it back at once (the pointer moved into it, a replaced popup going); a popup that is
    // active again by the time the deferred close runs stays.
    if (!event.GetActive()) {
        CallAfter([this] {
            if (!IsActive()) {
                ClosePopup();
            }
        });
    }
    event.Skip();
}

void PopupFrame::OnKey(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE) {
        ClosePopup();
        return;
    }
    event.Skip();
}

}  // namespace popups
