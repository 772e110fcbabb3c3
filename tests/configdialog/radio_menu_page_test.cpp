// The Radio Menu page in a real dialog: its controls and groups, saving to and reading from a
// group on a real database file, and reading, reverting and realtime changes against the
// simulated radio through a real Capstan.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include "configdialog/radio_menu_table.h"
#include "dialog_fixture.h"

namespace gui_test {
namespace {

using configdialog::kRadioMenuSliders;
using configdialog::kRadioMenuSwitches;

// Notebook index of the Radio Menu page.
constexpr std::size_t kRadioMenuPage = 5;
// Indexes into kRadioMenuSliders. kTxBandpass indexes kRadioMenuSwitches, and in Shown and
// Remembered a switch sits at kRadioMenuSliders.size() plus its index.
constexpr std::size_t kDataOut = 0;
constexpr std::size_t kBass = 3;
constexpr std::size_t kAgcFast = 6;
constexpr std::size_t kTxBandpass = 2;

// The controls' state as "value|text" per slider and the index per switch.
std::vector<std::string> Shown(ConfigDialog* dialog) {
    std::vector<std::string> shown;
    for (const RadioMenuSliderCtl& control : dialog->menuSliders) {
        shown.push_back(std::to_string(control.slider->GetValue()) + "|" +
                        control.valueText->GetLabel().utf8_string());
    }
    // The switches follow all the sliders, in table order.
    for (const RadioMenuSwitchCtl& control : dialog->menuSwitches) {
        shown.push_back(std::to_string(control.choice->GetSelection()));
    }
    return shown;
}

// The values Revert puts back, in the same layout as Shown: sliders first, then switches.
std::vector<int> Remembered(ConfigDialog* dialog) {
    std::vector<int> remembered;
    for (const RadioMenuSliderCtl& control : dialog->menuSliders) {
        remembered.push_back(control.remembered);
    }
    for (const RadioMenuSwitchCtl& control : dialog->menuSwitches) {
        remembered.push_back(control.remembered);
    }
    return remembered;
}

// The operator's choice of an item, with the event the toolkit sends for it.
void ChooseItem(wxChoice* choice, int item) {
    // SetSelection raises no event, so the page's handler runs only through the wxEVT_CHOICE built
    // here, which carries the item in its int as the toolkit's event would.
    choice->SetSelection(item);
    wxCommandEvent chosen(wxEVT_CHOICE, choice->GetId());
    chosen.SetEventObject(choice);
    chosen.SetInt(item);
    choice->ProcessWindowEvent(chosen);
}

// Each group item carries its group number as client data, with Default carrying -1. Returns the
// first item holding the group, or wxNOT_FOUND.
int ItemOfGroup(wxChoice* choice, int group) {
    for (unsigned int item = 0; item < choice->GetCount(); ++item) {
        if (reinterpret_cast<wxIntPtr>(choice->GetClientData(item)) == group) {
            return static_cast<int>(item);
        }
    }
    return wxNOT_FOUND;
}

// Rows are numbered from 0 in list order. A failed ASSERT here only leaves this helper, so the
// calling test carries on.
void StoreRows(int group, const std::vector<std::string>& commands) {
    for (std::size_t number = 0; number < commands.size(); ++number) {
        ASSERT_TRUE(core::ConfigStore::Instance().Execute(
            "INSERT INTO ext_cmd_list (ext_number, number, radio_cmd) VALUES (?, ?, ?)",
            {std::to_string(group), std::to_string(number), commands[number]}));
    }
}

class RadioMenuPage : public DialogTest {
protected:
    void Open() {
        dialog = OpenDialog();
        ASSERT_NE(dialog, nullptr);
    }

    // The stored rows of a group as "number|radio_cmd".
    std::vector<std::string> Stored(int group) {
        return Rows(
            "SELECT number, radio_cmd FROM ext_cmd_list WHERE ext_number = ? ORDER BY "
            "number",
            {"number", "radio_cmd"}, {std::to_string(group)});
    }

