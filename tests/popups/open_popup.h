#pragma once

#include <gtest/gtest.h>
#include <wx/toplevel.h>

#include "window_fixture.h"

namespace popup_test {

// The one shown popup of a class among the windows, or null.
template <typename Popup>
Popup* FindOpen() {
    Popup* found = nullptr;
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* popup = dynamic_cast<Popup*>(window);
            popup != nullptr && !popup->IsBeingDeleted() && popup->IsShown()) {
            EXPECT_EQ(found, nullptr) << "two popups of one class";
            found = popup;
        }
    }
    return found;
}

// Opens a slider popup through its opener and waits until it shows with the pointer on it.
template <typename Popup>
Popup* OpenPopup(wxWindow* parent, wxPoint point) {
    Popup::Open(parent, point);
    Popup* popup = FindOpen<Popup>();
    EXPECT_NE(popup, nullptr);
    if (popup != nullptr) {
        EXPECT_TRUE(gui_test::PumpUntil([&] {
            return popup->IsShown() && popup->GetScreenRect().Contains(wxGetMousePosition());
        }));
    }
    return popup;
}

}  // namespace popup_test
