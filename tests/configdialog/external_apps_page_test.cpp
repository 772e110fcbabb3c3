// The External Apps page in a real dialog on a real database file: the groups, their ports,
// the support apps with the new-app dialog, drops and Browse, and a group made here reaching
// the real Capstan as a relay.
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "configdialog/new_app_dialog.h"
#include "dialog_fixture.h"
#include "mainwindow/app_groups/app_group_runner.h"
#include "tests/support/process_scope.h"
#include "tests/support/pty_end.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/wait_until.h"

namespace gui_test {
namespace {

// What the operator does on the page; the dialogs it opens are answered by `dialogs`.
struct PageUser {
    // The open dialog whose controls the helpers click; every helper assumes it is already on
    // screen.
    ConfigDialog* dialog;
    // The fixture's answerer, shared so answers queued here are used in the order the page opens
    // its dialogs.
    DialogAnswerer& dialogs;

    // Queues the answer ahead of the click that opens the entry dialog. It checks the entry starts
    // empty and then types the name. With wxID_CANCEL the text is still typed, but the dialog ends
    // cancelled, so the tests can show a typed name being dropped.
    void AddMode(const std::string& typed, int answer = wxID_OK) {
        dialogs.AnswerNext(answer, [typed](wxDialog* shown) {
            auto* entry = dynamic_cast<wxTextEntryDialog*>(shown);
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->GetValue(), "");
            entry->SetValue(wxString::FromUTF8(typed));
        });
        Click(dialog->addModeButton);
    }

    void SelectGroup(const std::string& name) {
        // FindItem from -1 searches every row for an exact label. It returns -1 when none matches,
        // and that is asserted so a wrong name fails here instead of leaving nothing selected.
        const long row = dialog->externalModeList->FindItem(-1, wxString::FromUTF8(name));
        ASSERT_NE(row, -1) << name;
        // Selecting by item state is enough for the page: the tests see selectedGroup follow it,
        // as a click on the row would.
        SelectRow(dialog->externalModeList, row);
    }

    // `wait` is the wait combo's item index. The tests pick 5 and read back "5", so index and
    // shown number agree. `minimized` picks item 1, shown as Yes, or item 0, shown as No.
    void NewApp(const std::string& name, const std::string& path, int wait = 0,
                bool minimized = false) {
        dialogs.AnswerNext(wxID_OK,
                           [parent = dialog, name, path, wait, minimized](wxDialog* shown) {
                               auto* entry = dynamic_cast<NewAppDialog*>(shown);
                               ASSERT_NE(entry, nullptr);
                               // The new-app dialog must be a child of the configuration dialog,
                               // not of the bar.
                               EXPECT_EQ(entry->GetParent(), parent);
                               // ChangeValue sets the text without a text event, the same way for
                               // both fields.
                               entry->nameText->ChangeValue(wxString::FromUTF8(name));
                               entry->pathText->ChangeValue(wxString::FromUTF8(path));
                               entry->waitCombo->SetSelection(wait);
                               entry->minimizedChoice->SetSelection(minimized ? 1 : 0);
                           });
        Click(dialog->newAppButton);
    }
};

// Rows written through StoreGroup and StoreApp must go in before Open, because the page shows the
// database as it was when the dialog opened.
class ExternalAppsPage : public DialogTest {
protected:
    void Open() {
        dialog = OpenDialog();
        ASSERT_NE(dialog, nullptr);
        // Page 4 is External Apps, the fifth tab. Switching to it first puts its controls on
        // screen.
        dialog->notebook->SetSelection(4);
        // PageUser keeps a reference to the fixture's answerer, so it is valid only while the
        // fixture lives, and only after Open has set `dialog`.
        user = std::make_unique<PageUser>(PageUser{dialog, dialogs});
    }

    // A group of the configuration with apps and ports written straight into the database.
    void StoreGroup(int group, const std::string& name) {
        // Every row the tests write belongs to configuration 1, the one the page shows.
        Sql("INSERT INTO externals (group_no, group_name, config_no) VALUES (?, ?, 1)",
            {std::to_string(group), name});
    }
    void StoreApp(int group, const std::string& name, int order, const std::string& wait = "0",
                  const std::string& minimized = "0") {
        // The path is derived from the name, so "flrig" is stored as "/usr/bin/flrig". Wait and
        // minimized are passed as text so a test can store out-of-range values such as "75" or
        // "-3".
        Sql("INSERT INTO external_apps (group_no, app_name, app_path, wait_after_start, "
            "start_order, start_minimized, config_no) VALUES (?, ?, ?, ?, ?, ?, 1)",
            {std::to_string(group), name, "/usr/bin/" + name, wait, std::to_string(order),
             minimized});
    }

    // "1" or "0" for: the port editor (its 25 boxes alike, Save Ports, Clear, New App), the app
    // editor (Save App, Delete App, Clear, Path, Wait, Start minimized), Up, Down.
    std::string Enabled() {
        // The first port box speaks for the whole 5 by 5 grid. The loop then checks each box
        // against it, so one box out of step fails here and is not hidden in the summary.
        const bool boxes = dialog->extPortCombos[0][0]->IsEnabled();
        for (const auto& row : dialog->extPortCombos) {
            for (wxComboBox* combo : row) {
                EXPECT_EQ(combo->IsEnabled(), boxes);
            }
        }
        // Reading the result: "1111 111111 01" means ports and New App on, the app editor on, Up
        // off and Down on. That is the state with the first of several apps selected.
        std::string enabled = boxes ? "1" : "0";
        const auto add = [&](std::initializer_list<wxWindow*> controls) {
            for (wxWindow* control : controls) {
                enabled += control->IsEnabled() ? "1" : "0";
            }
        };
        add({dialog->savePortsButton, dialog->clearPortsButton, dialog->newAppButton});
        enabled += " ";
        add({dialog->saveAppButton, dialog->deleteAppButton, dialog->clearAppButton,
             dialog->appPathText, dialog->appWaitCombo, dialog->appMinimizedChoice});
        enabled += " ";
        add({dialog->appUpButton, dialog->appDownButton});
        return enabled;
    }

