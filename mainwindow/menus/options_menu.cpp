// The Options menu: building it from its table, its actions, and the marks the refresh tick
// keeps in step with the radio.
#include <wx/button.h>
#include <wx/display.h>
#include <wx/menu.h>

#include "core/radio_link.h"
#include "core/user_settings.h"
#include "mainwindow/bar/main_window.h"
#include "mainwindow/bar/readouts.h"
#include "mainwindow/bar/splash_screen.h"
#include "mainwindow/bar/window_openers.h"
#include "mainwindow/bar_tables.h"
#include "mainwindow/menus/choice_marks.h"
#include "mainwindow/menus/menu_marks.h"
#include "mainwindow/menus/quit_dialog.h"
#include "mainwindow/menus/radio_setting_sender.h"

using namespace mainwindow;

namespace {

// How long HideForAWhile keeps the window hidden before the hide timer shows it again, in
// milliseconds.
constexpr int kHideMs = 10000;

// The table's kStandardExit becomes wxID_EXIT and kAnyId becomes wxID_ANY; any other id passes
// through unchanged.
int MenuId(int id) {
    if (id == kStandardExit) {
        return wxID_EXIT;
    }
    return id == kAnyId ? wxID_ANY : id;
}

}  // namespace

// Builds the Options menu in kOptionsMenu order, then pops it up under the Options button. Each
// normal and check item calls OnOptionsItem with its own action. Check items are also stored in
// the members that RefreshMenuMarks sets.
void MainWindow::BuildOptionsMenu() {
    optionsButton = MakeBarButton("Options", 88);
    AddToBar(optionsButton);
    optionsMenu = std::make_unique<wxMenu>();

    // The items the tick marks, by their action.
    const std::pair<OptionsAction, wxMenuItem**> checkItems[] = {
        {OptionsAction::Split, &splitItem},
        {OptionsAction::AutoNotch, &autoNotchItem},
        {OptionsAction::ShiftWidth, &shiftWidthItem},
        {OptionsAction::BreakIn, &breakInItem},
        {OptionsAction::FineTuning, &fineTuningItem},
        {OptionsAction::Apf, &apfItem},
        {OptionsAction::Contour, &contourItem},
        {OptionsAction::Clarifier, &clarifierItem},
        {OptionsAction::Notch, &notchItem},
        {OptionsAction::SpeechProcessor, &speechProcessorItem},
    };

    // Separators and submenus use continue to skip the Bind at the end of the loop; submenu rows
    // bind their own handlers in BuildRadioSubmenu.
    for (const OptionsMenuRow& row : kOptionsMenu) {
        const wxString label = wxString::FromUTF8(row.label.data(), row.label.size());
        wxMenuItem* item = nullptr;
        switch (row.kind) {
            case ItemKind::Separator:
                optionsMenu->AppendSeparator();
                continue;
            case ItemKind::Submenu:
                optionsMenu->AppendSubMenu(BuildRadioSubmenu(row.action), label);
                continue;
            case ItemKind::Normal:
                item = optionsMenu->Append(MenuId(row.id), label);
                break;
            case ItemKind::Check:
                item = optionsMenu->AppendCheckItem(MenuId(row.id), label);
                // The item is stored in whichever member the list pairs with its action. A check
                // row whose action is not listed is still bound, but the tick never marks it.
                for (const auto& [action, slot] : checkItems) {
                    if (action == row.action) {
                        *slot = item;
                    }
                }
                break;
        }
        // The action is captured by value, so each handler keeps its own row's action after the
        // loop moves on.
        const OptionsAction action = row.action;
        optionsMenu->Bind(
            wxEVT_MENU, [this, action](wxCommandEvent& event) { OnOptionsItem(action, event); },
            item->GetId());
    }
    // Starts disabled; RefreshMenuMarks enables it only while the transmit VFO's mode allows the
    // processor.
    speechProcessorItem->Enable(false);

    // The menu goes through PopUnder, so poppedUpMenu names it while it is shown.
    optionsButton->Bind(wxEVT_BUTTON,
                        [this](wxCommandEvent&) { PopUnder(optionsButton, optionsMenu.get()); });
    // The hide timer started by HideForAWhile fires once, then shows the window and raises it to
    // the front.
    Bind(
        wxEVT_TIMER,
        [this](wxTimerEvent&) {
            Show();
            Raise();
        },
        kHideTimerId);
}

