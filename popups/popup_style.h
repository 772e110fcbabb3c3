#pragma once

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxStaticText;
class wxWindow;

// What every control popup and the noise menu look like.
namespace popups {

// U+25CF, the mark at the current mode in the mode popup.
inline constexpr wchar_t kChoiceMarker[] = L"\u25CF";
// The noise menu's row under the pointer (the toolkit's stock yellow), and the menu's own
// background and that of its rows.
inline const wxColour kNoiseMenuHighlight(255, 255, 0);
inline const wxColour kNoiseMenuBackground(211, 211, 211, 255);

// Arial 12 pt, normal style, the given weight.
wxFont PopupFont(wxFontWeight weight = wxFONTWEIGHT_NORMAL);

// A static text that shows `text` as it stands: an '&' in it is no mnemonic.
wxStaticText* MakeText(wxWindow* parent, const wxString& text, wxSize size = wxDefaultSize,
                       long style = 0);

}  // namespace popups
