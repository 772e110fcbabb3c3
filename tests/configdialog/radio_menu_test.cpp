// The Radio Menu page's tables, value formats and answer parsers, and its statements on a real
// database file.
#include <gtest/gtest.h>

#include "configdialog/radio_menu_store.h"
#include "configdialog/radio_menu_table.h"
#include "tests/support/store_fixture.h"

namespace {

using namespace configdialog;

// Rows of the slider table.
constexpr std::size_t kDataOut = 0;
// Each constant is a row index into kRadioMenuSliders, the index that FormatMenuValue,
// SliderCommand and ParseMenuAnswer all take; rows without a name here are still reached by the
// full-range walk further down.
constexpr std::size_t kTreble = 1;
constexpr std::size_t kBass = 3;
constexpr std::size_t kLowCut = 4;
constexpr std::size_t kHighCut = 5;
constexpr std::size_t kAgcFast = 6;
constexpr std::size_t kAgcMid = 7;
constexpr std::size_t kDataShift = 9;
// Rows of the switch table.
constexpr std::size_t kDataModSource = 0;
// Row indices into kRadioMenuSwitches, as SwitchCommand and ParseSwitchAnswer take them.
constexpr std::size_t kTxBandpass = 2;
constexpr std::size_t kPskTone = 3;
constexpr std::size_t kRearPtt = 6;

// The shown text depends on the row's kind. Plain levels show the bare number and signed rows show
// + even at zero. Cut rows show Off at step 0 and Hz otherwise. AGC rows show ms at 20 ms a step,
// so 15 shows 300 ms, and data shift shows Hz at 10 Hz a step, so 150 shows 1500 Hz.
TEST(RadioMenuTable, SlidersShowAndSendEachKindInItsOwnFormat) {
    struct Case {
        std::size_t row;
        int value;
        const char* shown;
        const char* command;
    };
    // A command is EX, the row's menu digits, then the value at a fixed width. kDataOut 50 sends
    // 050, and kBass sends -03 for -3 and +00 for 0. The cut rows send the step (01), not the 100
    // Hz they show, while AGC and data shift send the shown figure, 300 ms as 0300 and 1500 Hz as
    // 1500.
    const Case cases[] = {
        {kDataOut, 50, "50", "EX010413050"},
        {kDataOut, 0, "0", "EX010413000"},
        {kDataOut, 100, "100", "EX010413100"},
        {kBass, -3, "-3", "EX010403-03"},
        {kBass, 0, "+0", "EX010403+00"},
        {kTreble, 5, "+5", "EX010401+05"},
        {kTreble, -10, "-10", "EX010401-10"},
        {kTreble, 10, "+10", "EX010401+10"},
        {kLowCut, 0, "Off", "EX01040900"},
        {kLowCut, 1, "100 Hz", "EX01040901"},
        {kLowCut, 19, "1000 Hz", "EX01040919"},
        {kHighCut, 0, "Off", "EX01041100"},
        {kHighCut, 1, "700 Hz", "EX01041101"},
        {kHighCut, 67, "4000 Hz", "EX01041167"},
        {kAgcFast, 15, "300 ms", "EX0104040300"},
        {kAgcFast, 1, "20 ms", "EX0104040020"},
        {kAgcFast, 200, "4000 ms", "EX0104044000"},
        {kDataShift, 150, "1500 Hz", "EX0104081500"},
        {kDataShift, 0, "0 Hz", "EX0104080000"},
        {11, 42, "42", "EX020111042"},  // CW out level: the one menu of another group
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatMenuValue(c.row, c.value), c.shown) << c.row << " " << c.value;
        EXPECT_EQ(SliderCommand(c.row, c.value), c.command) << c.row << " " << c.value;
    }
    // FormatMenuDigits yields only the value part a command ends with, sign and padding included,
    // without EX and the menu digits.
    EXPECT_EQ(FormatMenuDigits(kBass, -3), "-03");
    // A switch command ends in the choice index as a single digit.
    EXPECT_EQ(SwitchCommand(kDataModSource, 1), "EX0104151");
    // MenuQuery is the prefix alone, EX and the menu digits, the same text an answer without a
    // value carries.
    EXPECT_EQ(MenuQuery(kRadioMenuSwitches[kRearPtt].menu), "EX010418");
}

