#pragma once

#include <wx/dialog.h>

namespace gui_test {

// Runs the toolkit until GTK's file chooser inside `dialog` has no timer of its own pending.
// Giving the chooser a file name arms a 150 ms timer that GTK removes only when the widget is
// finalized, not when it is destroyed; a chooser answered without being shown is destroyed at
// once, and on a loaded machine the timer then fires on the disposed widget (a GTK critical,
// which ends a window test). Does nothing for any other dialog.
void LetFileChooserSettle(wxDialog* dialog);

}  // namespace gui_test
