/*
 * Runs a self-destroying noise menu. The constructor pauses polling, works out the plan from the
 * query callback and sends its switch-on commands. It then lists the rows bottom-up and starts two
 * timers. Entering a row sends its command, and a click keeps it. One close timer is started by
 * the one-second opening delay, by a row left towards the outside and by the 100 ms pointer check.
 * When that timer fires, the menu closes with a restore unless a row was clicked. Dismiss is the
 * only way out: it stops both timers, unpauses polling and destroys the frame.
 */
#include "popups/noise_menu.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "core/radio_link.h"
#include "popups/leave_rules.h"
#include "popups/popup_style.h"

namespace popups {
namespace {

// Both timers deliver wxEVT_TIMER to this frame; their ids route each one to its own handler.
constexpr int kCloseTimerId = 1;
constexpr int kPointerCheckId = 2;
constexpr int kOpeningDelayMs = 1000;
constexpr int kLeaveDelayMs = 500;
constexpr int kPointerCheckMs = 100;
constexpr int kMinWidth = 160;
constexpr int kMarkerWidth = 16;
constexpr long kFrameStyle =
    wxBORDER_SIMPLE | wxSTAY_ON_TOP | wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR;
// U+2713 and five U+2014.
constexpr wchar_t kCheckMark[] = L"\u2713";
constexpr wchar_t kSeparatorLine[] = L"\u2014\u2014\u2014\u2014\u2014";

core::RadioLink& Link() {
    return core::RadioLink::Instance();
}

}  // namespace

NoiseMenu::NoiseMenu(wxWindow* parent, const std::vector<NoiseEntry>& entries, wxPoint pos,
                     NoiseQuery query)
    : wxFrame(parent, wxID_ANY, "", pos, wxDefaultSize, kFrameStyle, "frame"),
      closeTimer(this, kCloseTimerId),
      font(PopupFont()),
      pointerCheck(this, kPointerCheckId) {
    // Stays paused until Dismiss, whichever way the menu closes.
    Link().pollPaused = true;
    SetBackgroundColour(kNoiseMenuBackground);

    // All answers are taken here; neither entries nor the callback is kept after construction.
    const NoisePlan plan = PlanNoiseMenu(entries, query);
    restore = plan.restore;
    for (const std::string& command : plan.switchOn) {
        Link().SendCommand(command);
    }

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // Walks the table from its last entry to its first, so the last entry is on top; with 3
    // entries the order is 2, 1, 0. plan.marked is looked up by table index, so each mark stays
    // with its row.
    for (std::size_t index = entries.size(); index-- > 0;) {
        if (entries[index].separator) {
            AddSeparator(sizer);
        } else {
            AddRow(sizer, entries[index], plan.marked[index]);
        }
    }
    SetMinSize(wxSize(kMinWidth, wxDefaultCoord));
    SetSizer(sizer);
    Fit();
    Move(pos);
    Show();

    Bind(wxEVT_TIMER, &NoiseMenu::OnTimer, this, kCloseTimerId);
    // If no row is entered within a second, this fires and the menu closes with a restore, since
    // nothing has been clicked.
    closeTimer.Stop();
    closeTimer.StartOnce(kOpeningDelayMs);
    Bind(wxEVT_TIMER, &NoiseMenu::OnPointerCheck, this, kPointerCheckId);
    // Catches the pointer leaving over a separator or the border, where no row's leave event
    // comes.
    pointerCheck.Start(kPointerCheckMs, wxTIMER_CONTINUOUS);
}

NoiseMenu::~NoiseMenu() = default;

void NoiseMenu::AddRow(wxSizer* sizer, const NoiseEntry& entry, bool marked) {
    Row row;
    row.panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                            wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    row.marker = MakeText(row.panel, marked ? kCheckMark : L" ",
                          wxSize(kMarkerWidth, wxDefaultCoord), wxALIGN_CENTRE_HORIZONTAL);
    row.label = MakeText(row.panel, wxString::FromUTF8(entry.label), wxDefaultSize,
                         wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
    row.command = entry.command;
    row.marker->SetFont(font);
    row.label->SetFont(font);
    Paint(row, kNoiseMenuBackground);

    auto* line = new wxBoxSizer(wxHORIZONTAL);
    line->Add(row.marker, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
    line->Add(row.label, 1, wxEXPAND | wxALL, 3);
    row.panel->SetSizer(line);
    sizer->Add(row.panel, 0, wxEXPAND);

    // The panel and both texts get the handlers, because the pointer over a text is not over the
    // panel. Each lambda holds its own copy of row.
    for (wxWindow* window : {static_cast<wxWindow*>(row.panel), static_cast<wxWindow*>(row.label),
                             static_cast<wxWindow*>(row.marker)}) {
        window->Bind(wxEVT_ENTER_WINDOW,
                     [this, row](wxMouseEvent& event) { OnRowEnter(row, event); });
        window->Bind(wxEVT_LEAVE_WINDOW,
                     [this, row](wxMouseEvent& event) { OnRowLeave(row, event); });
        window->Bind(wxEVT_LEFT_DOWN, &NoiseMenu::OnRowClick, this);
    }
    rows.push_back(row);
}

void NoiseMenu::AddSeparator(wxSizer* sizer) {
    wxStaticText* line = MakeText(this, kSeparatorLine, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    line->SetFont(font);
    sizer->Add(line, 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
}

void NoiseMenu::OnRowEnter(const Row& row, wxMouseEvent& event) {
    // Entering any row cancels a pending close, whether from the opening delay or a leave.
    closeTimer.Stop();
    rowEntered = true;
    Paint(row, kNoiseMenuHighlight);
    // Sent on every enter, so moving over a row again sends its command again.
    Link().SendCommand(row.command);
    event.Skip();
}

void NoiseMenu::OnRowLeave(const Row& row, wxMouseEvent& event) {
    const wxPoint pointer = wxGetMousePosition();
    // Still over the row: the pointer only moved onto one of its own texts.
    if (!row.panel->GetScreenRect().Contains(pointer)) {
        Paint(row, kNoiseMenuBackground);
        // Leaving one row for another keeps the timer off. Only a pointer outside the frame starts
        // the 500 ms, and entering a row stops it again.
        if (!GetScreenRect().Contains(pointer)) {
            closeTimer.Stop();
            closeTimer.StartOnce(kLeaveDelayMs);
        }
    }
    event.Skip();
}

void NoiseMenu::OnRowClick(wxMouseEvent& event) {
    // The row's command went out when the pointer entered it.
    committed = true;
    // No restore: the command of the row under the pointer already stands.
    Dismiss(false);
    event.Skip();
}

void NoiseMenu::OnTimer(wxTimerEvent&) {
    // committed is true only after a click, so a timed close restores the state found at opening.
    Dismiss(!committed);
}

void NoiseMenu::OnPointerCheck(wxTimerEvent&) {
    // For example, after a row was entered, a pointer outside with the timer idle gives Start, and
    // a pointer back inside with the timer running gives Stop.
    switch (NoiseMenuCheck(rowEntered, PointerInside(), closeTimer.IsRunning())) {
        case CloseTimerStep::Start:
            closeTimer.StartOnce(kLeaveDelayMs);
            break;
        case CloseTimerStep::Stop:
            closeTimer.Stop();
            break;
        case CloseTimerStep::Keep:
            break;
    }
}

void NoiseMenu::Dismiss(bool restoreState) {
    // Both timers stop first, so no further tick can reach the frame being destroyed.
    closeTimer.Stop();
    pointerCheck.Stop();
    Link().pollPaused = false;
    if (restoreState) {
        // In key order: the switch ("NB0", "NR0") before the level ("NL0", "RL0").
        for (const auto& [query, command] : restore) {
            Link().SendCommand(command);
        }
    }
    Destroy();
}

// Each of the three windows paints its own background, so all of them get the colour; Refresh
// redraws the panel.
void NoiseMenu::Paint(const Row& row, const wxColour& colour) {
    row.panel->SetBackgroundColour(colour);
    row.label->SetBackgroundColour(colour);
    row.marker->SetBackgroundColour(colour);
    row.panel->Refresh();
}

// Tests against the whole frame, separators and border included.
bool NoiseMenu::PointerInside() const {
    return GetScreenRect().Contains(wxGetMousePosition());
}

}  // namespace popups
