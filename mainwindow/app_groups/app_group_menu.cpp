// The Active App Group submenu of the Options menu and the activation of its groups.
#include <wx/control.h>
#include <wx/menu.h>

#include "core/radio_link.h"
#include "core/stored_text.h"
#include "mainwindow/app_groups/app_group_runner.h"
#include "mainwindow/bar/main_window.h"
#include "mainwindow/menus/choice_marks.h"

using namespace mainwindow;

void MainWindow::RebuildActiveAppsMenu() {
    if (activeAppsMenu == nullptr) {
        return;
    }
    while (activeAppsMenu->GetMenuItemCount() > 0) {
        activeAppsMenu->Destroy(activeAppsMenu->FindItemByPosition(0));
    }
    appGroupOfItem.clear();
    for (const core::AppGroupItem& group :
         ReadAppGroupMenu(core::RadioLink::Instance().activeGroup)) {
        // A group's name is shown as it is: an '&' is no mnemonic. One stored in the Windows
        // code page would otherwise give an item without a label. Check items, so that a click
        // on the active group activates it again.
        wxMenuItem* item = activeAppsMenu->AppendCheckItem(
            wxID_ANY,
            wxControl::EscapeMnemonics(wxString::FromUTF8(core::DecodeStoredText(group.label))),
            "");
        if (group.marked) {
            item->Check(true);
        }
        appGroupOfItem[item->GetId()] = group.groupNo;
    }
}

void MainWindow::OnActiveAppItem(wxCommandEvent& event) {
    const auto found = appGroupOfItem.find(event.GetId());
    if (found == appGroupOfItem.end()) {
        return;
    }
    for (std::size_t row = 0; row < activeAppsMenu->GetMenuItemCount(); ++row) {
        if (activeAppsMenu->FindItemByPosition(row)->GetId() == event.GetId()) {
            MarkOnlyRow(activeAppsMenu, static_cast<int>(row));
        }
    }
    ActivateAppGroup(found->second);
}

void MainWindow::ActivateAppGroup(int groupNo) {
    ActivateAppGroupOnLink(groupNo);
}