    // One string per grid row, with the port, baud, parity, stop bits and data bits joined by "|".
    // An idle row reads "NONE||||".
    std::vector<std::string> ShownPorts() { return ShownSelections(dialog->extPortCombos); }

    std::vector<std::string> StoredPorts(int group) {
        // Ordering by id returns the rows in the order they were inserted. The tests expect that
        // order to be cat, ptt, cw, winkey, fsk.
        return Rows("SELECT * FROM external_ports WHERE group_no = ? AND config_no = 1 ORDER BY id",
                    {"port_type", "port_name", "baud_rate", "parity", "stop_bits", "data_bits"},
                    {std::to_string(group)});
    }

    std::vector<std::string> StoredOrder(int group) {
        // Ordering by start_order shows the order the page stored, not the order of insertion.
        return Rows(
            "SELECT app_name, start_order FROM external_apps WHERE group_no = ? ORDER BY "
            "start_order",
            {"app_name", "start_order"}, {std::to_string(group)});
    }

    // The app name is a label and cannot be edited. Only the path, wait and minimized can change
    // in the editor.
    std::string Name() { return dialog->appNameLabel->GetLabel().utf8_string(); }
    std::string Path() { return dialog->appPathText->GetValue().utf8_string(); }

    void ExpectBox(std::size_t index, const char* caption, const char* message, long style) {
        ASSERT_GT(dialogs.shown.size(), index);
        EXPECT_EQ(dialogs.shown[index].caption, caption);
        EXPECT_EQ(dialogs.shown[index].message, message);
        // Masking by `style` asks only that the given flags be present; extra flags the toolkit
        // adds do not fail the check.
        EXPECT_EQ(dialogs.shown[index].style & style, style) << message;
    }