    ConfigDialog* dialog = nullptr;
};

// The list holds groups of both configurations: Default first, then "RTTY (0)" before "Digital
// (2)", even though RTTY was inserted later.
TEST_F(RadioMenuPage, StartsAtTheMinimumsWithTheGroupsOfEveryConfiguration) {
    Sql("INSERT INTO configuration DEFAULT VALUES");
    Sql("INSERT INTO externals (group_no, group_name, config_no) VALUES (2, 'Digital', 1)");
    Sql("INSERT INTO externals (group_no, group_name, config_no) VALUES (0, 'RTTY', 2)");
    Open();
    EXPECT_EQ(dialog->notebook->GetPageText(kRadioMenuPage), "Radio Menu");
    ASSERT_EQ(dialog->menuGroupChoice->GetCount(), 3u);
    EXPECT_EQ(dialog->menuGroupChoice->GetString(0), "Default");
    EXPECT_EQ(dialog->menuGroupChoice->GetString(1), "RTTY (0)");
    EXPECT_EQ(dialog->menuGroupChoice->GetString(2), "Digital (2)");
    EXPECT_EQ(ItemOfGroup(dialog->menuGroupChoice, -1), 0);
    EXPECT_EQ(ItemOfGroup(dialog->menuGroupChoice, 2), 2);
    EXPECT_EQ(dialog->menuGroupChoice->GetSelection(), 0);
    EXPECT_FALSE(dialog->realtimeCheck->GetValue());

    // 13 sliders and 7 switches make 20 controls, which is the number of rows Save to Group
    // writes.
    ASSERT_EQ(dialog->menuSliders.size(), 13u);
    ASSERT_EQ(dialog->menuSwitches.size(), 7u);
    for (std::size_t row = 0; row < dialog->menuSliders.size(); ++row) {
        const wxSlider* slider = dialog->menuSliders[row].slider;
        EXPECT_EQ(slider->GetMin(), kRadioMenuSliders[row].min);
        EXPECT_EQ(slider->GetMax(), kRadioMenuSliders[row].max);
        // Before any read, each slider sits at its minimum and shows "---", and that minimum is
        // also what it remembers for Revert.
        EXPECT_EQ(slider->GetValue(), kRadioMenuSliders[row].min);
        EXPECT_EQ(dialog->menuSliders[row].valueText->GetLabel(), "---");
        EXPECT_EQ(dialog->menuSliders[row].remembered, kRadioMenuSliders[row].min);
        EXPECT_EQ(slider->GetFont(), dialog->font);
    }
    for (std::size_t row = 0; row < dialog->menuSwitches.size(); ++row) {
        const wxChoice* choice = dialog->menuSwitches[row].choice;
        EXPECT_EQ(choice->GetCount(), kRadioMenuSwitches[row].choices.size());
        EXPECT_EQ(choice->GetSelection(), 0);
    }
    EXPECT_EQ(dialog->menuSwitches[kTxBandpass].choice->GetString(4), "400-2600");
}

// Without a link, showing the page queries nothing and shows no box. Read Radio warns and leaves
// the controls as they were.
TEST_F(RadioMenuPage, WithoutALinkShowingThePageReadsNothingAndReadingWarns) {
    Open();
    dialog->notebook->SetSelection(kRadioMenuPage);
    PumpFor(100ms);
    EXPECT_TRUE(dialogs.shown.empty());

    Click(dialog->readRadioButton);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(
        IsBox(dialogs.shown[0], "Radio Menu", "Not connected to radio.", BoxStyle::Warning));
    EXPECT_EQ(Shown(dialog).front(), "0|---");
}

// Each row is "EX", the menu and the value in the radio's format. For example, data out 50 is
// "EX010413050", bass -3 is "EX010403-03", and AGC fast 15 steps of 20 ms is "EX0104040300". Rows
// 0 to 12 are the sliders and rows 13 to 19 the switches, so the tx bandpass item 4 is row 15,
// "EX0104144".
TEST_F(RadioMenuPage, SaveToGroupWritesTwentyRowsNumberedInTableOrder) {
    Sql("INSERT INTO externals (group_no, group_name, config_no) VALUES (3, 'Digital', 1)");
    Open();
    dialog->menuSliders[kDataOut].slider->SetValue(50);
    dialog->menuSliders[kBass].slider->SetValue(-3);
    dialog->menuSliders[kAgcFast].slider->SetValue(15);
    dialog->menuSwitches[0].choice->SetSelection(1);
    dialog->menuSwitches[kTxBandpass].choice->SetSelection(4);
    dialog->menuGroupChoice->SetSelection(ItemOfGroup(dialog->menuGroupChoice, 3));

    Click(dialog->saveGroupButton);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(IsBox(dialogs.shown[0], "Radio Menu", "Radio menu settings saved to group.",
                      BoxStyle::Plain));
    const std::vector<std::string> stored = Stored(3);
    EXPECT_EQ(stored, (std::vector<std::string>{
                          "0|EX010413050",  "1|EX010401-10",  "2|EX010402-10",  "3|EX010403-03",
                          "4|EX01040900",   "5|EX01041100",   "6|EX0104040300", "7|EX0104050020",
                          "8|EX0104060020", "9|EX0104080000", "10|EX010417000", "11|EX020111000",
                          "12|EX010513000", "13|EX0104151",   "14|EX0104160",   "15|EX0104144",
                          "16|EX0104070",   "17|EX0104100",   "18|EX0104120",   "19|EX0104180"}));
    // What was saved is what Revert puts back.
    dialog->menuSliders[kDataOut].slider->SetValue(90);
    // Revert restores the values remembered at the save, and the slider's text follows them.
    Click(dialog->revertButton);
    EXPECT_EQ(Shown(dialog)[kDataOut], "50|50");

    // The Default entry saves under -1; saving again replaces the rows.
    dialog->menuGroupChoice->SetSelection(0);
    Click(dialog->saveGroupButton);
    Click(dialog->saveGroupButton);
    EXPECT_EQ(Stored(-1), stored);
    EXPECT_EQ(Count("ext_cmd_list"), "40");
}

TEST_F(RadioMenuPage, AFailedSaveSaysSoAndKeepsTheStoredSetAndTheRememberedValues) {
    Open();
    Click(dialog->saveGroupButton);
    const std::vector<std::string> before = Stored(-1);
    ASSERT_EQ(before.size(), 20u);
    // The trigger aborts only the 20th insert. The stored set is still unchanged afterwards, so
    // the save writes all of its rows or none.
    Sql("CREATE TRIGGER refuse AFTER INSERT ON ext_cmd_list WHEN NEW.number = 19 BEGIN "
        "SELECT RAISE(ABORT, 'full'); END");
    dialogs.shown.clear();
    dialog->menuSliders[kDataOut].slider->SetValue(80);
    Click(dialog->saveGroupButton);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(IsBox(dialogs.shown[0], "Radio Menu",
                      "Radio menu settings could not be saved to the group.", BoxStyle::Error));
    EXPECT_EQ(Stored(-1), before);
    // A failed save leaves remembered at the value of the earlier save.
    EXPECT_EQ(dialog->menuSliders[kDataOut].remembered, 0);
}

// When another program deletes the selected group, saving shows an error and writes no rows. The
// page also drops the group from its list and falls back to Default.
TEST_F(RadioMenuPage, SaveToAGroupDeletedBehindThePageWritesNothing) {
    Sql("INSERT INTO externals (group_no, group_name, config_no) VALUES (3, 'Digital', 1)");
    Open();
    dialog->menuGroupChoice->SetSelection(ItemOfGroup(dialog->menuGroupChoice, 3));
    // Another program takes the group away.
    SqlFromAnotherProgram("DELETE FROM externals WHERE group_no = 3");

    Click(dialog->saveGroupButton);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(IsBox(dialogs.shown[0], "Radio Menu",
                      "The group no longer exists; nothing was saved.", BoxStyle::Error));
    EXPECT_EQ(Count("ext_cmd_list"), "0");
    EXPECT_EQ(ItemOfGroup(dialog->menuGroupChoice, 3), wxNOT_FOUND);
    EXPECT_EQ(dialog->menuGroupChoice->GetSelection(), 0);
}

TEST_F(RadioMenuPage, ReadFromGroupShowsTheRecognisedRowsOnly) {
    // Of these rows, only data out 70, tx bandpass 7, AGC fast 0 and bass +4 are read as settings.
    // "TX1", a non-numeric value, an unknown menu and an empty command all change nothing.
    StoreRows(2, {"EX010413070", "TX1", "EX0104147", "EX0104040000", "EX010403+04", "EX010409xx",
                  "EX0301012", ""});
    Sql("INSERT INTO externals (group_no, group_name, config_no) VALUES (2, 'Digital', 1)");
    Sql("INSERT INTO externals (group_no, group_name, config_no) VALUES (4, 'Empty', 1)");
    Open();
    const std::vector<std::string> untouched = Shown(dialog);

    // A group without rows changes nothing and says nothing.
    dialog->menuGroupChoice->SetSelection(ItemOfGroup(dialog->menuGroupChoice, 4));
    Click(dialog->readGroupButton);
    EXPECT_EQ(Shown(dialog), untouched);
    EXPECT_TRUE(dialogs.shown.empty());

    dialog->menuGroupChoice->SetSelection(ItemOfGroup(dialog->menuGroupChoice, 2));
    Click(dialog->readGroupButton);
    EXPECT_TRUE(dialogs.shown.empty());
    std::vector<std::string> expected = untouched;
    expected[kDataOut] = "70|70";
    expected[kBass] = "4|+4";
    expected[kAgcFast] = "1|20 ms";                          // below the range: the minimum
    expected[kRadioMenuSliders.size() + kTxBandpass] = "4";  // beyond the choices: the last
    EXPECT_EQ(Shown(dialog), expected);
    EXPECT_EQ(Remembered(dialog)[kDataOut], 70);
    EXPECT_EQ(Remembered(dialog)[kRadioMenuSliders.size() + kTxBandpass], 4);
    // Reading from a group does not leave the radio's poll paused.
    EXPECT_FALSE(core::RadioLink::Instance().pollPaused);

    // Nothing selected.
    dialog->menuGroupChoice->SetSelection(wxNOT_FOUND);
    Click(dialog->readGroupButton);
    Click(dialog->saveGroupButton);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_TRUE(IsBox(dialogs.shown[0], "Radio Menu", "Please select a group.", BoxStyle::Warning));
    EXPECT_TRUE(IsBox(dialogs.shown[1], "Radio Menu",
                      "Please select an External App group to save to.", BoxStyle::Warning));
}

// An active group of -1 means no group, and neither of group 2's rows is read as a setting. Group
// 5 has no rows, so all three tries warn and leave the controls untouched.
TEST_F(RadioMenuPage, RevertToActiveGroupNeedsAnActiveGroupWithSettings) {
    StoreRows(-1, {"EX010413070"});
    StoreRows(2, {"TX1", "EX01041350"});
    Open();
    const std::vector<std::string> untouched = Shown(dialog);
    for (int active : {-1, 2, 5}) {
        core::RadioLink::Instance().activeGroup = active;
        Click(dialog->revertActiveButton);
    }
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_TRUE(IsBox(dialogs.shown[0], "Radio Menu", "No active app group is selected.",
                      BoxStyle::Warning));
    // Rows that are no setting of this page count as none.
    for (std::size_t box : {1, 2}) {
        EXPECT_TRUE(IsBox(dialogs.shown[box], "Radio Menu",
                          "No saved settings found for the active group.", BoxStyle::Warning));
    }
    EXPECT_EQ(Shown(dialog), untouched);
}

// The page against the simulated radio through a real Capstan.
class RadioMenuOnTheRadio : public ConnectedDialogTest {
protected:
    void SetUp() override {
        ConnectedDialogTest::SetUp();
        // A fatal failure in the base setup ends SetUp here, so no dialog is opened on a broken
        // fixture.
        if (HasFatalFailure()) {
            return;
        }
        dialog = OpenDialog();
        ASSERT_NE(dialog, nullptr);
    }

