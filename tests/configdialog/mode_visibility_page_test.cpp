// The Mode Visibility page in a real dialog on a real database file: the list and its
// controls, every change stored at once, and the bar's mode buttons following.
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "dialog_fixture.h"

namespace gui_test {
namespace {

// Notebook index of the Mode Visibility page.
constexpr std::size_t kModeVisibilityPage = 3;

class ModeVisibilityPage : public DialogTest {
protected:
    // From the bar's menu: every save rebuilds the bar's mode buttons.
    void Open() {
        dialog = OpenDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->notebook->SetSelection(kModeVisibilityPage);
    }

    // With a callback that counts the saves instead.
    void OpenCounting() {
        // saves counts the callback's calls. The tests below show it rises only when a change is
        // actually stored: a shift at either end or a failed save leaves it alone.
        ConfigDialog::Open(window, [this] { ++saves; });
        dialog = ConfigDialog::Current();
        ASSERT_NE(dialog, nullptr);
        dialog->notebook->SetSelection(kModeVisibilityPage);
    }

    // Enabled controls: Show, Hide, Shift Up, Shift Down, Add, Delete, Accept, Discard, the
    // name field and the visibility choice, as "1" and "0".
    std::string Enabled() {
        // One character per control in the order listed, so "0000100000" means only Add is
        // enabled.
        std::string enabled;
        for (wxWindow* control : std::initializer_list<wxWindow*>{
                 dialog->modeShowButton, dialog->modeHideButton, dialog->modeShiftUpButton,
                 dialog->modeShiftDownButton, dialog->modeAddButton, dialog->modeDeleteButton,
                 dialog->modeAcceptButton, dialog->modeDiscardButton, dialog->modeNameText,
                 dialog->modeVisibilityChoice}) {
            enabled += control->IsEnabled() ? "1" : "0";
        }
        return enabled;
    }

    long RowOf(const std::string& name) {
        // Searches from the first row for an item with exactly this label and gives -1 when there
        // is none.
        return dialog->modeList->FindItem(-1, wxString::FromUTF8(name));
    }

    void Select(const std::string& name) {
        const long row = RowOf(name);
        // In a void helper ASSERT returns only from the helper, so the test continues without a
        // selection.
        ASSERT_GE(row, 0) << name;
        SelectRow(dialog->modeList, row);
    }

    std::vector<std::string> StoredModes() {
        return Rows("SELECT number, mode_name, show FROM mode ORDER BY number",
                    {"number", "mode_name", "show"});
    }

    std::vector<std::string> BarModes() {
        std::vector<std::string> labels;
        // These are the bar's mode buttons, which show only the modes stored as shown, in table
        // order.
        for (wxButton* button : window->modeButtons) {
            labels.push_back(button->GetLabel().utf8_string());
        }
        return labels;
    }