    ConfigDialog* dialog = nullptr;
    std::unique_ptr<PageUser> user;
};

TEST_F(ExternalAppsPage, FreshDatabaseListsDefaultWithTheEditorsIdle) {
    Open();
    EXPECT_EQ(ListRows(dialog->externalModeList), (std::vector<std::string>{"Default"}));
    // The Default row carries -1 as its data, the same number it has as group_no in the database.
    EXPECT_EQ(static_cast<int>(dialog->externalModeList->GetItemData(0)), -1);
    // -999 stands for no group selected. It must differ from -1, which is the Default group
    // itself.
    EXPECT_EQ(dialog->selectedGroup, -999);
    EXPECT_EQ(dialog->selectedAppRow, -1);
    // Before a group is selected, both editors and Up and Down are off. The group list, Add,
    // Delete Mode and Browse stay usable.
    EXPECT_EQ(Enabled(), "0000 000000 00");
    wxButton* browse = ButtonOn(dialog->notebook->GetPage(4), "Browse...");
    for (wxWindow* control :
         std::initializer_list<wxWindow*>{dialog->addModeButton, dialog->deleteModeButton, browse,
                                          dialog->externalModeList, dialog->appList}) {
        EXPECT_TRUE(control->IsEnabled());
    }
    // Every port row starts idle, with its port at NONE and the other boxes empty.
    EXPECT_EQ(ShownPorts(), std::vector<std::string>(5, "NONE||||"));
    EXPECT_EQ(dialog->extPortCombos[1][1]->GetCount(), 9u);
    EXPECT_EQ(dialog->extPortCombos[4][4]->GetCount(), 5u);
    EXPECT_EQ(dialog->appList->GetColumnCount(), 3);
    // Sixty wait items. The clamp test shows the top one is 59.
    EXPECT_EQ(dialog->appWaitCombo->GetCount(), 60u);
    EXPECT_EQ(dialog->appWaitCombo->GetValue(), "0");
    EXPECT_EQ(dialog->appMinimizedChoice->GetStringSelection(), "No");
    EXPECT_EQ(dialog->appPathText->GetFont(), dialog->font);

    // Nothing selected: Delete Mode does nothing; the Default group is refused.
    Click(dialog->deleteModeButton);
    // With no group selected, Delete Mode opens no box at all.
    EXPECT_TRUE(dialogs.shown.empty());
    user->SelectGroup("Default");
    // Selecting Default does set the group, to -1. It is the delete that refuses it.
    EXPECT_EQ(dialog->selectedGroup, -1);
    Click(dialog->deleteModeButton);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    ExpectBox(0, "External Apps", "The Default group cannot be deleted.",
              wxOK | wxICON_INFORMATION);
    // The refusal leaves the Default row in the database.
    EXPECT_EQ(Count("externals"), "1");
    EXPECT_EQ(dialog->selectedGroup, -1);
}

TEST_F(ExternalAppsPage, AddModeTakesTheTrimmedNameAndTheNextNumber) {
    Open();
    user->AddMode("   ");
    user->AddMode("Ignored", wxID_CANCEL);
    // A name that is blank after trimming, and a cancelled entry, both add nothing and raise no
    // box of their own. Only the two entry dialogs were shown.
    ASSERT_EQ(dialogs.shown.size(), 2u);  // the two entries, nothing else
    EXPECT_EQ(dialogs.shown[0].caption, "Add Mode");
    EXPECT_EQ(Count("externals"), "1");

    // Spaces and the tab around the name are trimmed before it is stored.
    user->AddMode("  RTTY \t");
    user->AddMode("Digital");
    EXPECT_EQ(ListRows(dialog->externalModeList),
              (std::vector<std::string>{"Default", "RTTY", "Digital"}));
    EXPECT_EQ(Rows("SELECT * FROM externals ORDER BY group_no", {"group_no", "group_name"}),
              (std::vector<std::string>{"-1|Default", "0|RTTY", "1|Digital"}));
    EXPECT_EQ(static_cast<int>(dialog->externalModeList->GetItemData(2)), 1);
    // Adding a group does not select it, so the editors stay idle.
    EXPECT_EQ(dialog->selectedGroup, -999);
    EXPECT_EQ(Enabled(), "0000 000000 00");
}

TEST_F(ExternalAppsPage, DeleteModeAsksAndTakesTheGroupWithAllItsRows) {
    StoreGroup(0, "RTTY");
    StoreGroup(1, "Digital");
    StoreApp(1, "fldigi", 0);
    // A radio menu row under ext_number 1 ties settings to the Digital group, so deleting the
    // group must remove it too.
    Sql("INSERT INTO ext_cmd_list (ext_number, number, radio_cmd) VALUES (1, 0, 'EX0301012')");
    Open();
    user->SelectGroup("Digital");
    // Saving the ports first gives group 1 five port rows for the delete to remove. The list of
    // shown boxes is then cleared, so the next box is index 0.
    dialogs.AnswerNext({wxID_YES});
    Click(dialog->savePortsButton);
    ASSERT_EQ(StoredPorts(1).size(), 5u);
    dialogs.shown.clear();

    dialogs.AnswerNext({wxID_NO});
    Click(dialog->deleteModeButton);
    ExpectBox(0, "External Apps", "Delete this External Mode and all its ports/apps?",
              wxYES_NO | wxICON_QUESTION);
    // Answering No changes nothing, and the group stays selected.
    EXPECT_EQ(Count("externals"), "3");
    EXPECT_EQ(dialog->selectedGroup, 1);

    dialogs.AnswerNext({wxID_YES});
    Click(dialog->deleteModeButton);
    EXPECT_EQ(ListRows(dialog->externalModeList), (std::vector<std::string>{"Default", "RTTY"}));
    // Yes removes the group's ports, apps and radio menu rows along with it. It also clears the
    // selection and the app list.
    EXPECT_EQ(StoredPorts(1).size(), 0u);
    EXPECT_EQ(Count("external_apps"), "0");
    EXPECT_EQ(Count("ext_cmd_list"), "0");
    EXPECT_EQ(dialog->selectedGroup, -999);
    EXPECT_EQ(dialog->appList->GetItemCount(), 0);
    EXPECT_EQ(Enabled(), "0000 000000 00");

    // Its number is free again, and the new group starts without radio menu settings.
    user->AddMode("PSK");
    // The new group gets number 1 again, and the test above it checks that no old ext_cmd_list row
    // survives under that number.
    EXPECT_EQ(Scalar("SELECT group_no FROM externals WHERE group_name = 'PSK'"), "1");
}

TEST_F(ExternalAppsPage, SelectingAGroupShowsItsPortsWithItemZeroForWhatNoItemHas) {
    StoreGroup(0, "RTTY");
    StoreGroup(2, "Digital");
    // Two stored rows: cat with a device and serial settings, and fsk. The fsk row's parity is in
    // lower case and matches no item, so its box shows item 0, the empty one. Its '1.5' stop bits
    // does match an item.
    Sql("INSERT INTO external_ports (group_no, config_no, port_type, port_name, baud_rate, parity, "
        "stop_bits, data_bits) VALUES (2, 1, 'cat', '/dev/ttyUSB77', 9600, 'Even', '2', 7), "
        "(2, 1, 'fsk', 'NONE', 45, 'none', '1.5', 5)");
    StoreApp(2, "fldigi", 0);
    Open();
    user->SelectGroup("Digital");
    EXPECT_EQ(dialog->selectedGroup, 2);
    // An unplugged device stays offered; a parity in another letter case is none of the items.
    EXPECT_EQ(ShownPorts(), (std::vector<std::string>{"/dev/ttyUSB77|9600|Even|2|7", "NONE||||",
                                                      "NONE||||", "NONE||||", "NONE|45||1.5|5"}));
    EXPECT_EQ(ListRows(dialog->appList), (std::vector<std::string>{"fldigi|0|No"}));
    // Selecting a group turns on the port editor and New App. The app editor waits for an app to
    // be selected.
    EXPECT_EQ(Enabled(), "1111 000000 00");

    // Another group: its own ports, an empty editor.
    dialog->appPathText->ChangeValue("left over");
    user->SelectGroup("RTTY");
    EXPECT_EQ(ShownPorts(), std::vector<std::string>(5, "NONE||||"));
    EXPECT_EQ(dialog->appList->GetItemCount(), 0);
    EXPECT_EQ(Path(), "");
    EXPECT_EQ(dialog->selectedAppRow, -1);
}

TEST_F(ExternalAppsPage, SavePortsAsksThenWritesFiveRowsAndReportsOnlyASave) {
    StoreGroup(0, "RTTY");
    Open();
    user->SelectGroup("RTTY");
    // Only the cat row's baud and the fsk row's parity are set. The other rows stay at NONE and
    // empty.
    dialog->extPortCombos[0][1]->SetStringSelection("9600");
    dialog->extPortCombos[4][2]->SetStringSelection("Mark");

    dialogs.AnswerNext({wxID_NO});
    Click(dialog->savePortsButton);
    ExpectBox(0, "External Apps", "Save port configuration for this External Mode?",
              wxYES_NO | wxICON_QUESTION);
    EXPECT_EQ(dialogs.shown.size(), 1u);
    // No shows just the question and writes no port row.
    EXPECT_TRUE(StoredPorts(0).empty());

    dialogs.AnswerNext({wxID_YES});
    Click(dialog->savePortsButton);
    // Box indexes count on from the earlier No question: 1 is the second question and 2 the
    // report.
    ASSERT_EQ(dialogs.shown.size(), 3u);
    ExpectBox(2, "External Apps", "Ports saved.", wxOK | wxICON_INFORMATION);
    // One row per grid row, in the fixed order cat, ptt, cw, winkey, fsk. Empty boxes are stored
    // as empty fields.
    EXPECT_EQ(StoredPorts(0),
              (std::vector<std::string>{"cat|NONE|9600|||", "ptt|NONE||||", "cw|NONE||||",
                                        "winkey|NONE||||", "fsk|NONE||Mark||"}));

    // The group went from the database behind the page: the save fails, and says so.
    Sql("DELETE FROM externals WHERE group_no = 0");
    dialogs.shown.clear();
    dialogs.AnswerNext({wxID_YES});
    Click(dialog->savePortsButton);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    // The error box follows the question, and no "Ports saved." box is shown.
    ExpectBox(1, "External Apps", "The ports could not be saved.", wxOK | wxICON_ERROR);
    EXPECT_EQ(Count("external_ports"), "0");
}

TEST_F(ExternalAppsPage, NewAppAddsAfterTheOthersAndRefusesAnEmptyName) {
    StoreGroup(0, "Digital");
    Open();
    // Without a selected group, New App opens nothing.
    Click(dialog->newAppButton);  // no group selected: nothing
    EXPECT_TRUE(dialogs.shown.empty());
    user->SelectGroup("Digital");

    user->NewApp(" \t", "/usr/bin/flrig");
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].caption, "New App");
    // A whitespace-only name is refused with a warning after the new-app dialog, and no row is
    // written.
    ExpectBox(1, "New App", "App name cannot be empty.", wxOK | wxICON_WARNING);
    EXPECT_EQ(Count("external_apps"), "0");

    // Both the name and the path are trimmed when the app is added. Wait 5 and minimized are
    // stored as 5 and 1, and the list shows them as 5 and Yes.
    user->NewApp("  flrig ", " /usr/bin/flrig ", 5, true);
    user->NewApp("fldigi", "");  // an empty path is taken
    EXPECT_EQ(ListRows(dialog->appList), (std::vector<std::string>{"flrig|5|Yes", "fldigi|0|No"}));
    // start_order 0 and then 1: each new app goes after the ones already in the group.
    EXPECT_EQ(Rows("SELECT * FROM external_apps ORDER BY start_order",
                   {"group_no", "app_name", "app_path", "wait_after_start", "start_order",
                    "start_minimized", "config_no"}),
              (std::vector<std::string>{"0|flrig|/usr/bin/flrig|5|0|1|1", "0|fldigi||0|1|0|1"}));
    // Adding an app leaves none selected.
    EXPECT_EQ(dialog->selectedAppRow, -1);
}