// Stores the new submenu in the member for its action. Radio Server gets two plain items with
// their own handlers, and Active Apps gets one handler, its items added elsewhere. The six choice
// submenus get check items from SubmenuRows, and any other action gets an empty menu.
wxMenu* MainWindow::BuildRadioSubmenu(OptionsAction action) {
    auto* menu = new wxMenu();
    switch (action) {
        case OptionsAction::RadioServer:
            radioServerMenu = menu;
            stopServerItem =
                menu->Append(wxID_ANY, wxString::FromUTF8(kRadioServerItems[0].data()));
            startServerItem =
                menu->Append(wxID_ANY, wxString::FromUTF8(kRadioServerItems[1].data()));
            menu->Bind(
                wxEVT_MENU, [this](wxCommandEvent&) { OnStopServerMenu(); },
                stopServerItem->GetId());
            menu->Bind(
                wxEVT_MENU, [this](wxCommandEvent&) { OnStartServerMenu(); },
                startServerItem->GetId());
            return menu;
        case OptionsAction::ActiveAppGroup:
            activeAppsMenu = menu;
            // One handler for the items, which are rebuilt with new identifiers.
            menu->Bind(wxEVT_MENU, &MainWindow::OnActiveAppItem, this);
            return menu;
        case OptionsAction::Band:
            bandMenu = menu;
            break;
        case OptionsAction::WheelStep:
            wheelStepMenu = menu;
            break;
        case OptionsAction::RoofingFilter:
            roofingFilterMenu = menu;
            break;
        case OptionsAction::Attenuator:
            attenuatorMenu = menu;
            break;
        case OptionsAction::Preamp:
            preampMenu = menu;
            break;
        case OptionsAction::Agc:
            agcMenu = menu;
            break;
        default:
            return menu;
    }

    // Each handler captures its row index. For Band it becomes bandIndex, for WheelStep it indexes
    // kWheelSteps, and for the rest SendRadioSetting looks it up in that submenu's command table.
    const std::vector<SubmenuRow> rows = SubmenuRows(action);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i);
        menu->AppendCheckItem(rows[i].id, wxString::FromUTF8(rows[i].label),
                              wxString::FromUTF8(rows[i].help));
        menu->Bind(
            wxEVT_MENU,
            [this, action, menu, row](wxCommandEvent&) {
                // The toolkit flipped the clicked mark: one mark again, on the choice.
                MarkOnlyRow(menu, row);
                switch (action) {
                    case OptionsAction::Band:
                        SelectBand(row);
                        break;
                    case OptionsAction::WheelStep:
                        // Only the local tuning step changes; nothing is sent to the radio.
                        wheelStep = kWheelSteps[static_cast<std::size_t>(row)];
                        break;
                    default:
                        SendRadioSetting(action, row, false);
                        break;
                }
            },
            rows[i].id);
    }
    // Only the wheel step is marked here. The other choice submenus get their marks from the
    // refresh tick, once the radio's state is known.
    if (action == OptionsAction::WheelStep) {
        MarkOnlyRow(menu, InitialWheelStepRow());
    }
    return menu;
}

// Window actions and popups are handled here. Any action not named below goes to SendRadioSetting
// with row -1 and the item's mark as the toolkit left it after the click.
void MainWindow::OnOptionsItem(OptionsAction action, wxCommandEvent& event) {
    switch (action) {
        case OptionsAction::Quit:
            ConfirmQuit();
            break;
        case OptionsAction::Hide:
            HideForAWhile();
            break;
        case OptionsAction::NextMonitor:
            MoveToNextMonitor();
            break;
        case OptionsAction::Configuration:
            OpenConfiguration();
            break;
        case OptionsAction::ChangeServer:
            ShowChangeServerDialog();
            break;
        case OptionsAction::ChangeDatabase:
            ShowChangeDatabaseDialog();
            break;
        case OptionsAction::About:
            ShowSplash(this, 0);
            break;
        case OptionsAction::Mode:
            // Under the Options button, aligned to its left edge.
            OpenControlPopup(action, this,
                             optionsButton->GetScreenPosition() +
                                 wxPoint(0, optionsButton->GetSize().GetHeight()));
            break;
        case OptionsAction::Frequency:
            ShowSetFrequencyDialog();
            break;
        case OptionsAction::SpeechProcessor:
            // Does nothing while the link is down.
            if (core::RadioLink::Instance().connected) {
                OpenControlPopup(action, this, wxGetMousePosition());
            }
            break;
        case OptionsAction::Apf:
        case OptionsAction::Contour:
        case OptionsAction::ShiftWidth:
        case OptionsAction::Clarifier:
        case OptionsAction::Notch:
            OpenControlPopup(action, this, wxGetMousePosition());
            break;
        default:
            // IsChecked gives the mark after the toolkit flipped it; RadioSettingCommand reads it
            // only for Auto Notch.
            SendRadioSetting(action, -1, event.IsChecked());
            break;
    }
}

