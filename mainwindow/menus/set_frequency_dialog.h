#pragma once

#include <wx/dialog.h>

#include <cstdint>
#include <string>
#include <vector>

class wxBoxSizer;
class wxTextCtrl;

// "Set Frequency": one comma-grouped entry per VFO, Tab switching between them. OK refuses an
// entry of more than nine digits, which no frequency command can carry.
class SetFrequencyDialog : public wxDialog {
public:
    SetFrequencyDialog(wxWindow* parent, const wxFont& font, std::int64_t vfoAHz,
                       std::int64_t vfoBHz);

    // What OK sends: "FA" and then "FB", each only for an entry above 0.
    std::vector<std::string> Commands() const;

    wxTextCtrl* vfoAEntry = nullptr;
    wxTextCtrl* vfoBEntry = nullptr;

private:
    void AddVfoEntry(wxBoxSizer* layout, const wxFont& font, const wxString& label,
                     wxTextCtrl*& entry, std::int64_t initial);
    void OnEntryKey(wxKeyEvent& event);
    void OnOk(wxCommandEvent& event);
};

// The entries' text-change handler: digits only, regrouped, the caret at the end.
void ReformatFrequencyEntry(wxTextCtrl* entry);
