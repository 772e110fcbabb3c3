// The Band Definitions page in a real dialog on a real database file: the licence classes, the
// segment list, the editor's states, saving, refusing and deleting segments.
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include "configdialog/band_segments.h"
#include "dialog_fixture.h"

namespace gui_test {
namespace {

using configdialog::kBandModeLabels;

// Opens the configuration dialog on its band page and reads the segment editor's controls and
// state fields.
class BandDefinitionsPage : public DialogTest {
protected:
    void Open() {
        dialog = OpenDialog();
        ASSERT_NE(dialog, nullptr);
        // Index 1 is the band page; Page() relies on the same index.
        dialog->notebook->SetSelection(1);
    }

    wxWindow* Page() { return dialog->notebook->GetPage(1); }

    // Finds the button by label on this page only, so it never presses the same-named button on
    // another page.
    void Press(const wxString& label) { Click(ButtonOn(Page(), label)); }

    // The labels of the ticked mode boxes.
    std::vector<std::string> Ticked() {
        // Follows kBandModeLabels order, not the order the boxes were ticked, so expected lists
        // are in label order.
        std::vector<std::string> labels;
        for (std::size_t i = 0; i < dialog->bandModeChecks.size(); ++i) {
            if (dialog->bandModeChecks[i]->GetValue()) {
                labels.emplace_back(kBandModeLabels[i]);
            }
        }
        return labels;
    }

    // Only ticks and never clears. An unknown label ticks nothing.
    void Tick(std::string_view label) {
        for (std::size_t i = 0; i < kBandModeLabels.size(); ++i) {
            if (kBandModeLabels[i] == label) {
                dialog->bandModeChecks[i]->SetValue(true);
            }
        }
    }

    // Which editor controls are enabled: lower, upper, the boxes (all alike), Save, Discard,
    // Delete, as "1" and "0".
    std::string EditorEnabled() {
        // The first box stands for all of them; a box that differs fails the test through the
        // expectation below.
        bool boxes = dialog->bandModeChecks[0]->IsEnabled();
        for (wxCheckBox* check : dialog->bandModeChecks) {
            EXPECT_EQ(check->IsEnabled(), boxes);
        }
        std::string enabled;
        for (bool on :
             {dialog->bandLowerText->IsEnabled(), dialog->bandUpperText->IsEnabled(), boxes,
              dialog->bandSaveButton->IsEnabled(), dialog->bandDiscardButton->IsEnabled(),
              dialog->bandDeleteButton->IsEnabled()}) {
            // "111110", for example, means everything enabled except Delete.
            enabled += on ? "1" : "0";
        }
        return enabled;
    }

    std::string EntryOfRow(long row) {
        // A row's item data is the segment's entry_no, returned as text for use as an SQL
        // parameter.
        return std::to_string(dialog->bandSegmentList->GetItemData(row));
    }

