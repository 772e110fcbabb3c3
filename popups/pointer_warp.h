#pragma once

#include <wx/gdicmn.h>

class wxWindow;

namespace popups {

// Moves the mouse pointer to a point of the screen. On X11 the toolkit moves it relative to a
// window of this program, which must be shown.
void MovePointerTo(wxWindow& shownWindow, wxPoint screenPoint);

}  // namespace popups
