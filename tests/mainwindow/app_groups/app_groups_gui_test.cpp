// The Active App Group submenu of a real bar: filled when the link comes up, marked by the
// active group, and its items activating their groups through a real Capstan.
#include <wx/menu.h>

#include "window_fixture.h"

namespace gui_test {
namespace {

std::vector<wxString> Labels(wxMenu* menu) {
    std::vector<wxString> labels;
    for (wxMenuItem* item : menu->GetMenuItems()) {
        labels.push_back(item->GetItemLabelText());
    }
    return labels;
}

wxMenuItem* ItemLabelled(wxMenu* menu, const wxString& label) {
    for (wxMenuItem* item : menu->GetMenuItems()) {
        if (item->GetItemLabelText() == label) {
            return item;
        }
    }
    return nullptr;
}

// Groups 0 (RTTY) and 2 (Digital) in the current configuration, one of another configuration,
// and group 2 active when the bar connects.
class AppGroups : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        AddGroup(2, "Digital");
        AddGroup(0, "RTTY");
        AddGroup(1, "Elsewhere", 2);
        core::RadioLink::Instance().activeGroup = 2;
        StartRadioAndServer();
        window = OpenBar();
    }

    void AddGroup(int group, const std::string& name, int configNo = 1) {
        ASSERT_TRUE(
            Store().Execute("INSERT INTO externals (group_no, group_name, config_no) "
                            "VALUES (?, ?, ?)",
                            {std::to_string(group), name, std::to_string(configNo)}));
    }

    MainWindow* window = nullptr;
};

TEST_F(AppGroups, FilledWhenTheLinkComesUpWithTheActiveGroupMarked) {
    wxMenu* menu = window->activeAppsMenu;
    ASSERT_TRUE(PumpUntil([&] { return menu->GetMenuItemCount() == 3; }));
    EXPECT_EQ(Labels(menu), (std::vector<wxString>{"RTTY", "Digital", "Default"}));
    for (wxMenuItem* item : menu->GetMenuItems()) {
        EXPECT_TRUE(item->IsRadio());
        EXPECT_EQ(item->IsChecked(), item->GetItemLabelText() == "Digital");
        EXPECT_EQ(item->GetHelp(), "");
    }

    // Rebuilt whole, from the database as it is now; an '&' is shown as it is.
    AddGroup(5, "R&D");
    core::RadioLink::Instance().activeGroup = -1;
    window->RebuildActiveAppsMenu();
    EXPECT_EQ(Labels(menu), (std::vector<wxString>{"RTTY", "Digital", "R&D", "Default"}));
    EXPECT_TRUE(ItemLabelled(menu, "Default")->IsChecked());
}

TEST_F(AppGroups, ChoosingAnItemActivatesItsGroup) {
    ASSERT_TRUE(Store().Execute(
        "INSERT INTO ext_cmd_list (ext_number, number, radio_cmd) VALUES (0, 0, 'EX0301012')"));
    ASSERT_TRUE(Store().Execute(
        "INSERT INTO ext_cmd_list (ext_number, number, radio_cmd) VALUES (-1, 0, 'EX0301010')"));
    wxMenu* menu = window->activeAppsMenu;
    ASSERT_TRUE(PumpUntil([&] { return menu->GetMenuItemCount() == 3; }));

    menu->SendEvent(ItemLabelled(menu, "RTTY")->GetId());
    EXPECT_EQ(core::RadioLink::Instance().activeGroup, 0);
    EXPECT_TRUE(PumpUntil([&] { return radio->Value("EX030101") == "2"; }));

    menu->SendEvent(ItemLabelled(menu, "Default")->GetId());
    EXPECT_EQ(core::RadioLink::Instance().activeGroup, -1);
    EXPECT_TRUE(PumpUntil([&] { return radio->Value("EX030101") == "0"; }));
}

}  // namespace
}  // namespace gui_test
