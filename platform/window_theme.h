#pragma once

namespace platform {

// Takes the visual theme away from a native window (wxWindow::GetHandle), so it draws the
// colours it is given. Windows: SetWindowTheme with empty names, from uxtheme.dll loaded for this
// call alone. True when the theme went; false when the system has none to take (Linux, where the
// toolkit draws given colours on a themed button), uxtheme.dll or its SetWindowTheme is missing,
// or the call failed. Callers need not look: the window then keeps its theme.
bool RemoveVisualTheme(void* window);

}  // namespace platform
