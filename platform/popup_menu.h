#pragma once

namespace platform {

// Takes a popped-up menu down with its open submenus, as Esc would, so that the toolkit's popup
// loop returns to its caller without a choice. `nativeMenu` is the menu's own native object: on
// GTK its GtkMenu (wxMenu::m_menu); null does nothing there. Windows ends the menu that the
// calling thread's popup runs (EndMenu), whatever the argument. UI thread only, from inside the
// popup's loop (a timer's handler, say).
void DismissPoppedUpMenu(void* nativeMenu);

}  // namespace platform
