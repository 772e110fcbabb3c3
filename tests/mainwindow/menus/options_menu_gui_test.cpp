// The Options and Power menus of a real bar: their items, what they send to the simulated
// radio through a real Capstan, and the marks the refresh tick sets. Menus are mostly driven
// with wxMenu::SendEvent, since a popped-up menu holds its own loop on GTK; the submenus of
// choices are clicked with the pointer inside that loop, where GTK decides what a click sends.
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <functional>

#include "mainwindow/bar_tables.h"
#include "mainwindow/menus/options_menu_table.h"
#include "mainwindow/menus/quit_dialog.h"
#include "popups/apf_popup.h"
#include "popups/clarifier_popup.h"
#include "popups/contour_popup.h"
#include "popups/mode_popup.h"
#include "popups/noise_menu.h"
#include "popups/notch_popup.h"
#include "popups/shift_width_popup.h"
#include "popups/speech_processor_popup.h"
#include "window_fixture.h"

namespace gui_test {
namespace {

using namespace mainwindow;

// One line per item: its label, "--" for a separator, " >" after a submenu's label.
std::vector<wxString> Items(wxMenu* menu) {
    std::vector<wxString> items;
    for (wxMenuItem* item : menu->GetMenuItems()) {
        if (item->IsSeparator()) {
            items.push_back("--");
        } else {
            items.push_back(item->GetItemLabelText() + (item->IsSubMenu() ? " >" : ""));
        }
    }
    return items;
}

wxMenuItem* ItemAt(wxMenu* menu, std::size_t position) {
    return menu->FindItemByPosition(position);
}

using OptionsMenuBar = WindowTest;

TEST_F(OptionsMenuBar, HoldsEveryItemInOrder) {
    MainWindow* window = OpenBar();
    // The menu as its table describes it.
    std::vector<wxString> expected;
    for (const OptionsMenuRow& row : kOptionsMenu) {
        const wxString label = wxString::FromUTF8(row.label.data(), row.label.size());
        expected.push_back(row.kind == ItemKind::Separator ? wxString("--")
                           : row.kind == ItemKind::Submenu ? label + " >"
                                                           : label);
    }
    EXPECT_EQ(Items(window->optionsMenu.get()), expected);
    for (std::size_t i = 0; i < kOptionsMenu.size(); ++i) {
        const wxMenuItem* item = ItemAt(window->optionsMenu.get(), i);
        EXPECT_EQ(item->IsCheckable(), kOptionsMenu[i].kind == ItemKind::Check) << i;
        if (kOptionsMenu[i].id > 0) {
            EXPECT_EQ(item->GetId(), kOptionsMenu[i].id) << i;
        }
    }
    EXPECT_EQ(ItemAt(window->optionsMenu.get(), 0)->GetId(), wxID_EXIT);
    EXPECT_EQ(window->optionsMenu->FindItem(kSplitId), window->splitItem);
    EXPECT_EQ(window->optionsMenu->FindItem(kSpeechProcessorId), window->speechProcessorItem);
    EXPECT_TRUE(window->apfItem->IsCheckable());
    EXPECT_FALSE(window->speechProcessorItem->IsEnabled());

    EXPECT_EQ(Items(window->radioServerMenu),
              (std::vector<wxString>{"Stop Server", "Start Server"}));
    EXPECT_EQ(window->bandMenu->GetMenuItemCount(), 11u);
    EXPECT_EQ(window->bandMenu->GetHelpString(kFirstBandId + 10), "10");
    EXPECT_TRUE(window->bandMenu->FindItem(kFirstBandId + 10)->IsCheck());
    EXPECT_EQ(Items(window->agcMenu),
              (std::vector<wxString>{"Off", "Fast", "Mid", "Slow", "Auto"}));
    EXPECT_TRUE(window->wheelStepMenu->IsChecked(kFirstWheelStepId + 5));  // 100 Hz
    EXPECT_EQ(window->activeAppsMenu->GetMenuItemCount(), 0u);
}

TEST_F(OptionsMenuBar, WheelStepHideAndNextMonitor) {
    MainWindow* window = OpenBar();
    window->wheelStepMenu->SendEvent(kFirstWheelStepId);
    EXPECT_EQ(window->wheelStep, 1);
    window->wheelStepMenu->SendEvent(kFirstWheelStepId + 8);
    EXPECT_EQ(window->wheelStep, 1000);

    ASSERT_TRUE(PumpUntil([&] { return window->IsShown(); }));
    window->optionsMenu->SendEvent(kHideId);
    EXPECT_FALSE(window->IsShown());
    EXPECT_TRUE(window->hideTimer.IsRunning());
    EXPECT_TRUE(window->hideTimer.IsOneShot());
    EXPECT_EQ(window->hideTimer.GetInterval(), 10000);
    // What the timer does when its ten seconds are up.
    window->hideTimer.Stop();
    window->hideTimer.Notify();
    EXPECT_TRUE(window->IsShown());

    // One display here: nothing moves and the settings file is not written.
    const auto settingsFile = std::filesystem::path(folder.Path()) / ".halyard.json";
    const bool existed = std::filesystem::exists(settingsFile);
    window->optionsMenu->SendEvent(kNextMonitorId);
    EXPECT_EQ(window->monitorIndex, 0);
    EXPECT_EQ(std::filesystem::exists(settingsFile), existed);
}

TEST_F(OptionsMenuBar, QuitAsksFirst) {
    MainWindow* window = OpenBar();
    dialogs.AnswerNext({wxID_NO});
    window->optionsMenu->SendEvent(wxID_EXIT);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Halyard");
    // Under the Options button, on the bar's bottom edge.
    EXPECT_EQ(dialogs.shown[0].position,
              wxPoint(window->optionsButton->GetScreenPosition().x,
                      window->GetScreenPosition().y + window->GetSize().GetHeight() - 1));
    PumpFor(200ms);
    EXPECT_TRUE(window->IsShown());

    dialogs.AnswerNext({wxID_YES});
    bar = nullptr;  // the answer closes it
    window->optionsMenu->SendEvent(wxID_EXIT);
    EXPECT_TRUE(PumpUntil([] { return wxTopLevelWindows.empty(); }));
}

TEST_F(OptionsMenuBar, QuitDialogAnswersNoToEnterEscAndItsCloseBox) {
    MainWindow* window = OpenBar();
    QuitDialog dialog(window, window->barFont);
    EXPECT_GE(dialog.GetSize().GetWidth(), 220);
    EXPECT_EQ(dialog.GetDefaultItem(), static_cast<wxWindow*>(dialog.noButton));
    EXPECT_EQ(dialog.GetEscapeId(), wxID_NO);

    // Answered for real: the keys reach the dialog inside its modal loop. With no window
    // manager here, X sends the keys to the window under the pointer.
    wxUIActionSimulator keys;
    const auto answer = [&](const std::function<void()>& press) {
        dialogs.AnswerNext({wxID_NONE});
        window->CallAfter([&] {
            EXPECT_TRUE(PumpUntil([&] { return dialog.IsShown() && dialog.noButton->HasFocus(); }));
            keys.MouseMove(dialog.GetScreenRect().GetPosition() + wxPoint(5, 5));
            PumpFor(100ms);
            press();
            // A key that did not answer fails the test instead of leaving it in the loop.
            if (!PumpUntil([&] { return !dialog.IsModal(); }, 5s)) {
                dialog.EndModal(wxID_CANCEL);
            }
        });
        return dialog.ShowModal();
    };
    EXPECT_EQ(answer([&] { keys.Char(WXK_RETURN); }), wxID_NO);
    EXPECT_EQ(answer([&] { keys.Char(WXK_ESCAPE); }), wxID_NO);
    EXPECT_EQ(answer([&] { dialog.Close(); }), wxID_NO);
    // Yes is one Tab away.
    EXPECT_EQ(answer([&] {
                  keys.Char(WXK_TAB);
                  EXPECT_TRUE(PumpUntil([&] { return dialog.yesButton->HasFocus(); }));
                  keys.Char(WXK_RETURN);
              }),
              wxID_YES);
}

using ConnectedOptions = ConnectedWindowTest;

// The rows of a submenu that carry a mark.
std::vector<int> MarkedRows(wxMenu* menu) {
    std::vector<int> rows;
    for (std::size_t i = 0; i < menu->GetMenuItemCount(); ++i) {
        if (ItemAt(menu, i)->IsChecked()) {
            rows.push_back(static_cast<int>(i));
        }
    }
    return rows;
}

// Clicks the Options button and then, with the pointer, the item at `row` of one of its
// submenus, as the operator does.
void ClickChoice(MainWindow* window, wxMenu* submenu, int row) {
    wxMenuItem* opener = nullptr;
    for (wxMenuItem* item : window->optionsMenu->GetMenuItems()) {
        if (item->GetSubMenu() == submenu) {
            opener = item;
        }
    }
    ASSERT_NE(opener, nullptr);
    const bool clicked =
        ClickPoppedUpMenu([&] { Click(window->optionsButton); },
                          {opener, ItemAt(submenu, static_cast<std::size_t>(row))});
    EXPECT_TRUE(clicked) << opener->GetItemLabelText() << " " << row;
}

// GTK sends nothing for a click on a radio item that is checked already; the current band
// and the radio's current settings must answer a click all the same.
TEST_F(ConnectedOptions, EveryClickOnAChoiceActsTheMarkedOneIncluded) {
    // What the tick marked from the simulated radio: 20M, 12 kHz, Off, Off, Slow.
    ASSERT_TRUE(PumpUntil([&] {
        return MarkedRows(window->bandMenu) == std::vector<int>{5} &&
               MarkedRows(window->roofingFilterMenu) == std::vector<int>{0} &&
               MarkedRows(window->attenuatorMenu) == std::vector<int>{0} &&
               MarkedRows(window->preampMenu) == std::vector<int>{0} &&
               MarkedRows(window->agcMenu) == std::vector<int>{3};
    }));
    // A band-stack recall moves the simulated radio as it moves the radio, and the next tick
    // marks the band it went to.
    const struct {
        wxMenu* menu;
        int row;
        const char* command;
    } clicks[] = {
        {window->bandMenu, 5, "BS05"},  // the marked band recalls the next band stack
        {window->roofingFilterMenu, 0, "RF06"},
        {window->attenuatorMenu, 0, "RA00"},
        {window->preampMenu, 0, "PA00"},
        {window->agcMenu, 3, "GT03"},
        // Another choice takes the mark, and a click on it once marked acts again.
        {window->attenuatorMenu, 2, "RA02"},
        {window->attenuatorMenu, 2, "RA02"},
        {window->bandMenu, 3, "BS03"},
        {window->bandMenu, 3, "BS03"},
    };
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.command);
        radio->ClearReceived();
        ASSERT_NO_FATAL_FAILURE(ClickChoice(window, click.menu, click.row));
        EXPECT_TRUE(Received(click.command));
        EXPECT_TRUE(PumpUntil([&] {
            return MarkedRows(click.menu) == std::vector<int>{click.row};
        })) << ::testing::PrintToString(MarkedRows(click.menu));
    }
    // Band 40M twice: its first stack, then its second.
    EXPECT_EQ(radio->Value("FA"), "007030000");
    EXPECT_EQ(window->bandIndex, 3);
}