    // Switching to the page reads the radio once the switch has been handled.
    void ShowPageAndWaitForTheRead() {
        // Clearing first ties the check below to this read. The last switch's query ends the read,
        // and the extra pumping lets its replies reach the controls.
        radio->ClearReceived();
        dialog->notebook->SetSelection(kRadioMenuPage);
        ASSERT_TRUE(Received(configdialog::MenuQuery(kRadioMenuSwitches.back().menu)));
        PumpFor(50ms);
    }

    // Waits until the radio holds the value for the menu.
    bool RadioHolds(const std::string& menu, const std::string& value) {
        // Polls the simulated radio's stored value for the menu while pumping events.
        return PumpUntil([&] { return radio->Value(menu) == value; });
    }

    // The menu commands the radio received, in order (the poll's queries left out).
    std::vector<std::string> MenuCommandsReceived() {
        std::vector<std::string> menus;
        for (const std::string& command : radio->Received()) {
            // rfind at position 0 is a prefix test: only "EX" commands are kept.
            if (command.rfind("EX", 0) == 0) {
                menus.push_back(command);
            }
        }
        return menus;
    }

    bool Got(const std::string& command) {
        // Looks at the log once, with no waiting. The tests wait with Received for the last
        // command of a burst, then use Got for the earlier ones, which went first on the same
        // link.
        const auto received = radio->Received();
        return std::find(received.begin(), received.end(), command) != received.end();
    }

