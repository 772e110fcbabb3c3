#include "platform/popup_menu.h"

// GTK's headers do not ship with the toolkit's development package here; this is the one call
// needed, taking the GtkMenuShell that a GtkMenu is.
extern "C" void gtk_menu_shell_cancel(void* menuShell);

namespace platform {

// What Esc does: the active item is left without being chosen, which takes its submenu down,
// and the menu pops down, which ends the toolkit's popup loop.
void DismissPoppedUpMenu(void* nativeMenu) {
    if (nativeMenu != nullptr) {
        gtk_menu_shell_cancel(nativeMenu);
    }
}

}  // namespace platform
