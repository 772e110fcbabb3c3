#pragma once

#include <wx/menu.h>

#include <cstddef>

namespace mainwindow {

// Sets a check item's mark only when it differs, so an unchanged menu is left alone.
inline void SetMark(wxMenuItem* item, bool marked) {
    if (item->IsChecked() != marked) {
        item->Check(marked);
    }
}

// A submenu of choices is made of check items, not radio items: GTK sends no event for a click
// on a radio item that is checked already, and a click on the current choice must act too. The
// toolkit flips the clicked item's mark; this puts back one mark, on `row`, and clears the
// others. A row outside the submenu (-1 for a value outside its table) leaves it as it is.
inline void MarkOnlyRow(wxMenu* menu, int row) {
    const std::size_t count = menu->GetMenuItemCount();
    if (row < 0 || static_cast<std::size_t>(row) >= count) {
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        SetMark(menu->FindItemByPosition(i), i == static_cast<std::size_t>(row));
    }
}

}  // namespace mainwindow