TEST_F(OptionsMenuBar, WheelStepChoicesKeepOneMark) {
    MainWindow* window = OpenBar();
    ASSERT_TRUE(PumpUntil([&] { return window->IsShownOnScreen(); }));
    const int rows[] = {5, 8, 8, 0};  // the initial 100 Hz, 1000 Hz twice, 1 Hz
    for (const int row : rows) {
        SCOPED_TRACE(row);
        ASSERT_NO_FATAL_FAILURE(ClickChoice(window, window->wheelStepMenu, row));
        EXPECT_EQ(window->wheelStep, kWheelSteps[static_cast<std::size_t>(row)]);
        EXPECT_EQ(MarkedRows(window->wheelStepMenu), std::vector<int>{row});
    }
}

TEST_F(ConnectedOptions, RadioItemsReachTheRadio) {
    core::RadioLink& link = core::RadioLink::Instance();
    const struct {
        wxMenu* menu;
        int id;
        int checked;
        const char* command;
    } clicks[] = {
        {window->optionsMenu.get(), kSplitId, 1, "ST1"},
        {window->optionsMenu.get(), kAutoNotchId, 1, "BC01"},
        {window->optionsMenu.get(), kBreakInId, 1, "BI1"},
        {window->optionsMenu.get(), kFineTuningId, 1, "FN1"},
        {window->bandMenu, kFirstBandId + 10, -1, "BS10"},
        {window->roofingFilterMenu, kFirstRoofingFilterId + 2, -1, "RF09"},
        {window->attenuatorMenu, kFirstAttenuatorId + 3, -1, "RA03"},
        {window->preampMenu, kFirstPreampId + 2, -1, "PA02"},
        {window->agcMenu, kFirstAgcId + 4, -1, "GT04"},
        {window->powerMenu.get(), ItemAt(window->powerMenu.get(), 2)->GetId(), -1, "PC025"},
    };
    for (const auto& click : clicks) {
        click.menu->SendEvent(click.id, click.checked);
        EXPECT_TRUE(Received(click.command)) << click.command;
        EXPECT_FALSE(link.pollPaused) << click.command;
    }
    window->bandMenu->SendEvent(kFirstBandId + 3);
    EXPECT_EQ(window->bandIndex, 3);  // remembered before the tick looks at the radio again

    // The toggles go from the radio's state: Break In is on now.
    ASSERT_TRUE(PumpUntil([&] { return link.State().breakInOn == 1; }));
    window->optionsMenu->SendEvent(kBreakInId, 0);
    EXPECT_TRUE(Received("BI0"));

    for (const char* label : {"Quick Split (5K shift)", "Swap VFO A/B"}) {
        window->optionsMenu->SendEvent(window->optionsMenu->FindItem(label));
    }
    EXPECT_TRUE(Received("QS"));
    EXPECT_TRUE(Received("VS1"));
}

