/*
 * Builds the Change Radio Server dialog and the main window's handler for it. The dialog holds two
 * labelled entries and OK/Cancel in one vertical sizer. The handler opens it modally with the host
 * and port in use and passes the typed entries to ChangeServer. InvalidPort and NotSaved each get
 * an error box, while Changed shortens the reconnect countdown.
 */
#include "mainwindow/radio_server/change_server_dialog.h"

#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "mainwindow/bar/main_window.h"
#include "mainwindow/bar_tables.h"
#include "mainwindow/fit_when_shown.h"
#include "mainwindow/radio_server/server_change.h"

using namespace mainwindow;

namespace {

constexpr int kLabelWidth = 60;
constexpr int kEntryWidth = 200;

// One labelled entry row, added to the dialog's layout in the dialog's font.
void AddLabeledText(wxDialog* dialog, const wxString& label, wxTextCtrl*& entry,
                    const wxString& initial) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // The label has a fixed width and no auto-resize, so the entries of both rows start at the
    // same x, with each label right-aligned against its entry.
    auto* text = new wxStaticText(dialog, wxID_ANY, label, wxDefaultPosition,
                                  wxSize(kLabelWidth, -1), wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
    text->SetFont(dialog->GetFont());
    row->Add(text, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    entry = new wxTextCtrl(dialog, wxID_ANY, initial, wxDefaultPosition, wxSize(kEntryWidth, -1));
    entry->SetFont(dialog->GetFont());
    // Proportion 1 with wxEXPAND gives the entry whatever width the row has beyond its label.
    row->Add(entry, 1, wxEXPAND);
    // The dialog must already have a sizer; the constructor sets one before adding any row.
    dialog->GetSizer()->Add(row, 0, wxEXPAND | wxALL, 8);
}

}  // namespace

ChangeServerDialog::ChangeServerDialog(wxWindow* parent, const wxFont& font, const wxString& host,
                                       const wxString& port)
    : wxDialog(parent, wxID_ANY, "Change Radio Server") {
    // Set before the rows are added, because AddLabeledText copies the dialog's font onto each
    // label and entry.
    SetFont(font);
    SetSizer(new wxBoxSizer(wxVERTICAL));
    AddLabeledText(this, "Host/IP:", hostEntry, host);
    AddLabeledText(this, "Port:", portEntry, port);
    GetSizer()->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0,
                    wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    Fit();
    FitWhenShown(this);
}

void MainWindow::ShowChangeServerDialog() {
    const ServerEntries current = CurrentServerEntries();
    ChangeServerDialog dialog(this, barFont, wxString::FromUTF8(current.host),
                              wxString::FromUTF8(current.port));
    // Cancel or closing the dialog leaves host, port and link exactly as they were.
    if (dialog.ShowModal() != wxID_OK) {
        return;
    }
    // The entries go over as UTF-8, and the shared gate lets ChangeServer give up a connect that
    // is already under way.
    switch (ChangeServer(dialog.hostEntry->GetValue().utf8_string(),
                         dialog.portEntry->GetValue().utf8_string(), connecting.get())) {
        case ServerChange::InvalidPort:
            wxMessageBox("Invalid port number.", "Change Server", wxOK | wxICON_ERROR, this);
            break;
        case ServerChange::NotSaved:
            wxMessageBox(
                "The new radio server could not be saved; the bar stays with the one "
                "it has.",
                "Change Server", wxOK | wxICON_ERROR, this);
            break;
        case ServerChange::Changed:
            // The next tick that finds the link down connects to the new address at once.
            reconnectTicks = kReconnectTicks - 1;
            break;
        case ServerChange::Ignored:
            break;
    }
}
