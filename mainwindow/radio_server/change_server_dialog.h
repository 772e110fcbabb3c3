#pragma once

#include <wx/dialog.h>

class wxTextCtrl;

// "Change Radio Server": the host and TCP port of the radio server the bar connects to. What
// OK does with the entries is MainWindow::ShowChangeServerDialog's.
class ChangeServerDialog : public wxDialog {
public:
    ChangeServerDialog(wxWindow* parent, const wxFont& font, const wxString& host,
                       const wxString& port);

    wxTextCtrl* hostEntry = nullptr;
    wxTextCtrl* portEntry = nullptr;
};
