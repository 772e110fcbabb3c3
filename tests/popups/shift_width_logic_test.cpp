/*
 * Checks the shift and width logic behind the shift/width popup. The width tables map a filter
 * index to Hz per mode, and WidthTableFor picks one of them from the last character of the mode
 * answer. Shift is kept as a slider position in 20 Hz steps and sent as a signed four-digit Hz
 * command. ReadShiftWidth asks for shift, mode and width, in that order, without pausing polling,
 * and falls back or clamps when answers are missing or out of range. The reset helpers send a
 * default, then read the value back, all under one poll pause that they always end.
 */
#include "popups/shift_width_logic.h"

#include <gtest/gtest.h>

#include "popups/value_texts.h"
#include "recording_radio.h"

namespace popup_test {
namespace {

using namespace popups;

// Index 0 holds 0 in both tables.
TEST(WidthTables, HoldTheRadiosWidthsByIndex) {
    EXPECT_EQ(kWidthTableSsb[0], 0);
    EXPECT_EQ(kWidthTableSsb[1], 300);
    EXPECT_EQ(kWidthTableSsb[4], 850);
    EXPECT_EQ(kWidthTableSsb[13], 2400);
    EXPECT_EQ(kWidthTableSsb[23], 4000);
    EXPECT_EQ(kWidthTableCw[0], 0);
    EXPECT_EQ(kWidthTableCw[1], 50);
    EXPECT_EQ(kWidthTableCw[12], 800);
    EXPECT_EQ(kWidthTableCw[20], 3500);
    EXPECT_EQ(kWidthTableCw[23], 4000);
    // From index 1 on, SSB widths rise strictly, while CW widths may repeat: CW entries 22 and 23
    // both hold 4000.
    for (std::size_t index = 2; index < kWidthTableSsb.size(); ++index) {
        EXPECT_GT(kWidthTableSsb[index], kWidthTableSsb[index - 1]) << index;
        EXPECT_GE(kWidthTableCw[index], kWidthTableCw[index - 1]) << index;
    }
    // Three tables of their own with the values of another.
    EXPECT_EQ(kWidthTableAm, kWidthTableSsb);
    EXPECT_EQ(kWidthTableAmN, kWidthTableCw);
    EXPECT_EQ(kWidthTableFm, kWidthTableCw);
    // The tables are separate objects, so WidthTableFor's choice can be told apart by address even
    // where the values are equal.
    EXPECT_NE(&kWidthTableAm, &kWidthTableSsb);
    EXPECT_NE(&kWidthTableAmN, &kWidthTableCw);
    EXPECT_NE(&kWidthTableFm, &kWidthTableCw);
}

TEST(WidthTableFor, FollowsTheModeCodeAtTheEndOfTheAnswer) {
    struct Case {
        const char* answer;
        const WidthTable* table;
    };
    // The code after "MD0" selects the table; it is matched in upper case only, so "MD0c" and any
    // unknown or missing code fall back to SSB.
    const Case cases[] = {
        {"MD01", &kWidthTableSsb},
        {"MD02", &kWidthTableSsb},
        {"MD0B", &kWidthTableSsb},
        {"MD0F", &kWidthTableSsb},
        {"MD03", &kWidthTableCw},
        {"MD06", &kWidthTableCw},
        {"MD07", &kWidthTableCw},
        {"MD08", &kWidthTableCw},
        {"MD09", &kWidthTableCw},
        {"MD0C", &kWidthTableCw},
        {"MD0E", &kWidthTableCw},
        {"MD05", &kWidthTableAm},
        {"MD0D", &kWidthTableAmN},
        {"MD04", &kWidthTableFm},
        {"MD0A", &kWidthTableFm},
        // No answer, and codes the radio does not have.
        {"", &kWidthTableSsb},
        {"MD0", &kWidthTableSsb},
        {"MD0G", &kWidthTableSsb},
        {"MD0c", &kWidthTableSsb},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(&WidthTableFor(c.answer), c.table) << c.answer;
    }
}

TEST(WidthText, ShowsTheWidthOfTheIndexInItsTable) {
    struct Case {
        const char* mode;
        int index;
        const char* text;
    };
    // Index 0, whose entry is 0, and indexes past the end or below zero show "---".
    const Case cases[] = {
        {"MD03", 10, "500 Hz"}, {"MD02", 10, "1950 Hz"}, {"MD05", 10, "1950 Hz"},
        {"MD04", 10, "500 Hz"}, {"MD0D", 10, "500 Hz"},  {"MD01", 1, "300 Hz"},
        {"MD03", 1, "50 Hz"},   {"MD02", 23, "4000 Hz"}, {"MD03", 22, "4000 Hz"},
        {"MD02", 0, "---"},     {"MD02", 24, "---"},     {"MD03", -1, "---"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WidthText(WidthTableFor(c.mode), c.index), c.text) << c.mode << " " << c.index;
    }
}

TEST(ShiftSlider, StepsOfTwentyHzWithTheirCommandsAndTexts) {
    struct Case {
        int hz;
        int slider;
    };
    // Truncated towards zero.
    const Case positions[] = {{510, 25}, {0, 0},     {19, 0},     {-19, 0},
                              {-30, -1}, {1200, 60}, {-1200, -60}};
    // 510 / 20 = 25.5 becomes 25, and -30 / 20 = -1.5 becomes -1.
    for (const Case& c : positions) {
        EXPECT_EQ(ShiftSliderValue(c.hz), c.slider) << c.hz;
    }
    struct Command {
        int slider;
        const char* command;
        const char* text;
    };
    // The slider position times 20 goes out with a sign and four digits, 26 giving "IS00+0520";
    // zero takes a plus sign in both the command and the text.
    const Command commands[] = {
        {-3, "IS00-0060", "-60 Hz"}, {0, "IS00+0000", "+0 Hz"},     {26, "IS00+0520", "+520 Hz"},
        {1, "IS00+0020", "+20 Hz"},  {60, "IS00+1200", "+1200 Hz"}, {-60, "IS00-1200", "-1200 Hz"},
    };
    for (const Command& c : commands) {
        EXPECT_EQ(FormatShiftCommand(c.slider), c.command) << c.slider;
        EXPECT_EQ(SignedHzText(c.slider * kShiftStepHz), c.text) << c.slider;
    }
    // Sixty steps of 20 Hz, so shift spans -1200 to +1200 Hz.
    EXPECT_EQ(-kShiftSliderLimit, -60);
    EXPECT_EQ(kShiftSliderLimit, 60);
}

TEST(WidthCommand, TwoDigitsOfTheIndex) {
    // The index is padded to two digits after "SH00".
    EXPECT_EQ(FormatWidthCommand(1), "SH0001");
    EXPECT_EQ(FormatWidthCommand(9), "SH0009");
    EXPECT_EQ(FormatWidthCommand(23), "SH0023");
}

TEST(ReadShiftWidth, AsksThreeQuestionsAndFallsBackOrLimits) {
    struct Case {
        const char* what;
        Answers answers;
        int shiftHz;
        const WidthTable* table;
        int widthIndex;
    };
    // Missing or unreadable answers give shift 0, the SSB table and width index 1; shift is
    // clamped to ±1200 Hz and the index to 1 through 23, so SH0025 gives 23 and SH0000 gives 1,
    // while a number that overflows 32 bits falls back to 0 rather than clamping to 1200.
    const Case cases[] = {
        {"real answers",
         {{"IS0", "IS00+0510"}, {"MD0", "MD03"}, {"SH0", "SH0010"}},
         510,
         &kWidthTableCw,
         10},
        {"a negative shift", {{"IS0", "IS00-0260"}, {"MD0", "MD05"}}, -260, &kWidthTableAm, 1},
        {"no answers", {}, 0, &kWidthTableSsb, 1},
        {"short answers",
         {{"IS0", "IS00"}, {"MD0", "MD0"}, {"SH0", "SH00"}},
         0,
         &kWidthTableSsb,
         1},
        {"no numbers", {{"IS0", "IS00+ABCD"}, {"SH0", "SH00xx"}}, 0, &kWidthTableSsb, 1},
        {"beyond the ranges",
         {{"IS0", "IS00-1500"}, {"SH0", "SH0025"}},
         -1200,
         &kWidthTableSsb,
         23},
        {"beyond the other ends",
         {{"IS0", "IS00+9999"}, {"SH0", "SH0000"}},
         1200,
         &kWidthTableSsb,
         1},
        {"a number too big for 32 bits", {{"IS0", "IS0099999999999"}}, 0, &kWidthTableSsb, 1},
    };
    for (const Case& c : cases) {
        RecordingRadio radio(c.answers);
        const ShiftWidthOpening opening = ReadShiftWidth(radio);
        EXPECT_EQ(opening.shiftHz, c.shiftHz) << c.what;
        EXPECT_EQ(opening.widths, c.table) << c.what;
        EXPECT_EQ(opening.widthIndex, c.widthIndex) << c.what;
        // Opening changes nothing on the radio and leaves polling alone.
        EXPECT_EQ(radio.heard,
                  (std::vector<Heard>{{"?IS0", false}, {"?MD0", false}, {"?SH0", false}}))
            << c.what;
    }
}

TEST(ShiftWidthResets, SendTheDefaultsAndReadBackWithPollingPaused) {
    RecordingRadio radio({{"IS0", "IS00+0100"}, {"SH0", "SH0013"}});
    // The result is the value read back after the reset, 100 here, not the 0 that was sent.
    EXPECT_EQ(ShiftAfterReset(radio), 100);
    EXPECT_EQ(radio.heard, (std::vector<Heard>{{"IS00+0000", true}, {"?IS0", true}}));
    EXPECT_FALSE(radio.paused);

    radio.heard.clear();
    EXPECT_EQ(WidthAfterReset(radio), 13);
    EXPECT_EQ(radio.heard, (std::vector<Heard>{{"SH0000", true}, {"?SH0", true}}));
    EXPECT_FALSE(radio.paused);

    // Both in one pause, shift first.
    radio.heard.clear();
    // One pause covers both resets, each followed by its own read-back.
    const ShiftAndWidth both = BothAfterReset(radio);
    EXPECT_EQ(both.shiftHz, 100);
    EXPECT_EQ(both.widthIndex, 13);
    EXPECT_EQ(radio.heard,
              (std::vector<Heard>{
                  {"IS00+0000", true}, {"?IS0", true}, {"SH0000", true}, {"?SH0", true}}));
    EXPECT_FALSE(radio.paused);
}

TEST(ShiftWidthResets, FallBackToZeroAndOneWithoutAnswers) {
    RecordingRadio silent;
    silent.paused = true;  // another window's pause ends as well
    const ShiftAndWidth both = BothAfterReset(silent);
    EXPECT_EQ(both.shiftHz, 0);
    EXPECT_EQ(both.widthIndex, 1);
    // The pause is lifted at the end even though it was set before the call.
    EXPECT_FALSE(silent.paused);

    RecordingRadio odd({{"IS0", "IS00-2000"}, {"SH0", "SH0000"}});
    // Read-backs are clamped as on opening: -2000 becomes -1200 and index 0 becomes 1.
    EXPECT_EQ(ShiftAfterReset(odd), -1200);
    EXPECT_EQ(WidthAfterReset(odd), 1);
}

}  // namespace
}  // namespace popup_test