// Texts as the Windows program stores them, in its code page: the byte E4 is Windows-1252 for
// a umlaut, which UTF-8 writes C3 A4.
TEST_F(ExternalAppsPage, TextsInTheWindowsCodePageAreShownAndWrittenBackByteForByte) {
    const std::string path = "/home/op/Funkger\xE4te/fldigi";
    const std::string port = "/dev/ttyFunk\xE4";
    // Written by another program exactly as the bytes are given, so the page reads texts that are
    // not UTF-8.
    SqlFromAnotherProgram(
        "INSERT INTO externals (group_no, group_name, config_no) VALUES (0, ?, 1)",
        {"Funkger\xE4te"});
    SqlFromAnotherProgram(
        "INSERT INTO external_apps (group_no, app_name, app_path, wait_after_start, start_order, "
        "start_minimized, config_no) VALUES (0, ?, ?, 0, 0, 0, 1)",
        {"Z\xE4hler", path});
    SqlFromAnotherProgram(
        "INSERT INTO external_ports (group_no, config_no, port_type, port_name, baud_rate, parity, "
        "stop_bits, data_bits) VALUES (0, 1, 'cat', ?, 9600, 'None', '1', 8)",
        {port});
    Open();
    EXPECT_EQ(ListRows(dialog->externalModeList),
              (std::vector<std::string>{"Default", "Funkger\xC3\xA4te"}));
    // The radio menu page lists each group as its name with the number in brackets.
    EXPECT_EQ(dialog->menuGroupChoice->GetString(1).utf8_string(), "Funkger\xC3\xA4te (0)");
    user->SelectGroup("Funkger\xC3\xA4te");
    EXPECT_EQ(ShownPorts().front(), "/dev/ttyFunk\xC3\xA4|9600|None|1|8");
    EXPECT_EQ(ListRows(dialog->appList), (std::vector<std::string>{"Z\xC3\xA4hler|0|No"}));
    SelectRow(dialog->appList, 0);
    EXPECT_EQ(Name(), "Z\xC3\xA4hler");
    EXPECT_EQ(Path(), "/home/op/Funkger\xC3\xA4te/fldigi");

    // Saved as they were shown: the very bytes go back.
    dialog->appWaitCombo->SetSelection(5);
    Click(dialog->saveAppButton);
    dialogs.AnswerNext({wxID_YES});
    Click(dialog->savePortsButton);
    EXPECT_EQ(Rows("SELECT app_path, wait_after_start FROM external_apps",
                   {"app_path", "wait_after_start"}),
              (std::vector<std::string>{path + "|5"}));
    EXPECT_EQ(StoredPorts(0).front(), "cat|" + port + "|9600|None|1|8");

    // A changed path is written as it shows, in UTF-8.
    SelectRow(dialog->appList, 0);
    // Once the path is edited, the page stores the text as it shows, in UTF-8.
    dialog->appPathText->ChangeValue(wxString::FromUTF8("/home/op/Funkger\xC3\xA4te/fldigi2"));
    Click(dialog->saveAppButton);
    EXPECT_EQ(Scalar("SELECT app_path FROM external_apps"), "/home/op/Funkger\xC3\xA4te/fldigi2");
}

TEST_F(ExternalAppsPage, TheRadioMenuGroupsFollowTheGroupsAddedAndDeletedHere) {
    Open();
    wxChoice* groups = dialog->menuGroupChoice;
    // Reads every item of the choice, in order, as UTF-8.
    const auto labels = [groups] {
        std::vector<std::string> shown;
        for (unsigned int item = 0; item < groups->GetCount(); ++item) {
            shown.push_back(groups->GetString(item).utf8_string());
        }
        return shown;
    };
    user->AddMode("Contest");
    EXPECT_EQ(labels(), (std::vector<std::string>{"Default", "Contest (0)"}));
    groups->SetSelection(1);
    user->AddMode("Digital");
    EXPECT_EQ(labels(), (std::vector<std::string>{"Default", "Contest (0)", "Digital (1)"}));
    // After the list is rebuilt for a new group, the choice keeps the item that was selected.
    EXPECT_EQ(groups->GetStringSelection(), "Contest (0)");

    user->SelectGroup("Contest");
    dialogs.AnswerNext({wxID_YES});
    Click(dialog->deleteModeButton);
    EXPECT_EQ(labels(), (std::vector<std::string>{"Default", "Digital (1)"}));
    // Deleting the group that was selected in the choice moves the selection back to item 0,
    // Default.
    EXPECT_EQ(groups->GetSelection(), 0);

    // Save to Group has only the groups there are: no rows wait under the deleted number.
    dialog->notebook->SetSelection(5);
    Click(dialog->saveGroupButton);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ext_cmd_list WHERE ext_number = 0"), "0");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ext_cmd_list WHERE ext_number = -1"), "20");
}

