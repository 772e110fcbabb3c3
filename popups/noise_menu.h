#pragma once

#include <wx/frame.h>
#include <wx/timer.h>

#include <map>
#include <string>
#include <vector>

#include "popups/noise_entry.h"
#include "popups/noise_plan.h"

class wxMouseEvent;
class wxPanel;
class wxSizer;
class wxStaticText;

namespace popups {

// The noise blanker or noise reduction level list under the NB or DNR button: pointing at a
// row sends its command at once, so the operator hears the setting; a click keeps it; leaving
// the list without a click, or not entering it within a second, sends the radio back to the
// state it had when the list opened. Polling is paused while the list is open. Created with new
// for every click; it shows itself and destroys itself, and reacts neither to keys nor to
// losing the focus.
class NoiseMenu : public wxFrame {
public:
    // `entries` and `query` are used during construction only.
    NoiseMenu(wxWindow* parent, const std::vector<NoiseEntry>& entries, wxPoint pos,
              NoiseQuery query);
    ~NoiseMenu() override;

    // One row's windows, held by its handlers.
    struct Row {
        wxPanel* panel = nullptr;
        wxStaticText* label = nullptr;
        wxStaticText* marker = nullptr;
        std::string command;
    };

    // Public for the tests to read; only the menu changes them.
    // Closes the menu without a choice when it fires.
    wxTimer closeTimer;
    // A row was clicked.
    bool committed = false;
    // Per query command, the command that gives back the state found at opening.
    std::map<std::string, std::string> restore;
    // The rows top to bottom (the table bottom-up), separators left out.
    std::vector<Row> rows;

private:
    void AddRow(wxSizer* sizer, const NoiseEntry& entry, bool marked);
    void AddSeparator(wxSizer* sizer);
    void OnRowEnter(const Row& row, wxMouseEvent& event);
    void OnRowLeave(const Row& row, wxMouseEvent& event);
    void OnRowClick(wxMouseEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnPointerCheck(wxTimerEvent& event);
    // Ends the pause of polling, sends the restore commands when asked to, and goes.
    void Dismiss(bool restoreState);
    void Paint(const Row& row, const wxColour& colour);
    bool PointerInside() const;

    wxFont font;
    // Watches for the pointer leaving without a row's leave event.
    wxTimer pointerCheck;
    bool rowEntered = false;
};

}  // namespace popups