TEST_F(ConnectedOptions, MarksFollowTheRadio) {
    // USB on VFO A: the speech processor is offered.
    ASSERT_TRUE(PumpUntil([&] { return window->speechProcessorItem->IsEnabled(); }));
    EXPECT_TRUE(window->bandMenu->IsChecked(kFirstBandId + 5));  // 20M

    radio->Set("ST", "1");
    radio->Set("BC0", "1");
    radio->Set("RA0", "2");
    radio->Set("RF0", "9");
    radio->Set("GT0", "4");
    radio->Set("PR0", "1");
    radio->Set("FA", "007074000");
    EXPECT_TRUE(PumpUntil([&] {
        return window->splitItem->IsChecked() && window->autoNotchItem->IsChecked() &&
               ItemAt(window->attenuatorMenu, 2)->IsChecked() &&
               ItemAt(window->roofingFilterMenu, 2)->IsChecked() &&
               ItemAt(window->agcMenu, 4)->IsChecked() &&
               window->speechProcessorItem->IsChecked() &&
               window->bandMenu->IsChecked(kFirstBandId + 3);
    }));

    // In split the sub VFO transmits: CW there takes the processor away.
    radio->Set("MD1", "3");
    EXPECT_TRUE(PumpUntil([&] { return !window->speechProcessorItem->IsEnabled(); }));
    radio->Set("ST", "0");
    EXPECT_TRUE(PumpUntil([&] { return !window->splitItem->IsChecked(); }));
}

