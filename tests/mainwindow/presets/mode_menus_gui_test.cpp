// The mode buttons' preset menus in a real bar: their items, recall to the simulated radio
// through a real Capstan, and deleting with the confirmation.
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include "mainwindow/presets/add_preset_dialog.h"
#include "window_fixture.h"

namespace gui_test {
namespace {

// Separators become "--" so that whole menus compare as one list.
std::vector<wxString> Items(wxMenu* menu) {
    std::vector<wxString> items;
    for (wxMenuItem* item : menu->GetMenuItems()) {
        items.push_back(item->IsSeparator() ? wxString("--") : item->GetItemLabelText());
    }
    return items;
}

class ModeMenus : public ConnectedWindowTest {
protected:
    // The row is inserted with an empty cmd, and its number is read back as MAX(row_no). That
    // number ties each command in pref_cmds to the preset through pref_col.
    int AddPreset(const std::string& band, const std::string& mode, const std::string& freq,
                  const std::string& name, const std::vector<std::string>& commands) {
        EXPECT_TRUE(Store().Execute(
            "INSERT INTO preferred_freq (band, mode, freq, cmd, name) VALUES (?, ?, ?, '', ?)",
            {band, mode, freq, name}));
        const int rowNo =
            std::stoi(Store().Query("SELECT MAX(row_no) AS n FROM preferred_freq").at(0).at("n"));
        for (const std::string& command : commands) {
            EXPECT_TRUE(Store().Execute("INSERT INTO pref_cmds (pref_col, cmd) VALUES (?, ?)",
                                        {std::to_string(rowNo), command}));
        }
        return rowNo;
    }

    // The menu of the mode button with this label.
    wxMenu* MenuOf(const wxString& mode) {
        // modeButtons and modeMenus share an index, so the button's position picks its menu.
        for (std::size_t i = 0; i < window->modeButtons.size(); ++i) {
            if (window->modeButtons[i]->GetLabelText() == mode) {
                return window->modeMenus.at(i).get();
            }
        }
        // Returns null for a label no button has, which the tests assert against.
        return nullptr;
    }

