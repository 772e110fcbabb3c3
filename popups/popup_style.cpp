/*
 * Builds the popups' font and their static texts, escaping mnemonics so that every '&' in a label
 * shows as it stands.
 */
#include "popups/popup_style.h"

#include <wx/control.h>
#include <wx/stattext.h>

namespace popups {

wxFont PopupFont(wxFontWeight weight) {
    return wxFont(12, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, weight, false, "Arial");
}

wxStaticText* MakeText(wxWindow* parent, const wxString& text, wxSize size, long style) {
    return new wxStaticText(parent, wxID_ANY, wxControl::EscapeMnemonics(text), wxDefaultPosition,
                            size, style);
}

}  // namespace popups
