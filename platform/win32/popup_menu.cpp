#include "platform/popup_menu.h"

#include <windows.h>

namespace platform {

// The thread's menu loop (TrackPopupMenu) ends with its submenus, as on Esc.
void DismissPoppedUpMenu(void*) {
    EndMenu();
}

}  // namespace platform