    // The delete submenu hangs from the menu's last item.
    wxMenu* DeleteMenuOf(wxMenu* menu) {
        return menu->FindItemByPosition(menu->GetMenuItemCount() - 1)->GetSubMenu();
    }
};

// Rows written straight to the store show only after BuildModeMenus. Presets are listed by
// frequency, so 7074000 on 40 m comes before 14074000 on 20 m.
TEST_F(ModeMenus, ListPresetsByFrequencyAndAnEmptyDeleteSubmenu) {
    AddPreset("20", "FT8", "14074000", "FT8 & friends", {});
    AddPreset("40", "FT8", "7074000", "Evening", {});
    window->BuildModeMenus();
    wxMenu* menu = MenuOf("FT8");
    ASSERT_NE(menu, nullptr);
    // '&' shows as itself.
    EXPECT_EQ(Items(menu),
              (std::vector<wxString>{"40M: Evening", "20M: FT8 & friends", "--",
                                     "Add Current Settings", "Delete Existing Entry"}));
    EXPECT_EQ(Items(DeleteMenuOf(menu)),
              (std::vector<wxString>{"40M: Evening", "20M: FT8 & friends"}));

    // A mode without presets: no separator, an empty delete submenu.
    wxMenu* cw = MenuOf("CW");
    ASSERT_NE(cw, nullptr);
    EXPECT_EQ(Items(cw), (std::vector<wxString>{"Add Current Settings", "Delete Existing Entry"}));
    EXPECT_EQ(DeleteMenuOf(cw)->GetMenuItemCount(), 0u);
}

TEST_F(ModeMenus, RecallSendsThePresetsCommands) {
    AddPreset("40", "FT8", "7074000", "Evening", {"MD0C", "FA007074000", "PC050"});
    window->BuildModeMenus();
    wxMenu* menu = MenuOf("FT8");
    ASSERT_NE(menu, nullptr);
    // Clearing first leaves only what was sent after the recall.
    radio->ClearReceived();
    menu->SendEvent(menu->FindItemByPosition(0)->GetId());
    ASSERT_TRUE(Received("PC050"));
    // Poll queries can fall between the set commands, so only the three stored ones are kept, in
    // the order they arrived.
    std::vector<std::string> sets;
    for (const std::string& command : radio->Received()) {
        if (command == "MD0C" || command == "FA007074000" || command == "PC050") {
            sets.push_back(command);
        }
    }
    EXPECT_EQ(sets, (std::vector<std::string>{"MD0C", "FA007074000", "PC050"}));
    // Polling is paused during the recall and must resume before the readout can show the new
    // frequency.
    EXPECT_TRUE(PumpUntil([] { return !core::RadioLink::Instance().pollPaused.load(); }));
    // The readout is right-aligned, hence the leading blanks.
    EXPECT_TRUE(PumpUntil([&] { return window->rxReadout->GetValue() == "  7,074,000"; }));
}

TEST_F(ModeMenus, DeleteAsksAndRebuildsTheMenus) {
    AddPreset("40", "FT8", "7074000", "Evening", {"MD0C"});
    window->BuildModeMenus();
    wxMenu* deleteMenu = DeleteMenuOf(MenuOf("FT8"));
    const int item = deleteMenu->FindItemByPosition(0)->GetId();

    // "No" leaves the preset row where it was.
    dialogs.AnswerNext({wxID_NO});
    deleteMenu->SendEvent(item);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Halyard");
    EXPECT_EQ(dialogs.shown[0].message, "Really delete 'Evening' from FT8?");
    EXPECT_TRUE(dialogs.shown[0].style & wxICON_QUESTION);
    EXPECT_EQ(Store().Query("SELECT row_no FROM preferred_freq").size(), 1u);

    // On "Yes" both the preset and its commands go. The menus are rebuilt only after the handler
    // returns, so the test pumps until FT8's menu holds just its two fixed items.
    dialogs.AnswerNext({wxID_YES});
    deleteMenu->SendEvent(item);
    // The menus are rebuilt after the handler: the old one goes, the new one has no preset.
    EXPECT_TRUE(PumpUntil([&] { return Items(MenuOf("FT8")).size() == 2; }));
    EXPECT_TRUE(Store().Query("SELECT row_no FROM preferred_freq").empty());
    EXPECT_TRUE(Store().Query("SELECT row_no FROM pref_cmds").empty());
}

TEST_F(ModeMenus, AddCurrentSettingsStoresAPresetToRecall) {
    const auto addItem = [&] { return MenuOf("FT8")->FindItem("Add Current Settings"); };
    // Cancelled: nothing stored, the menu stays.
    dialogs.AnswerNext({wxID_CANCEL});
    // A cancelled dialog stores nothing.
    MenuOf("FT8")->SendEvent(addItem());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Define FT8 Preset");
    EXPECT_EQ(Count("preferred_freq"), "0");

    // The first function drives the dialog once it is shown modally, and the second opens it from
    // the menu.
    RunModal<AddPresetDialog>(
        dialogs,
        [](AddPresetDialog& dialog) {
            dialog.nameEntry->SetValue("Evening");
            Click(dialog.FindWindow(wxID_OK));
        },
        [&] { MenuOf("FT8")->SendEvent(addItem()); });
    // The preset takes its band, 20, from VFO A at 14074000.
    EXPECT_TRUE(PumpUntil([&] { return Items(MenuOf("FT8")).front() == "20M: Evening"; }));

    // Recalled, the preset puts the radio back where it was when it was stored.
    radio->Set("FA", "021074000");
    // The radio is moved to 21 MHz first, so the recall has to bring it back.
    ASSERT_TRUE(PumpUntil([&] { return window->rxReadout->GetValue() == " 21,074,000"; }));
    wxMenu* menu = MenuOf("FT8");
    menu->SendEvent(menu->FindItemByPosition(0)->GetId());
    EXPECT_TRUE(PumpUntil([&] { return window->rxReadout->GetValue() == " 14,074,000"; }));

    // No dialog while the link is down.
    core::RadioLink::Instance().StopPolling();
    // With polling stopped, the add item opens no dialog.
    const std::size_t shown = dialogs.shown.size();
    MenuOf("FT8")->SendEvent(addItem());
    EXPECT_EQ(dialogs.shown.size(), shown);
}

// "R&D" must show as typed on its button, and the menu must be found by that label; the order and
// count of the buttons stay the same.
TEST_F(ModeMenus, ModeNamesShowTheirAmpersand) {
    ASSERT_TRUE(Store().Execute("UPDATE mode SET mode_name = 'R&D' WHERE mode_name = 'CW'"));
    window->BuildModeMenus();
    EXPECT_NE(MenuOf("R&D"), nullptr);
    std::vector<wxString> labels;
    for (wxButton* button : window->modeButtons) {
        labels.push_back(button->GetLabelText());
    }
    EXPECT_EQ(labels, (std::vector<wxString>{"SSB", "R&D", "FT8"}));
    EXPECT_EQ(window->modeMenus.size(), 3u);
}

}  // namespace
}  // namespace gui_test