// ParseMenuAnswer reads the number after the menu prefix, turns shown units back into steps and
// clamps the result into the row's min..max. An empty answer, one without digits, or a number too
// large for 32 bits gives the minimum, not the maximum.
TEST(RadioMenuTable, AnswersGiveSliderStepsWithinTheRange) {
    struct Case {
        std::size_t row;
        const char* answer;
        int value;
    };
    // Worked cases: AGC 0310 ms gives step 15, the same as 0300. Data shift -050 clamps up to 0
    // and kDataOut 150 clamps down to 100. For kTreble, an empty answer gives -10, its minimum.
    const Case cases[] = {
        {kLowCut, "EX010409", 0},  // no value: the minimum
        {kLowCut, "EX01040900", 0},
        {kLowCut, "EX01040901", 1},
        {kAgcFast, "EX0104040300", 15},
        {kAgcMid, "EX0104050010", 1},  // 0 steps, below the range
        {kAgcFast, "EX0104040310", 15},
        {kDataShift, "EX010408-050", 0},
        {kDataShift, "EX0104081500", 150},
        {kDataOut, "EX010413150", 100},
        {kDataOut, "EX010413 42x", 42},  // blanks before and anything after the number
        {kTreble, "EX010401+05", 5},
        {kTreble, "EX010401-03", -3},
        {kTreble, "", -10},  // a failed query
        {kAgcFast, "", 1},
        {kDataOut, "EX010413abc", 0},
        {kAgcFast, "EX0104049999999999", 1},  // beyond 32 bits
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseMenuAnswer(c.row, c.answer), c.value) << c.answer;
    }
}

// ParseSwitchAnswer reads one digit after the prefix as a choice index and clamps it to the last
// choice; no digit, a letter or a minus sign gives choice 0.
TEST(RadioMenuTable, AnswersGiveAChoiceOfTheList) {
    struct Case {
        std::size_t row;
        const char* answer;
        int index;
    };
    const Case cases[] = {
        {kTxBandpass, "EX0104147", 4},  // five choices: the last
        {kTxBandpass, "EX0104142", 2},   {kPskTone, "EX0104072", 2},
        {kDataModSource, "EX010415", 0}, {kDataModSource, "EX0104151", 1},
        {kDataModSource, "", 0},         {kDataModSource, "EX010415x", 0},
        {kRearPtt, "EX010418-1", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseSwitchAnswer(c.row, c.answer), c.index) << c.answer;
    }
    // Switch row 5 has no named constant, so its list is checked directly: two choices, the second
    // being 18dB/Oct.
    EXPECT_EQ(kRadioMenuSwitches[5].choices.size(), 2u);
    EXPECT_EQ(kRadioMenuSwitches[5].choices[1], "18dB/Oct");
}

// Walks every slider value from min to max and every switch choice. The command built for each
// must parse back, be recognised as a stored setting of the same kind, row and value, and be
// rebuilt character for character by CommandFor. ASSERT stops the walk at the first value that
// breaks.
TEST(RadioMenuTable, EveryPositionReadsBackFromItsOwnCommand) {
    for (std::size_t row = 0; row < kRadioMenuSliders.size(); ++row) {
        for (int value = kRadioMenuSliders[row].min; value <= kRadioMenuSliders[row].max; ++value) {
            const std::string command = SliderCommand(row, value);
            ASSERT_EQ(ParseMenuAnswer(row, command), value) << command;
            const auto stored = ReadStoredMenuSetting(command);
            ASSERT_TRUE(stored) << command;
            EXPECT_FALSE(stored->isSwitch);
            EXPECT_EQ(stored->row, row);
            EXPECT_EQ(stored->value, value);
            EXPECT_EQ(CommandFor(*stored), command);
        }
    }
    for (std::size_t row = 0; row < kRadioMenuSwitches.size(); ++row) {
        for (int index = 0; index < static_cast<int>(kRadioMenuSwitches[row].choices.size());
             ++index) {
            const std::string command = SwitchCommand(row, index);
            const auto stored = ReadStoredMenuSetting(command);
            ASSERT_TRUE(stored) << command;
            EXPECT_TRUE(stored->isSwitch);
            EXPECT_EQ(stored->row, row);
            EXPECT_EQ(stored->value, index);
            EXPECT_EQ(CommandFor(*stored), command);
        }
    }
}