TEST_F(ExternalAppsPage, SelectingAnAppFillsTheEditorWithItsWaitClamped) {
    StoreGroup(0, "Digital");
    // Waits of 75 and -3 lie outside the combo's 0 to 59 range.
    StoreApp(0, "flrig", 0, "75", "1");
    StoreApp(0, "fldigi", 1, "-3", "0");
    Open();
    user->SelectGroup("Digital");
    EXPECT_EQ(ListRows(dialog->appList),
              (std::vector<std::string>{"flrig|75|Yes", "fldigi|-3|No"}));  // as stored

    SelectRow(dialog->appList, 0);
    // selectedAppRow holds the row's item data, not its index in the list.
    EXPECT_EQ(dialog->selectedAppRow, static_cast<int>(dialog->appList->GetItemData(0)));
    EXPECT_EQ(Name(), "flrig");
    EXPECT_EQ(Path(), "/usr/bin/flrig");
    // The editor clamps the wait into range: 75 becomes 59 here, and -3 becomes 0 below.
    EXPECT_EQ(dialog->appWaitCombo->GetValue(), "59");
    EXPECT_EQ(dialog->appMinimizedChoice->GetStringSelection(), "Yes");
    // On the first app, Up is off and Down is on. On the last app, below, it is the other way
    // round.
    EXPECT_EQ(Enabled(), "1111 111111 01");

    SelectRow(dialog->appList, 1);
    EXPECT_EQ(dialog->appWaitCombo->GetValue(), "0");
    EXPECT_EQ(dialog->appMinimizedChoice->GetStringSelection(), "No");
    EXPECT_EQ(Enabled(), "1111 111111 10");

    // An app that went from the database behind the page shows nothing new.
    Sql("DELETE FROM external_apps WHERE app_name = 'flrig'");
    // Selecting a row whose app is gone leaves the editor as it was, still showing the app
    // selected before.
    SelectRow(dialog->appList, 0);
    EXPECT_EQ(Name(), "fldigi");
}

TEST_F(ExternalAppsPage, UpAndDownMoveTheAppAndStoreTheListOrder) {
    StoreGroup(0, "Digital");
    // Stored start orders 4, 7 and 9 have gaps. Any move rewrites them as 0, 1 and 2.
    StoreApp(0, "flrig", 4);
    StoreApp(0, "fldigi", 7);
    StoreApp(0, "wsjtx", 9);
    Open();
    user->SelectGroup("Digital");
    SelectRow(dialog->appList, 0);
    // Up on the first row writes nothing, so the stored orders keep their gaps.
    Click(dialog->appUpButton);  // already first: nothing
    EXPECT_EQ(StoredOrder(0), (std::vector<std::string>{"flrig|4", "fldigi|7", "wsjtx|9"}));

    Click(dialog->appDownButton);
    // The list is reloaded after the move, so its wait column shows the stored 0 for every app.
    EXPECT_EQ(ListRows(dialog->appList),
              (std::vector<std::string>{"fldigi|0|No", "flrig|0|No", "wsjtx|0|No"}));
    // The selection follows the moved app to row 1, and the editor shows it.
    EXPECT_EQ(SelectedRow(dialog->appList), 1);
    EXPECT_EQ(Name(), "flrig");
    // Every app's start_order is rewritten to its position in the list.
    EXPECT_EQ(StoredOrder(0), (std::vector<std::string>{"fldigi|0", "flrig|1", "wsjtx|2"}));
    EXPECT_EQ(Enabled(), "1111 111111 11");

    Click(dialog->appDownButton);
    EXPECT_EQ(SelectedRow(dialog->appList), 2);
    EXPECT_EQ(Enabled(), "1111 111111 10");
    // Down on the last row writes nothing.
    Click(dialog->appDownButton);  // already last: nothing
    EXPECT_EQ(StoredOrder(0), (std::vector<std::string>{"fldigi|0", "wsjtx|1", "flrig|2"}));

    Click(dialog->appUpButton);
    Click(dialog->appUpButton);
    EXPECT_EQ(SelectedRow(dialog->appList), 0);
    EXPECT_EQ(StoredOrder(0), (std::vector<std::string>{"flrig|0", "fldigi|1", "wsjtx|2"}));
    EXPECT_EQ(Enabled(), "1111 111111 01");
}

TEST_F(ExternalAppsPage, SaveAppStoresThePathAsTypedAndReportsOnlyASave) {
    StoreGroup(0, "Digital");
    StoreApp(0, "flrig", 0);
    Open();
    user->SelectGroup("Digital");
    SelectRow(dialog->appList, 0);
    // Saving keeps the path exactly as typed, surrounding spaces included, unlike New App, which
    // trims it.
    dialog->appPathText->ChangeValue(" /opt/flrig/flrig ");
    dialog->appWaitCombo->SetSelection(12);
    dialog->appMinimizedChoice->SetSelection(1);
    Click(dialog->saveAppButton);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    ExpectBox(0, "External Apps", "App entry saved.", wxOK | wxICON_INFORMATION);
    EXPECT_EQ(Rows("SELECT * FROM external_apps",
                   {"app_name", "app_path", "wait_after_start", "start_minimized"}),
              (std::vector<std::string>{"flrig| /opt/flrig/flrig |12|1"}));
    // Reloaded: nothing selected, the editor as it was, and a second save does nothing.
    EXPECT_EQ(ListRows(dialog->appList), (std::vector<std::string>{"flrig|12|Yes"}));
    // After the save the list is reloaded with nothing selected. The editor keeps its texts and
    // Save App stays enabled.
    EXPECT_EQ(SelectedRow(dialog->appList), -1);
    EXPECT_EQ(Path(), " /opt/flrig/flrig ");
    EXPECT_TRUE(dialog->saveAppButton->IsEnabled());
    Click(dialog->saveAppButton);
    // The second click shows no box, so with no row selected nothing is saved.
    EXPECT_EQ(dialogs.shown.size(), 1u);

    // A database that refuses the change: said so, nothing reported saved.
    Sql("CREATE TRIGGER refuse BEFORE UPDATE ON external_apps BEGIN SELECT RAISE(ABORT, "
        "'read-only'); END");
    SelectRow(dialog->appList, 0);
    dialog->appPathText->ChangeValue("/opt/other");
    Click(dialog->saveAppButton);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    ExpectBox(1, "External Apps", "The app entry could not be saved.", wxOK | wxICON_ERROR);
    // The error box is the only report, and the stored path is still the one saved before.
    EXPECT_EQ(Scalar("SELECT app_path FROM external_apps"), " /opt/flrig/flrig ");
}

