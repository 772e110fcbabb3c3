/*
 * Builds the mode popup as two columns of mode rows, each row a marker label and a name label, and
 * keeps their marks in step with the radio-state cache. Open closes any open mode popup before
 * creating this one. One timer does two jobs, switched by pendingClose. While pendingClose is 0 it
 * ticks continuously and redraws the marks. A leave with the pointer outside the frame sets
 * pendingClose to 1 and turns it into a single 500 ms countdown to ClosePopup. Entering again
 * before the countdown ends puts it back to continuous ticking. Hover handlers are bound on the
 * panel, the headers and every label, so each child reports its own enter and leave.
 */
#include "popups/mode_popup.h"

#include <wx/cursor.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "core/radio_link.h"
#include "popups/mode_table.h"
#include "popups/popup_style.h"

namespace popups {
namespace {

constexpr int kCloseDelayMs = 500;
constexpr int kMarkerWidth = 18;
constexpr int kNameWidth = 90;
// 15 rows, so the 60 entries of rowLabels are four groups of 15.
constexpr std::size_t kRows = kModeTable.size();

// Relabels only when the text differs, so a tick that changes nothing leaves the labels untouched.
void ShowMark(wxStaticText* marker, bool marked) {
    const wxString text = marked ? wxString(kChoiceMarker) : wxString();
    if (marker->GetLabelText() != text) {
        marker->SetLabelText(text);
    }
}

}  // namespace

PopupFrame* ModePopup::s_instance = nullptr;

void ModePopup::Open(wxWindow* parent, wxPoint point) {
    OpenReplacing(s_instance, [&] { return new ModePopup(parent, point); });
}

ModePopup::ModePopup(wxWindow* parent, wxPoint point)
    : PopupFrame(parent, point, s_instance, ClosePause::Untouched) {
    wxPanel* panel = CreatePanel();
    WireHover(panel);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(BuildColumn(panel, true), 0, wxEXPAND | wxALL, 6);
    sizer->Add(new wxStaticLine(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL),
               0, wxEXPAND | wxTOP | wxBOTTOM, 4);
    sizer->Add(BuildColumn(panel, false), 0, wxEXPAND | wxALL, 6);
    FitAround(panel, sizer);
    // After the popup is shown, the cached sizes of all children are dropped and the frame is
    // fitted again.
    FitAgainOnceShown();
    RefreshMarks();
    Bind(wxEVT_TIMER, &ModePopup::OnTimer, this);
    // Binds deactivation and Esc to closing and starts the shared timer ticking continuously,
    // which OnTimer turns into mark refreshes.
    StartWatching();
}

ModePopup::~ModePopup() = default;

wxSizer* ModePopup::BuildColumn(wxPanel* panel, bool isColumnA) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    wxStaticText* header =
        MakeText(panel, isColumnA ? "VFO A" : "VFO B", wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    header->SetFont(PopupFont(wxFONTWEIGHT_BOLD));
    WireHover(header);
    column->Add(header, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 4);
    column->Add(new wxStaticLine(panel), 0, wxEXPAND | wxBOTTOM, 4);

    // Index bases into rowLabels: column A uses 0 for markers and 15 for names, column B uses 30
    // and 45. For example, column B row 2 has its marker at 32 and its name at 47.
    const std::size_t markers = isColumnA ? 0 : 2 * kRows;
    const std::size_t names = markers + kRows;
    for (std::size_t row = 0; row < kRows; ++row) {
        const ModeRow& mode = kModeTable[row];
        wxStaticText* marker = MakeText(panel, "", wxSize(kMarkerWidth, wxDefaultCoord),
                                        wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
        wxStaticText* name = MakeText(panel, wxString::FromUTF8(mode.name.data(), mode.name.size()),
                                      wxSize(kNameWidth, wxDefaultCoord), wxALIGN_LEFT);
        // Both labels of a row get the hand cursor, the click and the hover handlers, so a click
        // anywhere on the row counts.
        for (wxStaticText* label : {marker, name}) {
            label->SetCursor(wxCursor(wxCURSOR_HAND));
            // Not passed on: the click is the row's.
            label->Bind(wxEVT_LEFT_DOWN, [this, code = mode.code, isColumnA](wxMouseEvent&) {
                OnRowClick(code, isColumnA);
            });
            WireHover(label);
        }
        auto* line = new wxBoxSizer(wxHORIZONTAL);
        line->Add(marker, 0, wxALIGN_CENTER_VERTICAL);
        line->Add(name, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
        column->Add(line, 0, wxEXPAND | wxTOP, 1);
        rowLabels[markers + row] = marker;
        rowLabels[names + row] = name;
    }
    return column;
}

void ModePopup::RefreshMarks() {
    // Reads only the cache that polling fills; nothing is asked of the radio here.
    const core::RadioState& state = core::RadioLink::Instance().State();
    const ModeMarks marks = MarkedRows(state.vfoAIsMain != 0, state.modeMain, state.modeSub);
    for (std::size_t row = 0; row < kRows; ++row) {
        // A mark of -1 equals no row index, so that column shows no marker at all.
        ShowMark(rowLabels[row], static_cast<int>(row) == marks.columnA);
        ShowMark(rowLabels[2 * kRows + row], static_cast<int>(row) == marks.columnB);
    }
}

void ModePopup::WireHover(wxWindow* window) {
    window->Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& event) {
        // Leave events also come when the pointer moves between the popup's own children. Only a
        // pointer outside the whole frame arms the close. Stop and StartOnce restart the 500 ms
        // from the latest leave.
        if (!GetScreenRect().Contains(wxGetMousePosition())) {
            timer.Stop();
            pendingClose = 1;
            timer.StartOnce(kCloseDelayMs);
        }
        event.Skip();
    });
    window->Bind(wxEVT_ENTER_WINDOW, [this](wxMouseEvent& event) {
        // Acts only while the close is armed. The timer goes back to its continuous refresh, so
        // the marks resume updating.
        if (pendingClose == 1) {
            timer.Stop();
            pendingClose = 0;
            timer.Start(kTimerPeriodMs, wxTIMER_CONTINUOUS);
        }
        event.Skip();
    });
}

void ModePopup::OnTimer(wxTimerEvent&) {
    // While armed, the timer's single tick is the close. Otherwise each tick is a refresh.
    if (pendingClose == 1) {
        ClosePopup();
    } else {
        RefreshMarks();
    }
}

void ModePopup::OnRowClick(char code, bool isColumnA) {
    core::RadioLink& link = core::RadioLink::Instance();
    // Sent at once; the mark moves only when a later poll has put the new mode into the cache.
    link.SendCommand(ModeCommand(isColumnA, link.State().vfoAIsMain != 0, code));
}

}  // namespace popups
