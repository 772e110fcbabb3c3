#pragma once

#include <wx/dialog.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class wxBoxSizer;
class wxTextCtrl;

// "Set Frequency": one comma-grouped entry per VFO, Tab switching between them. OK refuses an
// entry of more than nine digits, which no frequency command can carry.
class SetFrequencyDialog : public wxDialog {
public:
    // Given what OK sends, on the click itself: closing the dialog can take its time (wine
    // without a window manager waits two seconds to hide it), and the radio need not wait.
    using Send = std::function<void(const std::vector<std::string>&)>;

    SetFrequencyDialog(wxWindow* parent, const wxFont& font, std::int64_t vfoAHz,
                       std::int64_t vfoBHz, Send send = {});

    // What OK sends: "FA" and then "FB", each only for an entry above 0.
    std::vector<std::string> Commands() const;

    wxTextCtrl* vfoAEntry = nullptr;
    wxTextCtrl* vfoBEntry = nullptr;

private:
    void AddVfoEntry(wxBoxSizer* layout, const wxFont& font, const wxString& label,
                     wxTextCtrl*& entry, std::int64_t initial);
    void OnEntryKey(wxKeyEvent& event);
    void OnOk(wxCommandEvent& event);

    Send send;
};

// The entries' text-change handler: digits only, regrouped, the caret at the end.
void ReformatFrequencyEntry(wxTextCtrl* entry);