wxPoint Under(wxWindow* button) {
    return button->GetScreenPosition() + wxPoint(0, button->GetSize().GetHeight());
}

TEST_F(ConnectedOptions, ModeItemAndNoiseButtonsOpenTheirPopupsUnderTheBar) {
    window->optionsMenu->SendEvent(window->optionsMenu->FindItem("Mode..."));
    popups::ModePopup* mode = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (mode = OpenWindow<popups::ModePopup>()) != nullptr; }));
    EXPECT_EQ(mode->GetPosition(), Under(window->optionsButton));
    mode->ClosePopup();

    // Noise reduction is off: the menu switches it on to be heard and would switch it off again.
    radio->ClearReceived();
    wxCommandEvent click(wxEVT_BUTTON, window->dnrButton->GetId());
    click.SetEventObject(window->dnrButton);
    window->dnrButton->ProcessWindowEvent(click);
    auto* menu = OpenWindow<popups::NoiseMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetPosition(), Under(window->dnrButton));
    EXPECT_EQ(menu->rows.size(), 17u);
    EXPECT_EQ(menu->restore.at("NR0"), "NR00");
    EXPECT_TRUE(Received("NR01"));

    wxCommandEvent nb(wxEVT_BUTTON, window->nbButton->GetId());
    nb.SetEventObject(window->nbButton);
    window->nbButton->ProcessWindowEvent(nb);
    EXPECT_TRUE(Received("NB01"));
    // Left alone, both menus give the radio its state back and go.
    EXPECT_TRUE(PumpUntil([] { return OpenWindow<popups::NoiseMenu>() == nullptr; }));
    EXPECT_TRUE(Received("NR00"));
    EXPECT_TRUE(Received("NB00"));
}