    ConfigDialog* dialog = nullptr;
};

// Replies use the radio's format: "075" reads as 75 and "-03" as -3. "0010" for AGC slow is below
// one 20 ms step and shows as the minimum, 1 (20 ms). Tx bandpass 7 is beyond its choices and
// shows the last item, 4. Every slider's menu is queried, and what is shown is also remembered.
TEST_F(RadioMenuOnTheRadio, ShowingThePageReadsEverySettingInTheRadiosFormat) {
    radio->Set("EX010413", "075");
    radio->Set("EX010403", "-03");
    radio->Set("EX010405", "0010");  // 0 steps: shown as the minimum
    radio->Set("EX010408", "-050");
    radio->Set("EX010409", "00");
    radio->Set("EX010414", "7");  // beyond the choices
    radio->Set("EX010418", "2");
    ShowPageAndWaitForTheRead();
    const std::vector<std::string> shown = Shown(dialog);
    EXPECT_EQ(shown,
              (std::vector<std::string>{
                  "75|75",   "0|+0",        "0|+0",   "-3|-3", "0|Off", "47|3000 Hz", "15|300 ms",
                  "1|20 ms", "150|3000 ms", "0|0 Hz", "50|50", "50|50", "50|50",      "0",
                  "0",       "4",           "1",      "0",     "0",     "2"}));
    EXPECT_EQ(Remembered(dialog), (std::vector<int>{75, 0,  0,  -3, 0, 47, 15, 1, 150, 0,
                                                    50, 50, 50, 0,  0, 4,  1,  0, 0,   2}));
    for (const auto& slider : kRadioMenuSliders) {
        EXPECT_TRUE(Got(configdialog::MenuQuery(slider.menu))) << slider.menu;
    }
    EXPECT_FALSE(core::RadioLink::Instance().pollPaused);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(RadioMenuOnTheRadio, RevertPutsBackWhatWasReadAndBeforeAnyReadTheMinimums) {
    // Before any read: the minimums, which the radio takes (AGC delays 20 ms, not 0).
    Click(dialog->revertButton);
    EXPECT_TRUE(RadioHolds("EX010404", "0020"));
    EXPECT_TRUE(RadioHolds("EX010401", "-10"));
    EXPECT_TRUE(RadioHolds("EX010418", "0"));
    EXPECT_FALSE(core::RadioLink::Instance().pollPaused);

    radio->Set("EX010413", "075");
    radio->Set("EX010404", "0300");
    radio->Set("EX010414", "3");
    ShowPageAndWaitForTheRead();
    ASSERT_EQ(Shown(dialog)[kDataOut], "75|75");
    // Set from code: nothing goes to the radio until Revert, which sends with the box unticked.
    dialog->menuSliders[kDataOut].slider->SetValue(10);
    dialog->menuSliders[kAgcFast].slider->SetValue(100);
    dialog->menuSwitches[kTxBandpass].choice->SetSelection(0);
    radio->Set("EX010413", "033");
    radio->ClearReceived();
    Click(dialog->revertButton);
    EXPECT_EQ(Shown(dialog)[kDataOut], "75|75");
    EXPECT_EQ(Shown(dialog)[kAgcFast], "15|300 ms");
    EXPECT_TRUE(RadioHolds("EX010413", "075"));
    EXPECT_TRUE(RadioHolds("EX010414", "3"));
    // "EX0104180" is the last of the twenty, so once it has arrived, so have the others.
    EXPECT_TRUE(Received("EX0104180"));  // the last of the twenty
    EXPECT_TRUE(Got("EX0104040300"));
}

TEST_F(RadioMenuOnTheRadio, OnlyTheOperatorsMovesSendAndOnlyWithRealtimeTicked) {
    ShowPageAndWaitForTheRead();
    wxSlider* slider = dialog->menuSliders[kDataOut].slider;
    ASSERT_EQ(slider->GetValue(), 50);
    ASSERT_TRUE(MovePointerOnto(slider));
    slider->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return slider->HasFocus(); }));
    radio->ClearReceived();

