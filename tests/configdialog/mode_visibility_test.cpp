// The Mode Visibility page's rows, the rewrite of the mode table and which controls it enables,
// on a real database file.
#include <gtest/gtest.h>

#include "configdialog/mode_visibility.h"
#include "tests/support/store_fixture.h"

namespace {

using namespace configdialog;
// Holds one helper that reads the whole mode table, every column, in number order.
class ModeTable : public testsupport::OpenStoreFixture {
protected:
    static std::vector<std::string> StoredModes() {
        return Rows("SELECT * FROM mode ORDER BY number",
                    {"number", "mode_name", "y_mode", "show", "mode_code", "perm"});
    }
};

TEST_F(ModeTable, ReadsTheRowsByNumber) {
    // Number 0 puts FT8 first. A NULL show counts as shown and a perm of 2 counts as not
    // permanent.
    Sql("UPDATE mode SET number = 0, show = NULL WHERE mode_name = 'FT8'");
    Sql("UPDATE mode SET perm = 2 WHERE mode_name = 'LSB'");
    const std::vector<ModeVisRow> rows = ReadModeTable();
    ASSERT_EQ(rows.size(), 18u);
    EXPECT_EQ(rows[0], (ModeVisRow{"FT8", true, "C", false}));   // shown unless exactly "0"
    EXPECT_EQ(rows[1], (ModeVisRow{"LSB", false, "1", false}));  // permanent only when "1"
    EXPECT_EQ(rows[2], (ModeVisRow{"USB", false, "2", true}));
    EXPECT_EQ(rows[16], (ModeVisRow{"SSB", true, "12", false}));
}

// The rewrite numbers rows in list order, starting one above the highest stored number (18 to 19).
// mode_code is taken from y_mode by ModeCodeOf, so CW's "37" and FT4's empty y_mode both store 0.
// Reading the table back gives the same rows.
TEST_F(ModeTable, EachRewriteNumbersOnFromTheHighestInListOrder) {
    std::vector<ModeVisRow> rows = ReadModeTable();
    std::swap(rows[0], rows[17]);  // FT8 first, LSB last
    rows[0].shown = false;
    rows.push_back({"FT4", false, "", false});
    ASSERT_TRUE(SaveModeRows(rows));
    std::vector<std::string> stored = StoredModes();
    ASSERT_EQ(stored.size(), 19u);
    EXPECT_EQ(stored[0], "19|FT8|C|0|C|0");
    EXPECT_EQ(stored[1], "20|USB|2|0|2|1");
    EXPECT_EQ(stored[16], "35|CW|37|1|0|0");  // a pair has no one mode code
    EXPECT_EQ(stored[17], "36|LSB|1|0|1|1");
    EXPECT_EQ(stored[18], "37|FT4||0|0|0");
    EXPECT_EQ(ReadModeTable(), rows);

    // The highest number is now 37, so the next rewrite starts at 38.
    ASSERT_TRUE(SaveModeRows(rows));
    EXPECT_EQ(StoredModes().front(), "38|FT8|C|0|C|0");

    // A number that is no integer (only written from outside) starts the numbers again at 1.
    Sql("UPDATE mode SET number = 'x' WHERE mode_name = 'FT4'");
    ASSERT_TRUE(SaveModeRows(rows));
    EXPECT_EQ(StoredModes().front(), "1|FT8|C|0|C|0");
}

// A duplicate name breaks the key, and the failed rewrite leaves every earlier row as it was.
TEST_F(ModeTable, ARewriteThatFailsLeavesTheTable) {
    const std::vector<std::string> before = StoredModes();
    std::vector<ModeVisRow> rows = ReadModeTable();
    rows.push_back({"FT8", true, "", false});  // the key twice
    EXPECT_FALSE(SaveModeRows(rows));
    EXPECT_EQ(StoredModes(), before);
    EXPECT_TRUE(IsModeNameTaken(rows, "FT8"));
    EXPECT_FALSE(IsModeNameTaken(rows, "ft8"));  // the key counts letter case
    EXPECT_FALSE(IsModeNameTaken(rows, "FT4"));
}

// A y_mode of exactly one character is its own mode code; any other length, empty included, gives
// "0".
TEST(ModeCodes, OneCharacterOrZero) {
    EXPECT_EQ(ModeCodeOf("C"), "C");
    EXPECT_EQ(ModeCodeOf("1"), "1");
    EXPECT_EQ(ModeCodeOf("12"), "0");
    EXPECT_EQ(ModeCodeOf(""), "0");
}

// While adding, only Accept, Discard and the editor are enabled, whatever is selected. An index
// past the rows still enables Show, Hide and the shifts, but neither Add nor Delete. Delete needs
// a row in range that is not permanent.
TEST(ModeVisControls, FollowTheEditingStateAndTheSelection) {
    const std::vector<ModeVisRow> rows{{"LSB", false, "1", true}, {"FT8", true, "C", false}};
    struct Case {
        const char* state;
        bool adding;
        std::optional<std::size_t> selected;
        ModeVisEnables enables;
    };
    // show, hide, up, down, add, delete, accept, discard, editor
    const Case cases[] = {
        {"nothing selected",
         false,
         std::nullopt,
         {false, false, false, false, true, false, false, false, false}},
        {"permanent row", false, 0, {true, true, true, true, false, false, false, false, false}},
        {"added row", false, 1, {true, true, true, true, false, true, false, false, false}},
        {"beyond the rows", false, 5, {true, true, true, true, false, false, false, false, false}},
        {"adding",
         true,
         std::nullopt,
         {false, false, false, false, false, false, true, true, true}},
        {"adding, a row selected",
         true,
         1,
         {false, false, false, false, false, false, true, true, true}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ModeVisControlStates(c.adding, c.selected, rows), c.enables) << c.state;
    }
}

}  // namespace
