/*
 * Accepts any handle, does nothing, and returns false every time.
 */
#include "platform/window_theme.h"

namespace platform {

bool RemoveVisualTheme(void*) {
    return false;
}

}  // namespace platform
