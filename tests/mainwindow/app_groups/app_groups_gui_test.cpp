// The Active App Group submenu of a real bar: filled when the link comes up, marked by the
// active group, and its items activating their groups through a real Capstan.
#include <wx/button.h>
#include <wx/menu.h>

#include <algorithm>

#include "gui_support.h"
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

    void AddCommand(int group, const std::string& command) {
        ASSERT_TRUE(Store().Execute(
            "INSERT INTO ext_cmd_list (ext_number, number, radio_cmd) VALUES (?, 0, ?)",
            {std::to_string(group), command}));
    }

    MainWindow* window = nullptr;
};

TEST_F(AppGroups, FilledWhenTheLinkComesUpWithTheActiveGroupMarked) {
    wxMenu* menu = window->activeAppsMenu;
    ASSERT_TRUE(PumpUntil([&] { return menu->GetMenuItemCount() == 3; }));
    EXPECT_EQ(Labels(menu), (std::vector<wxString>{"RTTY", "Digital", "Default"}));
    for (wxMenuItem* item : menu->GetMenuItems()) {
        EXPECT_TRUE(item->IsCheckable());
        EXPECT_FALSE(item->IsRadio());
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

// The labels of the items that carry a mark.
std::vector<wxString> Marked(wxMenu* menu) {
    std::vector<wxString> labels;
    for (wxMenuItem* item : menu->GetMenuItems()) {
        if (item->IsChecked()) {
            labels.push_back(item->GetItemLabelText());
        }
    }
    return labels;
}

// The operator's way: the Options button, then the pointer on Active App Group and the group.
// GTK sends nothing for a click on a radio item that is checked already, so the active group
// would not be activated again: its radio settings not replayed, a program of it the operator
// closed not started again.
TEST_F(AppGroups, EveryPointerClickActivatesItsGroupTheMarkedOneIncluded) {
    AddCommand(2, "EX0301012");
    AddCommand(0, "EX0301011");
    AddCommand(-1, "EX0301010");
    wxMenu* menu = window->activeAppsMenu;
    ASSERT_TRUE(PumpUntil([&] { return menu->GetMenuItemCount() == 3; }));
    wxMenuItem* opener = nullptr;
    for (wxMenuItem* item : window->optionsMenu->GetMenuItems()) {
        if (item->GetSubMenu() == menu) {
            opener = item;
        }
    }
    ASSERT_NE(opener, nullptr);

    const struct {
        const char* label;
        int group;
        const char* command;
    } clicks[] = {
        {"Digital", 2, "EX0301012"},  // marked when the bar connected
        {"Digital", 2, "EX0301012"},  {"RTTY", 0, "EX0301011"},     {"RTTY", 0, "EX0301011"},
        {"Default", -1, "EX0301010"}, {"Default", -1, "EX0301010"}, {"Digital", 2, "EX0301012"},
    };
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.label);
        core::RadioLink::Instance().activeGroup = 99;
        radio->ClearReceived();
        ASSERT_TRUE(ClickPoppedUpMenu([&] { Click(window->optionsButton); },
                                      {opener, ItemLabelled(menu, click.label)}));
        EXPECT_TRUE(PumpUntil([&] {
            const auto received = radio->Received();
            return std::find(received.begin(), received.end(), click.command) != received.end();
        }));
        EXPECT_EQ(core::RadioLink::Instance().activeGroup, click.group);
        EXPECT_EQ(Marked(menu), std::vector<wxString>{click.label});
    }
}

}  // namespace
}  // namespace gui_test