    // Unticked: the operator's move shows its value and sends nothing.
    wxUIActionSimulator keys;
    // With realtime unticked, a keyboard move updates the value text but sends nothing.
    keys.Char(WXK_RIGHT);
    ASSERT_TRUE(PumpUntil([&] { return slider->GetValue() == 51; }));
    EXPECT_EQ(dialog->menuSliders[kDataOut].valueText->GetLabel(), "51");

    // Ticked: set from code sends nothing, the operator's moves send at once.
    dialog->realtimeCheck->SetValue(true);
    // With realtime ticked, SetValue and SetSelection from code still send nothing. The right
    // arrow then moves 60 to 61, sent as "EX010413061". ChooseItem raises the choice event and
    // sends "EX0104143".
    slider->SetValue(60);
    dialog->menuSwitches[0].choice->SetSelection(1);
    keys.Char(WXK_RIGHT);
    EXPECT_TRUE(Received("EX010413061"));
    EXPECT_EQ(dialog->menuSliders[kDataOut].valueText->GetLabel(), "61");
    ChooseItem(dialog->menuSwitches[kTxBandpass].choice, 3);
    EXPECT_TRUE(Received("EX0104143"));
    // Sent one after the other on one link: what was not there before the last never went.
    for (const char* never : {"EX010413051", "EX010413060", "EX0104151"}) {
        EXPECT_FALSE(Got(never)) << never;
    }
    EXPECT_TRUE(RadioHolds("EX010413", "061"));
}