TEST_F(ExternalAppsPage, DeleteAppAsksAndClearAppOnlyEmptiesTheEditor) {
    StoreGroup(0, "Digital");
    StoreApp(0, "flrig", 0);
    StoreApp(0, "fldigi", 1);
    Open();
    user->SelectGroup("Digital");
    // With no app selected, Delete App opens nothing.
    Click(dialog->deleteAppButton);  // no app selected: nothing
    EXPECT_TRUE(dialogs.shown.empty());

    SelectRow(dialog->appList, 1);
    Click(dialog->clearAppButton);
    // Clear App drops the list selection and selectedAppRow as well as the editor's texts, and
    // turns the app editor off.
    EXPECT_EQ(SelectedRow(dialog->appList), -1);
    EXPECT_EQ(dialog->selectedAppRow, -1);
    EXPECT_EQ(Name(), "");
    EXPECT_EQ(Path(), "");
    EXPECT_EQ(Enabled(), "1111 000000 00");
    // Clearing touches no row.
    EXPECT_EQ(Count("external_apps"), "2");

    SelectRow(dialog->appList, 1);
    dialogs.AnswerNext({wxID_NO});
    Click(dialog->deleteAppButton);
    ExpectBox(0, "External Apps", "Delete this application entry?", wxYES_NO | wxICON_QUESTION);
    EXPECT_EQ(Count("external_apps"), "2");
    dialogs.AnswerNext({wxID_YES});
    Click(dialog->deleteAppButton);
    EXPECT_EQ(ListRows(dialog->appList), (std::vector<std::string>{"flrig|0|No"}));
    EXPECT_EQ(Scalar("SELECT app_name FROM external_apps"), "flrig");
    // After a delete the editor is emptied, and the app list is reloaded without the row.
    EXPECT_EQ(Name(), "");
    EXPECT_EQ(Enabled(), "1111 000000 00");
}

// Every change of the page that the database refuses says so, and the page goes on showing what
// is stored, the editor what the operator had in it.
TEST_F(ExternalAppsPage, ChangesTheDatabaseRefusesSaySoAndChangeNothing) {
    StoreGroup(0, "Digital");
    StoreApp(0, "flrig", 0);
    StoreApp(0, "fldigi", 1);
    Open();
    user->SelectGroup("Digital");
    const std::string externals = Count("externals");
    // From here on every write is refused. Each refused action must end with an error box and
    // leave the list and the stored rows as they were.
    MakeStoreReadOnly();
    const auto expectRefused = [&](const char* caption, const char* message) {
        ASSERT_FALSE(dialogs.shown.empty());
        EXPECT_TRUE(IsBox(dialogs.shown.back(), caption, message, BoxStyle::Error));
        EXPECT_EQ(ListRows(dialog->externalModeList),
                  (std::vector<std::string>{"Default", "Digital"}));
        EXPECT_EQ(Count("externals"), externals);
        EXPECT_EQ(StoredOrder(0), (std::vector<std::string>{"flrig|0", "fldigi|1"}));
    };

    user->AddMode("PSK");
    expectRefused("External Apps", "The External Mode could not be added.");

    SelectRow(dialog->appList, 0);
    Click(dialog->appDownButton);
    expectRefused("External Apps", "The app order could not be saved.");
    // The list is reloaded from what is stored, so the refused move shows the old order with row 0
    // still selected.
    EXPECT_EQ(ListRows(dialog->appList), (std::vector<std::string>{"flrig|0|No", "fldigi|0|No"}));
    EXPECT_EQ(SelectedRow(dialog->appList), 0);

    user->NewApp("wsjtx", "/usr/bin/wsjtx");
    expectRefused("New App", "The app could not be added.");
    EXPECT_EQ(dialog->appList->GetItemCount(), 2);

    SelectRow(dialog->appList, 1);
    dialogs.AnswerNext({wxID_YES});
    Click(dialog->deleteAppButton);
    expectRefused("External Apps", "The app entry could not be deleted.");
    EXPECT_EQ(dialog->appList->GetItemCount(), 2);
    // A refused delete leaves the editor holding the app it tried to delete.
    EXPECT_EQ(Name(), "fldigi");
    EXPECT_EQ(Path(), "/usr/bin/fldigi");

    dialogs.AnswerNext({wxID_YES});
    Click(dialog->deleteModeButton);
    expectRefused("External Apps", "The External Mode could not be deleted.");
    // A refused Delete Mode keeps the group selected.
    EXPECT_EQ(dialog->selectedGroup, 0);
    EXPECT_EQ(Count("external_apps"), "2");
}

