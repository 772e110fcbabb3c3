// The Mode Edges page in a real dialog on a real database file: the rows, the marking of
// changed cells, Revert, Revert All and Save All.
#include <wx/textctrl.h>

#include "dialog_fixture.h"

namespace gui_test {
namespace {

class ModeEdgesPage : public DialogTest {
protected:
    void Open() {
        dialog = OpenDialog();
        ASSERT_NE(dialog, nullptr);
        // Notebook page 2 is the Mode Edges page; Press looks its buttons up on the same page.
        dialog->notebook->SetSelection(2);
    }

    ModeEdgeRow& Row(const std::string& modeName) {
        for (ModeEdgeRow& row : dialog->modeEdgeRows) {
            if (row.modeName == modeName) {
                return row;
            }
        }
        // The failure is recorded but the test goes on, so the first row is handed back to give
        // the caller a reference to work on.
        ADD_FAILURE() << "no row " << modeName;
        return dialog->modeEdgeRows.front();
    }

    // A cell counts as marked only when it carries its own background and that background is the
    // pale yellow (255, 255, 180). Checking UseBgCol first keeps a default background from
    // counting.
    static bool Marked(wxTextCtrl* cell) {
        return cell->UseBgCol() && cell->GetBackgroundColour() == wxColour(255, 255, 180);
    }

    // The row's Revert button: the rows' buttons come in row order.
    wxButton* RevertOf(const std::string& modeName) {
        // Row returns a reference into modeEdgeRows, so the row's position is found by comparing
        // addresses.
        const ModeEdgeRow& row = Row(modeName);
        std::size_t index = 0;
        while (&dialog->modeEdgeRows[index] != &row) {
            ++index;
        }
        std::size_t seen = 0;
        // The Revert buttons are siblings of the cell, one per row in row order, so the index-th
        // one belongs to the row. seen++ compares before it counts up, so row 0 takes the first
        // Revert, and LSB, row 10 in name order, takes the eleventh.
        for (wxWindow* child : row.lowerText->GetParent()->GetChildren()) {
            if (auto* button = dynamic_cast<wxButton*>(child);
                button != nullptr && button->GetLabel() == "Revert" && seen++ == index) {
                return button;
            }
        }
        // Reached only when fewer Revert buttons than rows sit on the page.
        return nullptr;
    }

    void Press(const wxString& label) { Click(ButtonOn(dialog->notebook->GetPage(2), label)); }

    std::string Stored(const std::string& modeNumber) {
        const auto rows =
            Rows("SELECT lower_limit, upper_limit FROM band_edges WHERE mode_number = ?",
                 {"lower_limit", "upper_limit"}, {modeNumber});
        return rows.empty() ? "<none>" : rows.front();
    }

    ConfigDialog* dialog = nullptr;
};

// The rows come in mode-name order, not mode-number order. At open the cells hold the plain
// decimal they were loaded with ("12500", not "12,500") and none is marked. savedLower holds the
// loaded value that marking is judged against.
TEST_F(ModeEdgesPage, ShowsEveryModeByNameInPlainDecimal) {
    Open();
    std::vector<std::string> names;
    for (const ModeEdgeRow& row : dialog->modeEdgeRows) {
        names.push_back(row.modeName);
        EXPECT_FALSE(Marked(row.lowerText));
        EXPECT_FALSE(Marked(row.upperText));
        EXPECT_EQ(row.lowerText->GetFont(), dialog->font);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"AM", "AM-N", "CW-L", "CW-U", "DATA-FM", "DATA-FM-N",
                                               "DATA-L", "DATA-U", "FM", "FM-N", "LSB", "PSK",
                                               "RTTY-L", "RTTY-U", "USB"}));
    EXPECT_EQ(Row("FM").lowerText->GetValue(), "12500");
    EXPECT_EQ(Row("FM").upperText->GetValue(), "12500");
    EXPECT_EQ(Row("LSB").lowerText->GetValue(), "3000");
    EXPECT_EQ(Row("LSB").upperText->GetValue(), "0");
    EXPECT_EQ(Row("FM-N").modeNumber, "B");
    EXPECT_EQ(Row("FM-N").savedLower, 6025);
}

// LSB's lower cell was saved as 3000. "12500" differs from it and is marked, while "3000" equals
// it and is not. An empty cell is 0, which differs. "-3000" loses its sign when shown and so
// equals 3000. A value past the 32-bit range is still grouped and marked.
TEST_F(ModeEdgesPage, ChangedCellsAreMarkedAndRegroupedAsTheyChange) {
    Open();
    wxTextCtrl* cell = Row("LSB").lowerText;
    const struct {
        const char* text;
        const char* shown;
        bool marked;
    } cases[] = {
        {"12500", "12,500", true},
        {"3000", "3,000", false},
        {"", "", true},             // an empty cell counts as 0
        {"-3000", "3,000", false},  // judged by what the cell shows
        {"2147483648", "2,147,483,648", true},
    };
    for (const auto& c : cases) {
        cell->SetValue(c.text);
        EXPECT_EQ(cell->GetValue(), c.shown) << c.text;
        EXPECT_EQ(Marked(cell), c.marked) << c.text;
    }

    // Typed key by key: each change is marked, then regrouped.
    wxTextCtrl* upper = Row("FM").upperText;
    // Clearing FM's upper cell (saved 12500) leaves 0, which is a change.
    upper->Clear();
    EXPECT_TRUE(Marked(upper));
    // Typing arrives through events, so the regrouping has to be pumped for. Once the cell is back
    // at 12500 it matches the saved value and the mark goes.
    TypeInto(upper, "12500");
    EXPECT_TRUE(PumpUntil([&] { return upper->GetValue() == "12,500"; })) << upper->GetValue();
    EXPECT_FALSE(Marked(upper));
    EXPECT_FALSE(Marked(Row("FM").lowerText));
}

