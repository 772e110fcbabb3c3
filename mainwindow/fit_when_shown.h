#pragma once

#include <wx/dialog.h>

// GTK measures a text entry in its font only once the entry is on screen, and it grows then:
// the dialog is fitted again at that moment, so nothing below the entries is squeezed.
inline void FitWhenShown(wxDialog* dialog) {
    dialog->Bind(wxEVT_SHOW, [dialog](wxShowEvent& event) {
        if (event.IsShown()) {
            dialog->CallAfter([dialog] { dialog->Fit(); });
        }
        event.Skip();
    });
}