// A change the database refuses at its second row keeps nothing of it: the error box is true,
// and the page shows what is stored (the apps in their old order, the group still there), the
// port grid the edit.
TEST_F(ExternalAppsPage, ChangesRefusedPartWayKeepNothing) {
    StoreGroup(0, "Digital");
    StoreApp(0, "flrig", 0);
    StoreApp(0, "fldigi", 1);
    StoreApp(0, "wsjtx", 2);
    // A radio menu row for group 0 gives the group delete a row there to be refused on.
    Sql("INSERT INTO ext_cmd_list (ext_number, number, radio_cmd) VALUES (0, 0, 'EX0104151')");
    Open();
    user->SelectGroup("Digital");
    dialogs.AnswerNext({wxID_YES});
    Click(dialog->savePortsButton);
    ExpectBox(1, "External Apps", "Ports saved.", wxOK | wxICON_INFORMATION);
    const std::vector<std::string> apps{"flrig|0|No", "fldigi|0|No", "wsjtx|0|No"};
    const std::vector<std::string> order{"flrig|0", "fldigi|1", "wsjtx|2"};

    // The database takes one update and refuses the next, so the move fails part way through its
    // rows.
    RefuseRowsAfter("external_apps", "UPDATE", 1);
    Content stored = DatabaseContent();
    SelectRow(dialog->appList, 0);
    Click(dialog->appDownButton);
    ExpectBox(2, "External Apps", "The app order could not be saved.", wxOK | wxICON_ERROR);
    EXPECT_EQ(StoredOrder(0), order);
    EXPECT_EQ(ListRows(dialog->appList), apps);
    EXPECT_EQ(SelectedRow(dialog->appList), 0);
    // Compared with the snapshot, nothing changed, so the first row's update was undone as well.
    EXPECT_EQ(ChangesSince(stored), std::vector<std::string>{});
    StopRefusing();

    RefuseRowsAfter("external_ports", "INSERT", 1);
    stored = DatabaseContent();
    // Item 5 of the cat row's baud box is 9600. The grid must keep this edit after the failed
    // save.
    dialog->extPortCombos[1][1]->SetSelection(5);  // 9600
    const std::vector<std::string> edited = ShownPorts();
    dialogs.AnswerNext({wxID_YES});
    Click(dialog->savePortsButton);
    // Index 3 is this save's question and 4 its error box.
    ExpectBox(4, "External Apps", "The ports could not be saved.", wxOK | wxICON_ERROR);
    EXPECT_EQ(ChangesSince(stored), std::vector<std::string>{});
    EXPECT_EQ(ShownPorts(), edited);
    StopRefusing();

    // The group, its ports and apps go first, its radio menu settings after them.
    RefuseRowsAfter("ext_cmd_list", "DELETE", 0);
    stored = DatabaseContent();
    dialogs.AnswerNext({wxID_YES});
    Click(dialog->deleteModeButton);
    ExpectBox(6, "External Apps", "The External Mode could not be deleted.", wxOK | wxICON_ERROR);
    EXPECT_EQ(ChangesSince(stored), std::vector<std::string>{});
    EXPECT_EQ(ListRows(dialog->externalModeList), (std::vector<std::string>{"Default", "Digital"}));
    EXPECT_EQ(ListRows(dialog->appList), apps);
    StopRefusing();

    // Taken whole once the database takes it.
    SelectRow(dialog->appList, 0);
    Click(dialog->appDownButton);
    EXPECT_EQ(StoredOrder(0), (std::vector<std::string>{"fldigi|0", "flrig|1", "wsjtx|2"}));
    // Seven boxes in all: three questions, one "Ports saved." and three errors. The move that
    // succeeds shows no box.
    EXPECT_EQ(dialogs.shown.size(), 7u);
}

TEST_F(ExternalAppsPage, ClearPortsIdlesThePortEditorAndLeavesTheApps) {
    StoreGroup(0, "Digital");
    StoreApp(0, "flrig", 0);
    StoreApp(0, "fldigi", 1);
    // Only the port and the baud are stored. The other columns take their defaults, which show as
    // None, 1 and 8.
    Sql("INSERT INTO external_ports (group_no, config_no, port_type, port_name, baud_rate) "
        "VALUES (0, 1, 'cat', 'NONE', 9600)");
    Open();
    user->SelectGroup("Digital");
    SelectRow(dialog->appList, 0);
    ASSERT_EQ(ShownPorts()[0], "NONE|9600|None|1|8");  // the column defaults

    Click(dialog->clearPortsButton);
    EXPECT_EQ(ShownPorts(), std::vector<std::string>(5, "NONE||||"));
    EXPECT_EQ(SelectedRow(dialog->externalModeList), -1);
    EXPECT_EQ(dialog->selectedGroup, -999);
    // Clear Ports deselects the group and turns off the port editor and New App. The app editor
    // and Down stay on because the app is still selected.
    EXPECT_EQ(Enabled(), "0000 111111 01");
    EXPECT_EQ(Scalar("SELECT baud_rate FROM external_ports"), "9600");
    // The stored port row and the app list are left alone.
    EXPECT_EQ(dialog->appList->GetItemCount(), 2);

    // The app still selected can be deleted; the list, not reloaded, loses it all the same.
    dialogs.AnswerNext({wxID_YES});
    // The app can still be deleted without a group selected, and the list drops it without a
    // reload.
    Click(dialog->deleteAppButton);
    EXPECT_EQ(Scalar("SELECT app_name FROM external_apps"), "fldigi");
    EXPECT_EQ(ListRows(dialog->appList), (std::vector<std::string>{"fldigi|0|No"}));
    EXPECT_EQ(dialog->selectedAppRow, -1);
}

TEST_F(ExternalAppsPage, DropOntoThePathFieldChangesThePathOnly) {
    StoreGroup(0, "Digital");
    StoreApp(0, "flrig", 0);
    testsupport::ScratchFolder files{"halyard-drop-"};
    const std::string entry = files.File("FLDIGI.DESKTOP");
    // The extension is upper case. The path taken from the entry is the first word of its Exec
    // line, without the arguments or %f.
    testsupport::WriteBytes(entry, "[Desktop Entry]\nExec=/usr/bin/fldigi --wfall-only %f\n");
    Open();
    user->SelectGroup("Digital");
    SelectRow(dialog->appList, 0);

    auto* target = dynamic_cast<wxFileDropTarget*>(dialog->appPathText->GetDropTarget());
    ASSERT_NE(target, nullptr);
    wxArrayString dropped;
    // An empty drop is refused and changes nothing.
    EXPECT_FALSE(target->OnDropFiles(5, 5, dropped));
    EXPECT_EQ(Path(), "/usr/bin/flrig");
    dropped.Add(wxString::FromUTF8(entry));
    dropped.Add("/usr/bin/other");
    // Only the first dropped file is used. The second is ignored.
    EXPECT_TRUE(target->OnDropFiles(5, 5, dropped));
    EXPECT_EQ(Path(), "/usr/bin/fldigi");
    EXPECT_EQ(Name(), "flrig");
    // A drop fills the editor only. The database changes on Save App.
    EXPECT_EQ(Scalar("SELECT app_path FROM external_apps"), "/usr/bin/flrig");  // until saved
}