// Sets bandIndex, which RefreshMenuMarks compares with the radio's reported band before it moves
// the band mark.
void MainWindow::SelectBand(int row) {
    bandIndex = row;
    SendRadioSetting(OptionsAction::Band, row, false);
}

// Rebuilds the mode menus through the callback handed to the dialog, then reloads the active-apps
// submenu and the band plan.
void MainWindow::OpenConfiguration() {
    OpenConfigDialog(this, [this] { BuildModeMenus(); });
    RebuildActiveAppsMenu();
    LoadBandPlan();
}

// The dialog's left edge lines up with the Options button and its top sits one pixel above the
// bar's bottom edge. Only Yes closes the window, and Close(true) forces the close.
void MainWindow::ConfirmQuit() {
    QuitDialog dialog(this, barFont);
    dialog.Move(optionsButton->GetScreenPosition().x,
                GetScreenPosition().y + GetSize().GetHeight() - 1);
    if (dialog.ShowModal() == wxID_YES) {
        Close(true);
    }
}

void MainWindow::HideForAWhile() {
    Hide();
    // A single shot; the timer handler bound in BuildOptionsMenu shows the window again.
    hideTimer.StartOnce(kHideMs);
}

// Steps through the displays in a cycle: with 3 displays and index 2, the next index is 0. With
// fewer than two displays it does nothing. The new index is saved before the window is
// repositioned.
void MainWindow::MoveToNextMonitor() {
    const int count = static_cast<int>(wxDisplay::GetCount());
    if (count < 2) {
        return;
    }
    monitorIndex = (monitorIndex + 1) % count;
    core::UserSettings& settings = core::UserSettings::Instance();
    settings.monitor_index = monitorIndex;
    settings.Save();
    PositionOnMonitor();
}

// Every menu of the bar pops up here, so that a termination request can take it down.
void MainWindow::PopUnder(wxButton* button, wxMenu* menu) {
    // PopupMenu returns only when the menu closes, so poppedUpMenu is set only while the menu is
    // open.
    poppedUpMenu = menu;
    button->PopupMenu(menu, 0, button->GetSize().GetHeight());
    poppedUpMenu = nullptr;
}

// SetMark and MarkOnlyRow change only the marks that differ. A row of -1 leaves its submenu's mark
// as it is.
void MainWindow::RefreshMenuMarks(const RadioSnapshot& radio) {
    const MenuMarks marks = MenuMarksOf(radio);
    SetMark(splitItem, marks.split);
    SetMark(autoNotchItem, marks.autoNotch);
    SetMark(notchItem, marks.notch);
    // The enabled state is changed only when it differs, in the same way as SetMark.
    if (speechProcessorItem->IsEnabled() != marks.processorEnabled) {
        speechProcessorItem->Enable(marks.processorEnabled);
    }
    SetMark(speechProcessorItem, marks.processor);
    SetMark(breakInItem, marks.breakIn);
    SetMark(fineTuningItem, marks.fineTuning);
    MarkOnlyRow(roofingFilterMenu, marks.roofingRow);
    MarkOnlyRow(attenuatorMenu, marks.attenuatorRow);
    MarkOnlyRow(preampMenu, marks.preampRow);
    MarkOnlyRow(agcMenu, marks.agcRow);
    // The band mark moves only when the radio reports a known band, 0 or above, that differs from
    // bandIndex.
    if (const int band = BandIndex(radio); band >= 0 && band != bandIndex) {
        bandIndex = band;
        MarkOnlyRow(bandMenu, band);
    }
}