// ReadStoredMenuSetting is strict about form but lenient about range. The prefix must be upper
// case EX with a menu of the tables, and the value must have exactly the row's digits, its sign
// where the row has one, and nothing after it. A well-formed value outside the range is still
// accepted, and CommandFor sends it clamped.
TEST(RadioMenuTable, OnlyTheTablesMenusInTheRadiosDigitsAreStoredSettings) {
    // Recognised, with the value the page shows and sends.
    struct Known {
        const char* stored;
        const char* sent;
    };
    // AGC 0000 ms rises to the 20 ms minimum, switch choice 7 falls to choice 4 (the last of
    // five), and level 150 falls to 100.
    const Known known[] = {
        {"EX0104040000", "EX0104040020"},  // below the range: the minimum
        {"EX0104147", "EX0104144"},        // beyond the choices: the last
        {"EX010413150", "EX010413100"},
    };
    for (const Known& k : known) {
        const auto stored = ReadStoredMenuSetting(k.stored);
        ASSERT_TRUE(stored) << k.stored;
        EXPECT_EQ(CommandFor(*stored), k.sent);
    }
    const char* const refused[] = {
        "",
        "TX1",           // keys the transmitter
        "EX0301012",     // a menu of no table
        "EX010415",      // no value
        "EX01041350",    // too few digits
        "EX0104130500",  // too many
        "EX01040105",    // no sign
        "EX010401+5",
        "EX010413+50",  // a sign where none goes
        "EX01041512",
        "EX0104151TX1",
        "EX010413 50",
        "ex010413050",
        "EX01040403OO",
    };
    for (const char* command : refused) {
        EXPECT_FALSE(ReadStoredMenuSetting(command)) << command;
    }
}

using RadioMenuStore = testsupport::OpenStoreFixture;

// ReadMenuGroups puts Default, number -1, first. It then lists each group number found in
// externals across configurations once, ordered by number and labelled with the name and the
// number in brackets.
TEST_F(RadioMenuStore, GroupsOfEveryConfigurationAfterDefault) {
    ASSERT_EQ(ReadMenuGroups().size(), 1u);
    EXPECT_EQ(ReadMenuGroups().front().number, -1);
    EXPECT_EQ(ReadMenuGroups().front().label, "Default");

    Sql("INSERT INTO configuration DEFAULT VALUES");
    const auto addGroup = [](const char* number, const char* name, const char* config) {
        Sql("INSERT INTO externals (group_no, group_name, config_no) VALUES (?, ?, ?)",
            {number, name, config});
    };
    addGroup("2", "Digital", "1");
    addGroup("0", "RTTY", "2");
    addGroup("2", "Digital", "2");  // the same group in another configuration: listed once
    addGroup("5", "Contest", "2");
    std::vector<std::string> labels;
    std::vector<int> numbers;
    for (const MenuGroup& group : ReadMenuGroups()) {
        labels.push_back(group.label);
        numbers.push_back(group.number);
    }
    EXPECT_EQ(labels,
              (std::vector<std::string>{"Default", "RTTY (0)", "Digital (2)", "Contest (5)"}));
    EXPECT_EQ(numbers, (std::vector<int>{-1, 0, 2, 5}));
}