TEST_F(ExternalAppsPage, DesktopEntryOfAProgramOnPathGivesItsFullPathWhichStarts) {
    // The usual desktop entry names its program without a folder, for the launcher to find on
    // PATH; the program here notes that it ran.
    testsupport::ScratchFolder files{"halyard-entry-"};
    std::filesystem::create_directory(files.Path() / "bin");
    const std::string program = files.File("bin/rig-control");
    const std::string marker = files.File("ran");
    // The script writes the marker file when run, and owner_all makes it executable.
    testsupport::WriteBytes(program, "#!/bin/sh\necho ran > '" + marker + "'\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    const std::string entry = files.File("rig-control.desktop");
    testsupport::WriteBytes(entry,
                            "[Desktop Entry]\nType=Application\nExec=rig-control --debug %f\n");
    StoreGroup(0, "Digital");
    StoreApp(0, "flrig", 0);
    Open();
    user->SelectGroup("Digital");
    SelectRow(dialog->appList, 0);
    {
        const char* path = std::getenv("PATH");
        // Within this block the scratch bin folder is first on PATH. If PATH is unset,
        // /usr/bin:/bin follows it.
        const testsupport::ScopedVariable onPath(
            "PATH", files.File("bin") + ":" + (path != nullptr ? path : "/usr/bin:/bin"));
        auto* target = dynamic_cast<wxFileDropTarget*>(dialog->appPathText->GetDropTarget());
        ASSERT_NE(target, nullptr);
        wxArrayString dropped;
        dropped.Add(wxString::FromUTF8(entry));
        EXPECT_TRUE(target->OnDropFiles(5, 5, dropped));
        // The bare program name from Exec is looked up on PATH and stored as a full path.
        EXPECT_EQ(Path(), program);

        dialog->appPathText->ChangeValue("typed");
        // Browse with the same desktop entry gives the same full path, replacing the typed text.
        ChooseFileNext(dialogs, entry);
        Click(ButtonOn(dialog->notebook->GetPage(4), "Browse..."));
        EXPECT_EQ(Path(), program);
    }
    dialogs.shown.clear();
    Click(dialog->saveAppButton);
    ExpectBox(0, "External Apps", "App entry saved.", wxOK | wxICON_INFORMATION);
    EXPECT_EQ(Scalar("SELECT app_path FROM external_apps"), program);

    // The stored path is whole: the activation needs PATH no more.
    mainwindow::RunAppGroup(0);
    EXPECT_TRUE(testsupport::WaitUntil([&] { return std::filesystem::exists(marker); }));
}

TEST_F(ExternalAppsPage, BrowseReplacesThePathWhateverIsSelected) {
    testsupport::ScratchFolder files{"halyard-browse-"};
    const std::string program = files.File("js8call");
    testsupport::WriteBytes(program, "#!/bin/sh\n");
    Open();
    wxButton* browse = ButtonOn(dialog->notebook->GetPage(4), "Browse...");
    // The name label is set directly, to show that Browse leaves it alone.
    dialog->appNameLabel->SetLabelText("kept");
    ChooseFileNext(dialogs, program);
    Click(browse);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Select Application");
    // The same chooser as the new-app dialog's.
    EXPECT_EQ(dialogs.shown[0].message, "All files (*)|*|Desktop entries (*.desktop)|*.desktop");
    EXPECT_EQ(Path(), program);
    EXPECT_EQ(Name(), "kept");

    dialogs.AnswerNext({wxID_CANCEL});
    dialog->appPathText->ChangeValue("typed");
    Click(browse);
    // Cancelling the chooser keeps the text that was typed.
    EXPECT_EQ(Path(), "typed");
}

// A group made on the page, its CAT port on a pseudo-terminal, reaches the real Capstan at the
// bar's next connection, and the group's program gets answers from the radio through it.
using ConnectedExternalAppsPage = ConnectedWindowTest;

TEST_F(ConnectedExternalAppsPage, NewGroupBecomesARelayAtTheNextConnection) {
    // The end of a pseudo-terminal where the group's program would sit.
    testsupport::PtyEnd program;
    // Opened straight from the dialog class with an empty callback, not through the bar's menu.
    ConfigDialog::Open(window, [] {});
    ConfigDialog* dialog = ConfigDialog::Current();
    ASSERT_NE(dialog, nullptr);
    PageUser user{dialog, dialogs};
    user.AddMode("Digital");
    user.SelectGroup("Digital");
    // As if this machine listed the program's port among its serial devices.
    wxComboBox* cat = dialog->extPortCombos[0][0];
    // The box lists only the serial devices found, so the terminal is added before it is selected.
    cat->Append(wxString::FromUTF8(program.Path()));
    cat->SetStringSelection(wxString::FromUTF8(program.Path()));
    dialog->extPortCombos[0][1]->SetStringSelection("38400");
    dialogs.AnswerNext({wxID_YES});
    Click(dialog->savePortsButton);
    ASSERT_EQ(dialogs.shown.back().message, "Ports saved.");

    // The link goes down, as after Change Radio Server; the bar connects again on its own.
    core::RadioLink::Instance().StopPolling();
    const std::string started = "[relay] CAT relay started for group 0 on " + program.Path();
    // Waits up to 30 seconds for the server to log the relay start on this port.
    EXPECT_TRUE(PumpUntil([&] { return server->Stdout().find(started) != std::string::npos; },
                          std::chrono::seconds(30)))
        << server->Stdout();
    program.Send("FA;");
    // The query sent on the program's side comes back as the radio's reply, passed through the
    // relay.
    EXPECT_EQ(program.ReadFrame(), "FA014074000;");
}

}  // namespace
}  // namespace gui_test
