// The Power button and its menu of output powers.
#include <wx/button.h>
#include <wx/menu.h>

#include "mainwindow/bar/main_window.h"
#include "mainwindow/menus/power_levels.h"
#include "mainwindow/menus/radio_setting_sender.h"

using namespace mainwindow;

void MainWindow::BuildPowerMenu() {
    powerButton = MakeBarButton("Power", 64);
    AddToBar(powerButton);
    powerMenu = std::make_unique<wxMenu>();
    for (const int watts : kPowerWatts) {
        // The item carries its command as its help text.
        wxMenuItem* item = powerMenu->Append(wxID_ANY, PowerLabel(watts), PowerCommand(watts));
        powerMenu->Bind(
            wxEVT_MENU,
            [item](wxCommandEvent&) { SendPausingPolls(item->GetHelp().utf8_string()); },
            item->GetId());
    }
    powerButton->Bind(wxEVT_BUTTON,
                      [this](wxCommandEvent&) { PopUnder(powerButton, powerMenu.get()); });
}