TEST_F(RadioMenuOnTheRadio, GroupSettingsGoToTheRadioAsTheyAreShown) {
    StoreRows(-1, {"EX010417099"});
    StoreRows(2, {"EX010413070", "TX1", "EX0104147", "EX0104040000", "EX010403+04"});
    Sql("INSERT INTO externals (group_no, group_name, config_no) VALUES (2, 'Digital', 1)");
    // The group list is filled when the dialog opens, so the dialog is reopened to pick up group
    // 2.
    dialog->Close();
    dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);

    // Read from Group sends only with the box ticked.
    dialog->menuGroupChoice->SetSelection(ItemOfGroup(dialog->menuGroupChoice, 2));
    dialog->realtimeCheck->SetValue(true);
    radio->ClearReceived();
    Click(dialog->readGroupButton);
    // The commands sent are the values as shown, not as stored: tx bandpass 7 goes as "EX0104144",
    // AGC fast 0 as "EX0104040020", and "TX1" is never sent.
    EXPECT_TRUE(Received("EX010403+04"));
    EXPECT_TRUE(Got("EX010413070"));
    EXPECT_TRUE(Got("EX0104144"));
    EXPECT_TRUE(Got("EX0104040020"));
    EXPECT_FALSE(Got("TX1"));
    EXPECT_FALSE(core::RadioLink::Instance().pollPaused);
    EXPECT_TRUE(RadioHolds("EX010404", "0020"));

    // Revert to Active Group Settings sends the active group's, never Default's.
    radio->Set("EX010413", "000");
    radio->Set("EX010414", "0");
    dialog->menuSliders[kDataOut].slider->SetValue(5);
    core::RadioLink::Instance().activeGroup = 2;
    radio->ClearReceived();
    Click(dialog->revertActiveButton);
    EXPECT_TRUE(Received("EX010403+04"));
    // Revert to Active sends only group 2's recognised settings, in stored row order. It sends
    // neither the other sixteen controls nor Default's "EX010417099".
    EXPECT_EQ(MenuCommandsReceived(), (std::vector<std::string>{"EX010413070", "EX0104144",
                                                                "EX0104040020", "EX010403+04"}));
    EXPECT_EQ(Shown(dialog)[kDataOut], "70|70");
    EXPECT_TRUE(RadioHolds("EX010414", "4"));
    EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
}  // namespace gui_test
