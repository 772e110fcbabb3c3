// The Active App Group submenu of the Options menu and the activation of its groups.
#include <wx/control.h>
#include <wx/menu.h>

#include "core/radio_link.h"
#include "core/stored_text.h"
#include "mainwindow/app_group_runner.h"
#include "mainwindow/main_window.h"

using namespace mainwindow;

void MainWindow::RebuildActiveAppsMenu() {
    if (activeAppsMenu == nullptr) {
        return;
    }
    while (activeAppsMenu->GetMenuItemCount() > 0) {
        activeAppsMenu->Destroy(activeAppsMenu->FindItemByPosition(0));
    }
    appGroupOfItem.clear();
    for (const AppGroupItem& group : ReadAppGroupMenu(core::RadioLink::Instance().activeGroup)) {
        // A group's name is shown as it is: an '&' is no mnemonic. One stored in the Windows
        // code page would otherwise give an item without a label.
        wxMenuItem* item = activeAppsMenu->AppendRadioItem(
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
    if (const auto found = appGroupOfItem.find(event.GetId()); found != appGroupOfItem.end()) {
        ActivateAppGroup(found->second);
    }
}

void MainWindow::ActivateAppGroup(int groupNo) {
    ActivateAppGroupOnLink(groupNo);
}
