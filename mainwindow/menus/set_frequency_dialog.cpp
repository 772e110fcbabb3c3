/*
 * A modal, always-on-top dialog with one entry per VFO, filled with its current frequency in
 * thousands groups. Each edit regroups the digits, and Tab jumps between the two entries. OK
 * checks both values against the radio's limit, then hands the commands built from them to the
 * caller's send callback. ShowSetFrequencyDialog opens it and sends each command over the link.
 */
#include "mainwindow/menus/set_frequency_dialog.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <utility>

#include "core/frequency_entry.h"
#include "core/radio_link.h"
#include "mainwindow/bar/main_window.h"

using namespace mainwindow;

namespace {

std::string Text(const wxTextCtrl* entry) {
    return entry->GetValue().utf8_string();
}

}  // namespace

SetFrequencyDialog::SetFrequencyDialog(wxWindow* parent, const wxFont& font, std::int64_t vfoAHz,
                                       std::int64_t vfoBHz, Send send)
    : wxDialog(parent, wxID_ANY, "Set Frequency", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxSTAY_ON_TOP),
      send(std::move(send)) {
    SetFont(font);
    auto* layout = new wxBoxSizer(wxVERTICAL);
    AddVfoEntry(layout, font, "VFO A:", vfoAEntry, vfoAHz);
    AddVfoEntry(layout, font, "VFO B:", vfoBEntry, vfoBHz);
    auto* hint = new wxStaticText(this, wxID_ANY,
                                  "Enter frequency in Hz.  Blank = no change.  Tab switches VFO.",
                                  wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    hint->SetFont(
        wxFont(9, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Arial"));
    layout->Add(hint, 0, wxEXPAND | wxTOP | wxLEFT | wxRIGHT, 8);
    layout->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    SetSizer(layout);
    Fit();
    CentreOnParent(wxBOTH);

    // Both entries reformat on every text change. ReformatFrequencyEntry uses ChangeValue, which
    // raises no text event, so the reformat does not trigger itself again.
    for (wxTextCtrl* entry : {vfoAEntry, vfoBEntry}) {
        entry->Bind(wxEVT_TEXT, [entry](wxCommandEvent&) { ReformatFrequencyEntry(entry); });
        entry->Bind(wxEVT_KEY_DOWN, &SetFrequencyDialog::OnEntryKey, this);
    }
    // Bound on the dialog: the OK button's event travels up from the button to the dialog.
    Bind(wxEVT_BUTTON, &SetFrequencyDialog::OnOk, this, wxID_OK);
    vfoAEntry->SetFocus();
    vfoAEntry->SelectAll();
}

// The entry is assigned through the reference, so the caller's member points at the new control.
void SetFrequencyDialog::AddVfoEntry(wxBoxSizer* layout, const wxFont& font, const wxString& label,
                                     wxTextCtrl*& entry, std::int64_t initial) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* text = new wxStaticText(this, wxID_ANY, label, wxDefaultPosition, wxSize(56, -1),
                                  wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
    text->SetFont(font);
    row->Add(text, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    entry =
        new wxTextCtrl(this, wxID_ANY, wxString::FromAscii(core::FormatThousands(initial).c_str()),
                       wxDefaultPosition, wxSize(150, -1), wxBORDER_NONE);
    entry->SetFont(font);
    row->Add(entry, 0);
    layout->Add(row, 0, wxEXPAND | wxTOP | wxLEFT | wxRIGHT, 10);
}

// Parses both texts and lets core::SetFrequencyCommands turn the two values into the commands to
// send.
std::vector<std::string> SetFrequencyDialog::Commands() const {
    return core::SetFrequencyCommands(core::ParseFrequencyText(Text(vfoAEntry)),
                                      core::ParseFrequencyText(Text(vfoBEntry)));
}

// Tab is consumed here: focus moves to the other entry with its text selected, and the default tab
// traversal never runs. Every other key is skipped on.
void SetFrequencyDialog::OnEntryKey(wxKeyEvent& event) {
    if (event.GetKeyCode() != WXK_TAB) {
        event.Skip();
        return;
    }
    wxTextCtrl* other = event.GetEventObject() == vfoAEntry ? vfoBEntry : vfoAEntry;
    other->SetFocus();
    other->SelectAll();
}

// On the first value over kMaxCommandFrequency it shows an error, focuses that entry and returns
// without Skip, so the dialog stays open. Otherwise it sends, and Skip lets the default OK
// handling end the dialog.
void SetFrequencyDialog::OnOk(wxCommandEvent& event) {
    for (const auto& [entry, name] :
         {std::pair{vfoAEntry, "VFO A"}, std::pair{vfoBEntry, "VFO B"}}) {
        if (core::ParseFrequencyText(Text(entry)) > core::kMaxCommandFrequency) {
            wxMessageBox(wxString::Format("The %s frequency has more than nine digits.\nThe "
                                          "radio takes at most 999,999,999 Hz.",
                                          name),
                         "Set Frequency", wxOK | wxICON_ERROR, this);
            entry->SetFocus();
            return;
        }
    }
    // With no send callback, OK just closes the dialog.
    if (send) {
        send(Commands());
    }
    event.Skip();
}

// Sets the text only when regrouping changed it. The caret moves to the end every time.
void ReformatFrequencyEntry(wxTextCtrl* entry) {
    const wxString text = wxString::FromAscii(core::ReformatFrequencyDigits(Text(entry)).c_str());
    if (entry->GetValue() != text) {
        entry->ChangeValue(text);
    }
    entry->SetInsertionPointEnd();
}

// Both entries start from the cached VFO frequencies. ShowModal blocks until the dialog closes,
// and the callback sends the commands in order.
void MainWindow::ShowSetFrequencyDialog() {
    core::RadioLink& link = core::RadioLink::Instance();
    SetFrequencyDialog dialog(this, barFont, link.State().vfoAHz, link.State().vfoBHz,
                              [&link](const std::vector<std::string>& commands) {
                                  for (const std::string& command : commands) {
                                      link.SendCommand(command);
                                  }
                              });
    dialog.ShowModal();
}