    ConfigDialog* dialog = nullptr;
    int saves = 0;
};

// The 15 permanent rows (0 to 14) are shaded and the three added rows are not. With nothing
// selected only Add is enabled and the editor is empty with Show chosen.
TEST_F(ModeVisibilityPage, ListsTheTableWithThePermanentRowsShaded) {
    Open();
    const std::vector<std::string> rows = ListRows(dialog->modeList);
    ASSERT_EQ(rows.size(), 18u);
    EXPECT_EQ(rows.front(), "LSB|Hide");
    EXPECT_EQ(rows[14], "DATA-FM-N|Hide");
    EXPECT_EQ((std::vector<std::string>(rows.begin() + 15, rows.end())),
              (std::vector<std::string>{"SSB|Show", "CW|Show", "FT8|Show"}));
    const wxColour shade(250, 235, 215);
    EXPECT_EQ(dialog->modeList->GetItemBackgroundColour(0), shade);
    EXPECT_EQ(dialog->modeList->GetItemBackgroundColour(14), shade);
    EXPECT_NE(dialog->modeList->GetItemBackgroundColour(15), shade);
    EXPECT_EQ(Enabled(), "0000100000");
    EXPECT_EQ(dialog->modeNameText->GetValue(), "");
    EXPECT_EQ(dialog->modeVisibilityChoice->GetStringSelection(), "Show");
    EXPECT_EQ(BarModes(), (std::vector<std::string>{"SSB", "CW", "FT8"}));
}

// Any selected row enables Show, Hide and both shifts, but only a non-permanent row enables
// Delete. The editor stays disabled while it shows the selected row's name and visibility.
// Clearing the selection empties it again.
TEST_F(ModeVisibilityPage, TheSelectionDrivesTheButtonsAndShowsTheRowDisabled) {
    Open();
    Select("LSB");
    EXPECT_EQ(Enabled(), "1111000000");  // a fundamental mode cannot be deleted
    EXPECT_EQ(dialog->modeNameText->GetValue(), "LSB");
    EXPECT_EQ(dialog->modeVisibilityChoice->GetStringSelection(), "Hide");
    Select("FT8");
    EXPECT_EQ(Enabled(), "1111010000");
    EXPECT_EQ(dialog->modeNameText->GetValue(), "FT8");
    EXPECT_EQ(dialog->modeVisibilityChoice->GetStringSelection(), "Show");
    dialog->modeList->SetItemState(RowOf("FT8"), 0, wxLIST_STATE_SELECTED);
    EXPECT_EQ(Enabled(), "0000100000");
    EXPECT_EQ(dialog->modeNameText->GetValue(), "");
}

// Each change rewrites the whole table, numbering on from the highest number: the default 1 to 18
// become 19 to 36, then 37 to 54. The changed row stays selected.
TEST_F(ModeVisibilityPage, ShowAndHideStoreAtOnceAndTheBarFollows) {
    Open();
    Select("FT8");
    Click(dialog->modeHideButton);
    EXPECT_EQ(ListRows(dialog->modeList).back(), "FT8|Hide");
    EXPECT_EQ(SelectedRow(dialog->modeList), 17);
    std::vector<std::string> stored = StoredModes();
    ASSERT_EQ(stored.size(), 18u);
    EXPECT_EQ(stored.front(), "19|LSB|0");
    EXPECT_EQ(stored.back(), "36|FT8|0");
    EXPECT_EQ(BarModes(), (std::vector<std::string>{"SSB", "CW"}));

    Click(dialog->modeShowButton);
    stored = StoredModes();
    EXPECT_EQ(stored.front(), "37|LSB|0");
    EXPECT_EQ(stored.back(), "54|FT8|1");
    EXPECT_EQ(BarModes(), (std::vector<std::string>{"SSB", "CW", "FT8"}));
    EXPECT_TRUE(dialogs.shown.empty());
}

// The pointer is aimed 20 px into row 0 at half its height, and the test waits until it gets there
// before double-clicking. The toggled LSB then appears first on the bar because it is first in the
// table.
TEST_F(ModeVisibilityPage, DoubleClickingARowTogglesIt) {
    Open();
    wxListCtrl* list = dialog->modeList;
    wxRect rect;
    ASSERT_TRUE(list->GetItemRect(0, rect));
    const wxPoint target = list->ClientToScreen(rect.GetPosition() + wxPoint(20, rect.height / 2));
    wxUIActionSimulator mouse;
    mouse.MouseMove(target);
    ASSERT_TRUE(PumpUntil([&] { return wxGetMousePosition() == target; }));
    mouse.MouseDblClick();
    ASSERT_TRUE(PumpUntil([&] { return ListRows(list).front() == "LSB|Show"; }))
        << ListRows(list).front();
    EXPECT_EQ(StoredModes().front(), "19|LSB|1");
    EXPECT_EQ(BarModes(), (std::vector<std::string>{"LSB", "SSB", "CW", "FT8"}));
}

// Shifting the first row up or the last row down stores nothing. A real shift swaps the two rows,
// rewrites the table from 19 and moves the selection and the shade with the row.
TEST_F(ModeVisibilityPage, ShiftMovesTheRowAndKeepsItSelectedAtItsNewPlace) {
    OpenCounting();
    Select("LSB");
    Click(dialog->modeShiftUpButton);  // already first
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(StoredModes().front(), "1|LSB|0");

    Click(dialog->modeShiftDownButton);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(ListRows(dialog->modeList)[0], "USB|Hide");
    EXPECT_EQ(ListRows(dialog->modeList)[1], "LSB|Hide");
    EXPECT_EQ(SelectedRow(dialog->modeList), 1);
    EXPECT_EQ(Enabled(), "1111000000");
    EXPECT_EQ(StoredModes()[0], "19|USB|0");
    EXPECT_EQ(StoredModes()[1], "20|LSB|0");
    // The shade moves with its row.
    EXPECT_EQ(dialog->modeList->GetItemBackgroundColour(1), wxColour(250, 235, 215));

    Select("FT8");
    Click(dialog->modeShiftDownButton);  // already last
    EXPECT_EQ(saves, 1);
    Click(dialog->modeShiftUpButton);
    EXPECT_EQ(ListRows(dialog->modeList)[16], "FT8|Show");
    EXPECT_EQ(SelectedRow(dialog->modeList), 16);
    EXPECT_EQ(saves, 2);
}

// Add clears the selection, enables only Accept, Discard and the editor, and puts the focus in the
// name field. The name is trimmed, and choice index 1 is Hide. The row gets number 37, the last of
// the rewrite 19 to 37, with an empty y_mode and 0 for show, mode_code and perm.
TEST_F(ModeVisibilityPage, AddAppendsAModeWithoutAModeCode) {
    Open();
    Select("CW");
    Click(dialog->modeAddButton);
    EXPECT_TRUE(dialog->addingMode);
    EXPECT_EQ(SelectedRow(dialog->modeList), -1);
    EXPECT_EQ(Enabled(), "0000001111");
    EXPECT_TRUE(PumpUntil([&] { return dialog->modeNameText->HasFocus(); }));
    dialog->modeNameText->SetValue("  FT4 ");
    dialog->modeVisibilityChoice->SetSelection(1);
    Click(dialog->modeAcceptButton);
    EXPECT_FALSE(dialog->addingMode);
    EXPECT_EQ(ListRows(dialog->modeList).back(), "FT4|Hide");
    EXPECT_EQ(Rows("SELECT * FROM mode WHERE mode_name = 'FT4'",
                   {"number", "y_mode", "show", "mode_code", "perm"}),
              (std::vector<std::string>{"37||0|0|0"}));
    EXPECT_EQ(Enabled(), "0000100000");
    EXPECT_EQ(BarModes(), (std::vector<std::string>{"SSB", "CW", "FT8"}));

    // A new mode is shown by default, so JS8 joins the bar at the end.
    Click(dialog->modeAddButton);
    dialog->modeNameText->SetValue("JS8");
    Click(dialog->modeAcceptButton);
    EXPECT_EQ(BarModes(), (std::vector<std::string>{"SSB", "CW", "FT8", "JS8"}));
    EXPECT_TRUE(dialogs.shown.empty());
}

// A name that is blank after trimming, or one already in the table, is refused. The editor stays
// in adding mode and nothing is stored.
TEST_F(ModeVisibilityPage, AcceptRefusesABlankOrTakenNameAndKeepsTheEditor) {
    OpenCounting();
    Click(dialog->modeAddButton);
    const struct {
        const char* name;
        const char* refusal;
    } cases[] = {{"   ", "Mode name cannot be empty."},
                 {"FT8", "A mode named FT8 already exists."}};
    for (const auto& c : cases) {
        dialogs.shown.clear();
        dialog->modeNameText->SetValue(c.name);
        Click(dialog->modeAcceptButton);
        ASSERT_EQ(dialogs.shown.size(), 1u) << c.name;
        EXPECT_TRUE(IsBox(dialogs.shown[0], "Mode Editor", c.refusal, BoxStyle::Warning));
        EXPECT_TRUE(dialog->addingMode);
        EXPECT_EQ(Enabled(), "0000001111");
    }
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(StoredModes().back(), "18|FT8|1");
    EXPECT_EQ(ListRows(dialog->modeList).size(), 18u);

    // Discard leaves adding mode and empties the name field.
    Click(dialog->modeDiscardButton);
    EXPECT_FALSE(dialog->addingMode);
    EXPECT_EQ(Enabled(), "0000100000");
    EXPECT_EQ(dialog->modeNameText->GetValue(), "");
}

// Even with its button disabled, Delete on a fundamental mode only answers with an Information
// box. For other modes it asks first: No keeps the mode, and Yes removes it and rewrites the
// remaining 17 rows from 19 to 35.
TEST_F(ModeVisibilityPage, DeleteAsksFirstAndNeverTakesAFundamentalMode) {
    Open();
    Select("LSB");
    EXPECT_FALSE(dialog->modeDeleteButton->IsEnabled());
    Click(dialog->modeDeleteButton);  // should it run all the same
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(IsBox(dialogs.shown[0], "Mode Editor", "Cannot delete a fundamental mode.",
                      BoxStyle::Information));
    EXPECT_EQ(StoredModes().size(), 18u);

    Select("CW");
    dialogs.AnswerNext({wxID_NO});
    Click(dialog->modeDeleteButton);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_TRUE(
        IsBox(dialogs.shown[1], "Mode Editor", "Really delete this mode?", BoxStyle::Question));
    EXPECT_EQ(StoredModes().size(), 18u);

    dialogs.AnswerNext({wxID_YES});
    Click(dialog->modeDeleteButton);
    EXPECT_EQ(RowOf("CW"), -1);
    // After the delete the selection stays at the same index, which FT8 now holds.
    EXPECT_EQ(SelectedRow(dialog->modeList), 16);  // the row that took its place
    EXPECT_EQ(ListRows(dialog->modeList)[16], "FT8|Show");
    EXPECT_EQ(StoredModes().size(), 17u);
    EXPECT_EQ(StoredModes().back(), "35|FT8|1");
    EXPECT_EQ(BarModes(), (std::vector<std::string>{"SSB", "FT8"}));
}

// The rewrite inserts each row, so refusing the FT8 insert fails the whole save. The list is then
// shown from the stored table (FT8 still shown), and the callback is not called.
TEST_F(ModeVisibilityPage, AFailedSaveSaysSoAndShowsTheStoredTable) {
    OpenCounting();
    Sql("CREATE TRIGGER refuse BEFORE INSERT ON mode WHEN NEW.mode_name = 'FT8' BEGIN "
        "SELECT RAISE(ABORT, 'no'); END");
    Select("FT8");
    Click(dialog->modeHideButton);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(IsBox(dialogs.shown[0], "Mode Editor", "The mode table could not be saved.",
                      BoxStyle::Error));
    EXPECT_EQ(ListRows(dialog->modeList).back(), "FT8|Show");
    EXPECT_EQ(StoredModes().size(), 18u);
    EXPECT_EQ(StoredModes().back(), "18|FT8|1");
    EXPECT_EQ(saves, 0);
}

}  // namespace
}  // namespace gui_test
