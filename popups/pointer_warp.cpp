/*
 * Converts the screen point to client coordinates, because WarpPointer takes a window-relative
 * position.
 */
#include "popups/pointer_warp.h"

#include <wx/window.h>

namespace popups {

void MovePointerTo(wxWindow& shownWindow, wxPoint screenPoint) {
    const wxPoint client = shownWindow.ScreenToClient(screenPoint);
    shownWindow.WarpPointer(client.x, client.y);
}

}  // namespace popups