// SaveGroupMenuCommands deletes the ext_cmd_list rows of the group's number, here the old one. It
// inserts the new list numbered from 0 in list order and leaves other numbers' rows, here group
// 4's, as they were.
TEST_F(RadioMenuStore, SavingReplacesTheGroupsRowsNumberedInOrder) {
    Sql("INSERT INTO externals (group_no, group_name, config_no) VALUES (3, 'Digital', 1)");
    Sql("INSERT INTO ext_cmd_list (ext_number, number, radio_cmd) VALUES (3, 0, 'old')");
    Sql("INSERT INTO ext_cmd_list (ext_number, number, radio_cmd) VALUES (4, 0, 'other')");
    std::vector<std::string> commands;
    for (int i = 0; i < 20; ++i) {
        commands.push_back("EX" + std::to_string(i));
    }
    ASSERT_EQ(SaveGroupMenuCommands(3, commands), GroupSave::Saved);
    const auto rows = Rows("SELECT * FROM ext_cmd_list WHERE ext_number = 3 ORDER BY number",
                           {"ext_number", "number", "radio_cmd"});
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_EQ(rows.front(), "3|0|EX0");
    EXPECT_EQ(rows.back(), "3|19|EX19");
    EXPECT_EQ(ReadGroupMenuCommands(3), commands);
    EXPECT_EQ(ReadGroupMenuCommands(4), (std::vector<std::string>{"other"}));

    ASSERT_EQ(SaveGroupMenuCommands(-1, {"EX0104151"}), GroupSave::Saved);
    EXPECT_EQ(Rows("SELECT * FROM ext_cmd_list WHERE ext_number = -1", {"number", "radio_cmd"}),
              (std::vector<std::string>{"0|EX0104151"}));
    // Twenty rows of group 3, one of group 4 and one of Default.
    EXPECT_EQ(Count("ext_cmd_list"), "22");
    // A row without its command reads as empty text.
    Sql("INSERT INTO ext_cmd_list (ext_number, number) VALUES (-1, 1)");
    EXPECT_EQ(ReadGroupMenuCommands(-1), (std::vector<std::string>{"EX0104151", ""}));
}

// A trigger aborts the insert of the row numbered 12, the thirteenth. The save reports Failed, and
// the deletion of the two old rows is undone together with the inserts already made, so the group
// reads as before.
TEST_F(RadioMenuStore, AFailedSaveKeepsTheOldSet) {
    Sql("INSERT INTO externals (group_no, group_name, config_no) VALUES (3, 'Digital', 1)");
    ASSERT_EQ(SaveGroupMenuCommands(3, {"EX010413050", "EX0104151"}), GroupSave::Saved);
    Sql("CREATE TRIGGER refuse AFTER INSERT ON ext_cmd_list WHEN NEW.number = 12 BEGIN "
        "SELECT RAISE(ABORT, 'full'); END");
    EXPECT_EQ(SaveGroupMenuCommands(3, std::vector<std::string>(20, "EX010413060")),
              GroupSave::Failed);
    EXPECT_EQ(ReadGroupMenuCommands(3), (std::vector<std::string>{"EX010413050", "EX0104151"}));
}

TEST_F(RadioMenuStore, NoRowsAreWrittenForAGroupNoConfigurationHas) {
    // Rows left under a number whose group is gone are neither replaced nor added to.
    Sql("INSERT INTO ext_cmd_list (ext_number, number, radio_cmd) VALUES (7, 0, 'left')");
    // No configuration has a group 7, so the save is refused and ext_cmd_list keeps its single
    // row.
    EXPECT_EQ(SaveGroupMenuCommands(7, {"EX010413050", "EX0104151"}), GroupSave::NoSuchGroup);
    EXPECT_EQ(ReadGroupMenuCommands(7), (std::vector<std::string>{"left"}));
    EXPECT_EQ(Count("ext_cmd_list"), "1");

    // A group of that number in another configuration is one the page lists.
    Sql("INSERT INTO configuration DEFAULT VALUES");
    Sql("INSERT INTO externals (group_no, group_name, config_no) VALUES (7, 'Contest', 2)");
    EXPECT_EQ(SaveGroupMenuCommands(7, {"EX010413050"}), GroupSave::Saved);
    EXPECT_EQ(ReadGroupMenuCommands(7), (std::vector<std::string>{"EX010413050"}));

    // "Default" needs no row of its own.
    Sql("DELETE FROM externals WHERE group_no = -1");
    EXPECT_EQ(SaveGroupMenuCommands(-1, {"EX0104151"}), GroupSave::Saved);
}

}  // namespace