// Revert puts the row's loaded values back in plain decimal and unmarks the row. Other rows keep
// their edits until Revert All. Neither button asks for confirmation, so no box is shown.
TEST_F(ModeEdgesPage, RevertRestoresItsRowAndRevertAllEveryRow) {
    Open();
    Row("LSB").lowerText->SetValue("4000");
    Row("LSB").upperText->SetValue("100");
    Row("FM").lowerText->SetValue("1");
    Click(RevertOf("LSB"));
    EXPECT_EQ(Row("LSB").lowerText->GetValue(), "3000");
    EXPECT_EQ(Row("LSB").upperText->GetValue(), "0");
    EXPECT_FALSE(Marked(Row("LSB").lowerText));
    EXPECT_FALSE(Marked(Row("LSB").upperText));
    EXPECT_TRUE(Marked(Row("FM").lowerText));
    EXPECT_EQ(Row("FM").lowerText->GetValue(), "1");

    Press("Revert All");
    EXPECT_EQ(Row("FM").lowerText->GetValue(), "12500");
    EXPECT_FALSE(Marked(Row("FM").lowerText));
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ModeEdgesPage, SaveAllWritesOnlyTheChangedRows) {
    Open();
    // Changed behind the page's back: a row the operator leaves alone is not written over.
    Sql("UPDATE band_edges SET upper_limit = 999 WHERE mode_number = '2'");
    Row("FM").lowerText->SetValue("10000");
    // An empty cell is saved as 0, which is why AM (mode 5) is stored as "3000|0".
    Row("AM").upperText->SetValue("");
    Press("Save All");
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(Stored("4"), "10000|12500");
    EXPECT_EQ(Stored("5"), "3000|0");
    EXPECT_EQ(Stored("2"), "0|999");
    EXPECT_EQ(Row("AM").upperText->GetValue(), "");  // the cell stays as typed
    EXPECT_EQ(Row("FM").lowerText->GetValue(), "10,000");
    EXPECT_FALSE(Marked(Row("FM").lowerText));
    EXPECT_FALSE(Marked(Row("AM").upperText));
    // The saved value is the new one.
    Row("FM").lowerText->SetValue("12500");
    EXPECT_TRUE(Marked(Row("FM").lowerText));
    Row("FM").lowerText->SetValue("10000");
    EXPECT_FALSE(Marked(Row("FM").lowerText));

    // With nothing changed nothing is written (any update would fail here and say so).
    Sql("CREATE TRIGGER refuse BEFORE UPDATE ON band_edges BEGIN SELECT RAISE(ABORT, 'no'); END");
    Press("Save All");
    EXPECT_TRUE(dialogs.shown.empty());

    // The bar's band plan takes the stored guards at its next load.
    window->LoadBandPlan();
    EXPECT_EQ(window->bandPlan.edges.at('4').lowerGuard, 10000);
}

// Every row is checked before anything is written. AM's valid change is therefore not stored
// either, and its savedLower stays 3000. The warning names the mode that is too large.
TEST_F(ModeEdgesPage, AGuardBeyondThirtyTwoBitsIsRefusedAndNothingIsWritten) {
    Open();
    Row("AM").lowerText->SetValue("2500");
    Row("FM").lowerText->SetValue("2147483648");
    Press("Save All");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(IsBox(dialogs.shown[0], "Mode Edges",
                      "The guard of FM is too large: at most 2,147,483,647 Hz can be stored.",
                      BoxStyle::Warning));
    EXPECT_EQ(Stored("5"), "3000|3000");
    EXPECT_EQ(Stored("4"), "12500|12500");
    EXPECT_EQ(Row("FM").lowerText->GetValue(), "2,147,483,648");
    EXPECT_TRUE(Marked(Row("FM").lowerText));
    EXPECT_TRUE(Marked(Row("AM").lowerText));
    EXPECT_EQ(Row("AM").savedLower, 3000);
}

// Only updates for DATA-FM (mode A) are aborted, yet FM's change is not stored either: the save is
// all or none. Both cells stay marked, and savedLower keeps the old value.
TEST_F(ModeEdgesPage, AFailedSaveSaysSoAndKeepsTheCellsMarked) {
    Open();
    Sql("CREATE TRIGGER refuse BEFORE UPDATE ON band_edges WHEN NEW.mode_number = 'A' BEGIN "
        "SELECT RAISE(ABORT, 'no'); END");
    Row("DATA-FM").lowerText->SetValue("100");
    Row("FM").lowerText->SetValue("200");
    Press("Save All");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(IsBox(dialogs.shown[0], "Mode Edges", "The mode edges could not be saved.",
                      BoxStyle::Error));
    EXPECT_EQ(Stored("A"), "3000|3000");
    EXPECT_EQ(Stored("4"), "12500|12500");
    EXPECT_TRUE(Marked(Row("DATA-FM").lowerText));
    EXPECT_TRUE(Marked(Row("FM").lowerText));
    EXPECT_EQ(Row("FM").savedLower, 12500);
}

}  // namespace
}  // namespace gui_test