    ConfigDialog* dialog = nullptr;
};

TEST_F(BandDefinitionsPage, ShowsTheStoredClassAndItsSegmentsWithTheEditorIdle) {
    Sql("UPDATE configuration SET license = 2");
    Open();
    EXPECT_EQ(dialog->licenseCombo->GetCount(), 4u);
    // Class 2 is shown by its name, and the combo lists four classes.
    EXPECT_EQ(dialog->licenseCombo->GetStringSelection(), "US:General");
    EXPECT_EQ(dialog->licenseIndex, 2);
    ASSERT_EQ(dialog->bandSegmentList->GetItemCount(), 18);
    const std::vector<std::string> rows = ListRows(dialog->bandSegmentList);
    // Rows show the limits as stored text, separators included.
    EXPECT_EQ(rows.front(), "1,800,000|2,000,000");  // as stored
    EXPECT_EQ(rows[2], "3,800,000|4,000,000");
    EXPECT_EQ(rows.back(), "50,100,000|54,000,000");
    // With no row selected, every editor control is disabled while New stays enabled, and -1 means
    // no segment is being edited.
    EXPECT_EQ(EditorEnabled(), "000000");
    EXPECT_TRUE(ButtonOn(Page(), "New")->IsEnabled());
    EXPECT_EQ(dialog->editingEntryNo, -1);
}

TEST_F(BandDefinitionsPage, AStoredClassThatNoRowHasSelectsTheFirstAndListsItsOwnIndex) {
    // The stored class 9 matches no combo item, yet licenseIndex keeps 9 and the list shows class
    // 9's row.
    Sql("UPDATE configuration SET license = 9");
    Sql("INSERT INTO freq_list (lower_limit, upper_limit, modes, license) VALUES "
        "('1', '2', '', 9)");
    Open();
    EXPECT_EQ(dialog->licenseCombo->GetSelection(), 0);
    EXPECT_EQ(dialog->licenseIndex, 9);
    EXPECT_EQ(ListRows(dialog->bandSegmentList), (std::vector<std::string>{"1|2"}));

    // No classes at all: an empty box without a selection.
    Sql("DELETE FROM license_type");
    // The first page's Discard reloads from the database, and the emptied license_type table
    // leaves the combo with no items.
    Click(ButtonOn(dialog->notebook->GetPage(0), "Discard"));
    EXPECT_EQ(dialog->licenseCombo->GetCount(), 0u);
    EXPECT_EQ(dialog->licenseCombo->GetSelection(), wxNOT_FOUND);
}

TEST_F(BandDefinitionsPage, SelectingShowsTheSegmentAndDiscardShowsItAgainIdle) {
    Open();
    // Selecting a row loads that segment and enables all six editor controls.
    SelectRow(dialog->bandSegmentList, 0);
    const int entry = static_cast<int>(dialog->bandSegmentList->GetItemData(0));
    EXPECT_EQ(dialog->editingEntryNo, entry);
    EXPECT_EQ(dialog->bandLowerText->GetValue(), "1,800,000");
    EXPECT_EQ(dialog->bandUpperText->GetValue(), "2,000,000");
    // "1273C65E"
    EXPECT_EQ(Ticked(), (std::vector<std::string>{"LSB", "USB", "CW-L", "CW-U", "DATA-U", "RTTY-L",
                                                  "AM", "PSK"}));
    EXPECT_EQ(EditorEnabled(), "111111");

    // These edits are never saved: Discard reshows the stored values but leaves the editor idle
    // and deselected.
    dialog->bandUpperText->SetValue("2100000");
    dialog->bandModeChecks[0]->SetValue(false);
    Press("Discard");
    EXPECT_EQ(dialog->bandUpperText->GetValue(), "2,000,000");
    EXPECT_EQ(Ticked().front(), "LSB");
    EXPECT_EQ(EditorEnabled(), "000000");
    EXPECT_EQ(SelectedRow(dialog->bandSegmentList), -1);
    EXPECT_EQ(dialog->editingEntryNo, -1);
    EXPECT_EQ(
        Scalar("SELECT upper_limit FROM freq_list WHERE entry_no = ?", {std::to_string(entry)}),
        "2,000,000");
}

TEST_F(BandDefinitionsPage, NewSegmentIsStoredWithPlainDigitsBandZeroAndTheShownClass) {
    Open();
    // Shows class 3 while the configured class stays 0, as checked at the end.
    Choose(dialog->licenseCombo, 3);  // US:Technician, shown but not configured
    ASSERT_EQ(dialog->bandSegmentList->GetItemCount(), 7);
    // Selecting a row first shows that New drops the selection and the edited entry.
    SelectRow(dialog->bandSegmentList, 0);

    Press("New");
    EXPECT_EQ(dialog->editingEntryNo, -1);
    EXPECT_EQ(SelectedRow(dialog->bandSegmentList), -1);
    EXPECT_EQ(dialog->bandLowerText->GetValue(), "");
    EXPECT_TRUE(Ticked().empty());
    EXPECT_EQ(EditorEnabled(), "111110");
    // Focus arrives through the event loop, so events are pumped until it does.
    EXPECT_TRUE(PumpUntil([&] { return dialog->bandLowerText->HasFocus(); }));

    dialog->bandLowerText->SetValue("14000000");
    dialog->bandUpperText->SetValue("14,150,000");
    // The text control displays digits with thousands separators.
    EXPECT_EQ(dialog->bandLowerText->GetValue(), "14,000,000");
    Tick("CW-U");
    Tick("CW-L");
    // No message box is shown. The row is stored with plain digits, band 0, an empty band_no and
    // the shown class 3, whatever order the boxes were ticked in.
    Press("Save");
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(Rows("SELECT * FROM freq_list WHERE entry_no = (SELECT MAX(entry_no) FROM "
                   "freq_list)",
                   {"lower_limit", "upper_limit", "modes", "band", "int_lower_limit", "band_no",
                    "license"}),
              (std::vector<std::string>{"14000000|14150000|73|0|14000000||3"}));
    // The new row appears in frequency order and without separators, since the list shows the
    // stored text.
    EXPECT_EQ(ListRows(dialog->bandSegmentList),
              (std::vector<std::string>{"3,525,000|3,600,000", "7,025,000|7,125,000",
                                        "14000000|14150000", "21,025,000|21,200,000",
                                        "28,000,000|28,300,000", "28,300,000|28,500,000",
                                        "50,000,000|50,100,000", "50,100,000|54,000,000"}));
    EXPECT_EQ(EditorEnabled(), "000000");
    EXPECT_EQ(dialog->bandLowerText->GetValue(), "");
    // The configured class is untouched, and so is the bar's band plan.
    EXPECT_EQ(Store().GetConfig("license", "<none>"), "0");
    window->LoadBandPlan();
    // The bar's plan still has 18 segments, because the new segment belongs to class 3.
    EXPECT_EQ(window->bandPlan.segments.size(), 18u);
}

TEST_F(BandDefinitionsPage, RefusesMissingAndNonAscendingLimitsKeepingTheEditor) {
    Open();
    const std::string segments = Count("freq_list");
    Press("New");
    // Both limits empty, one empty, equal limits, and a lower limit one above the upper.
    const struct {
        const char* lower;
        const char* upper;
        const char* message;
    } cases[] = {
        {"", "", "Enter both lower and upper limits."},
        {"14000000", "", "Enter both lower and upper limits."},
        {"14150000", "14150000", "Upper limit must be greater than lower limit."},
        {"14150001", "14150000", "Upper limit must be greater than lower limit."},
    };
    for (const auto& c : cases) {
        // Cleared so that each case's box is counted on its own.
        dialogs.shown.clear();
        dialog->bandLowerText->SetValue(c.lower);
        dialog->bandUpperText->SetValue(c.upper);
        // Because Tick never clears, USB stays the only ticked box: a refusal keeps the editor's
        // ticks.
        Tick("USB");
        Press("Save");
        ASSERT_EQ(dialogs.shown.size(), 1u) << c.lower << " " << c.upper;
        EXPECT_EQ(dialogs.shown[0].caption, "Band Definitions");
        EXPECT_EQ(dialogs.shown[0].message, c.message);
        // The mask checks only the OK and warning-icon bits of the style.
        EXPECT_EQ(dialogs.shown[0].style & (wxOK | wxICON_WARNING), wxOK | wxICON_WARNING);
        EXPECT_EQ(Count("freq_list"), segments);
        EXPECT_EQ(EditorEnabled(), "111110");
        EXPECT_EQ(Ticked(), (std::vector<std::string>{"USB"}));
    }
}

TEST_F(BandDefinitionsPage, EditingAStoredSegmentUpdatesItInItsClass) {
    Open();
    SelectRow(dialog->bandSegmentList, 0);
    const std::string entry = EntryOfRow(0);
    // Clearing every box stores an empty modes string.
    for (wxCheckBox* check : dialog->bandModeChecks) {
        check->SetValue(false);
    }
    dialog->bandLowerText->SetValue("1810000");
    Press("Save");
    // Both limits are rewritten as digits: the upper limit, stored as "2,000,000" before, comes
    // back as "2000000".
    EXPECT_EQ(Rows("SELECT * FROM freq_list WHERE entry_no = ?",
                   {"lower_limit", "upper_limit", "modes", "int_lower_limit", "license"}, {entry}),
              (std::vector<std::string>{"1810000|2000000||1810000|0"}));
    EXPECT_EQ(ListRows(dialog->bandSegmentList).front(), "1810000|2000000");
    EXPECT_EQ(dialog->editingEntryNo, -1);
    EXPECT_EQ(EditorEnabled(), "000000");
}

TEST_F(BandDefinitionsPage, DeleteAsksFirstAndRemovesOnlyOnYes) {
    Open();
    SelectRow(dialog->bandSegmentList, 1);
    const std::string entry = EntryOfRow(1);

    // AnswerNext sets the reply to the next message box; No leaves the row in the table and in the
    // list.
    dialogs.AnswerNext({wxID_NO});
    Press("Delete");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Band Definitions");
    EXPECT_EQ(dialogs.shown[0].message, "Permanently delete this band segment?");
    EXPECT_EQ(dialogs.shown[0].style & (wxYES_NO | wxICON_QUESTION), wxYES_NO | wxICON_QUESTION);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM freq_list WHERE entry_no = ?", {entry}), "1");
    EXPECT_EQ(dialog->bandSegmentList->GetItemCount(), 18);

    dialogs.AnswerNext({wxID_YES});
    Press("Delete");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM freq_list WHERE entry_no = ?", {entry}), "0");
    EXPECT_EQ(dialog->bandSegmentList->GetItemCount(), 17);
    EXPECT_EQ(EditorEnabled(), "000000");
    // The table drops from 61 to 60 rows; the page lists only the shown class's segments, which
    // drop from 18 to 17.
    EXPECT_EQ(Count("freq_list"), "60");
}

TEST_F(BandDefinitionsPage, ASaveOrDeleteTheDatabaseRefusesSaysSoAndKeepsTheEditor) {
    Open();
    const std::vector<std::string> listed = ListRows(dialog->bandSegmentList);
    // From here on, the database rejects every write, so saves and deletes fail.
    MakeStoreReadOnly();
    const auto expectRefused = [&](const char* message) {
        ASSERT_FALSE(dialogs.shown.empty());
        EXPECT_TRUE(IsBox(dialogs.shown.back(), "Band Definitions", message, BoxStyle::Error));
        EXPECT_EQ(ListRows(dialog->bandSegmentList), listed);
        // The table still holds all 61 rows.
        EXPECT_EQ(Count("freq_list"), "61");
    };

    // A new segment: the editor keeps what was entered, for another try.
    Press("New");
    dialog->bandLowerText->SetValue("5351500");
    dialog->bandUpperText->SetValue("5366500");
    Tick("CW-U");
    Press("Save");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    expectRefused("The band segment could not be saved.");
    // The refused new segment keeps its formatted limits and its tick for another try.
    EXPECT_EQ(dialog->bandLowerText->GetValue(), "5,351,500");
    EXPECT_EQ(dialog->bandUpperText->GetValue(), "5,366,500");
    EXPECT_EQ(Ticked(), (std::vector<std::string>{"CW-U"}));
    EXPECT_EQ(EditorEnabled(), "111110");

    // An edit of a stored one.
    SelectRow(dialog->bandSegmentList, 0);
    const std::string entry = EntryOfRow(0);
    const std::vector<std::string> stored = Rows("SELECT * FROM freq_list WHERE entry_no = ?",
                                                 {"lower_limit", "upper_limit", "modes"}, {entry});
    dialog->bandLowerText->SetValue("1810000");
    Press("Save");
    ASSERT_EQ(dialogs.shown.size(), 2u);
    expectRefused("The band segment could not be saved.");
    EXPECT_EQ(dialog->bandLowerText->GetValue(), "1,810,000");
    // The refused edit keeps the segment in the editor, and its stored row is unchanged.
    EXPECT_EQ(dialog->editingEntryNo, std::stoi(entry));
    EXPECT_EQ(Rows("SELECT * FROM freq_list WHERE entry_no = ?",
                   {"lower_limit", "upper_limit", "modes"}, {entry}),
              stored);

    dialogs.AnswerNext({wxID_YES});
    Press("Delete");
    // Two boxes for this delete: the Yes/No question, then the error.
    ASSERT_EQ(dialogs.shown.size(), 4u);
    expectRefused("The band segment could not be deleted.");
    EXPECT_EQ(dialog->editingEntryNo, std::stoi(entry));
}

TEST_F(BandDefinitionsPage, ChoosingAnotherClassEmptiesTheEditor) {
    Open();
    SelectRow(dialog->bandSegmentList, 0);
    ASSERT_EQ(EditorEnabled(), "111111");
    // Choosing another class reloads the list for class 3 and drops the selected segment.
    Choose(dialog->licenseCombo, 3);
    EXPECT_EQ(dialog->licenseIndex, 3);
    EXPECT_EQ(dialog->bandSegmentList->GetItemCount(), 7);
    EXPECT_EQ(ListRows(dialog->bandSegmentList).front(), "3,525,000|3,600,000");
    EXPECT_EQ(EditorEnabled(), "000000");
    EXPECT_EQ(dialog->bandLowerText->GetValue(), "");
    EXPECT_EQ(dialog->editingEntryNo, -1);
}

}  // namespace
}  // namespace gui_test