// Each opens at the pointer: centred on it, with the pointer moved to its centre.
template <typename Popup>
void ExpectOpensAtThePointer(MainWindow* window, const wxString& item, wxPoint pointer) {
    wxUIActionSimulator().MouseMove(pointer);
    ASSERT_TRUE(PumpUntil([&] { return wxGetMousePosition() == pointer; }));
    window->optionsMenu->SendEvent(window->optionsMenu->FindItem(item));
    Popup* popup = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (popup = OpenWindow<Popup>()) != nullptr; })) << item;
    const wxRect rect = popup->GetScreenRect();
    EXPECT_EQ(rect.x, pointer.x - rect.width / 2) << item;
    EXPECT_EQ(rect.y, pointer.y - rect.height / 2) << item;
    EXPECT_EQ(popup->GetParent(), window) << item;
    popup->ClosePopup();
    EXPECT_TRUE(PumpUntil([] { return OpenWindow<Popup>() == nullptr; })) << item;
}

TEST_F(ConnectedOptions, SliderItemsOpenTheirPopupsAtThePointer) {
    ExpectOpensAtThePointer<popups::ApfPopup>(window, "APF...", wxPoint(700, 400));
    EXPECT_TRUE(Received("CO02"));
    ExpectOpensAtThePointer<popups::ContourPopup>(window, "Contour...", wxPoint(800, 450));
    EXPECT_TRUE(Received("CO00"));
    ExpectOpensAtThePointer<popups::ShiftWidthPopup>(window, "Shift/Width...", wxPoint(650, 420));
    EXPECT_TRUE(Received("IS0"));
    ExpectOpensAtThePointer<popups::ClarifierPopup>(window, "Clarifier...", wxPoint(750, 480));
    EXPECT_TRUE(Received("CF001"));
    ExpectOpensAtThePointer<popups::NotchPopup>(window, "Notch", wxPoint(600, 500));
    EXPECT_TRUE(Received("EX030204"));
    ExpectOpensAtThePointer<popups::SpeechProcessorPopup>(window, "Speech Processor",
                                                          wxPoint(850, 430));
}

}  // namespace
}  // namespace gui_test
