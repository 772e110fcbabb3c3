/*
 * Tests for the clarifier logic: the text and command for each offset, reading offsets back from
 * answers, and the commands for the switch and reset. Everything runs against a `RecordingRadio`,
 * which records queries and commands together with whether polling was paused.
 */
#include "popups/clarifier_logic.h"

#include <gtest/gtest.h>

#include "popups/value_texts.h"
#include "recording_radio.h"

namespace popup_test {
namespace {

using namespace popups;

TEST(ClarOffset, TextsAndCommandsOfEitherSide) {
    struct Case {
        ClarSide side;
        int hz;
        const char* command;
        const char* text;
    };
    // The main side uses the "CF001" prefix and the sub side uses "CF101", followed by a sign and
    // four digits. The text carries a sign except at zero.
    const Case cases[] = {
        {ClarSide::Main, 150, "CF001+0150", "+150 Hz"},
        {ClarSide::Main, -20, "CF001-0020", "-20 Hz"},
        {ClarSide::Main, 0, "CF001+0000", "0 Hz"},  // no sign on zero
        {ClarSide::Main, 5, "CF001+0005", "+5 Hz"},
        {ClarSide::Sub, 9999, "CF101+9999", "+9999 Hz"},
        {ClarSide::Sub, -9999, "CF101-9999", "-9999 Hz"},
        {ClarSide::Sub, 0, "CF101+0000", "0 Hz"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClarOffsetCommand(c.side, c.hz), c.command) << c.hz;
        EXPECT_EQ(ClarOffsetText(c.hz), c.text) << c.hz;
    }
}

TEST(ClarOffset, ReadFromPositionFiveWithinTheRange) {
    struct Case {
        const char* answer;
        int hz;
    };
    // Reading starts at position 5 and the result is clamped to ±9999, so "CF00112345" gives 9999.
    // Missing or unreadable numbers give 0. An unsigned single digit, as in "CF0017", still reads
    // as 7.
    const Case cases[] = {
        {"CF001+0150", 150},
        {"CF001-0020", -20},
        {"CF101+0000", 0},
        {"CF001", 0},
        {"", 0},
        {"CF001X", 0},
        {"CF001+ABCD", 0},
        {"CF00112345", 9999},
        {"CF001-99999", -9999},
        {"CF001+9999", 9999},
        {"CF0017", 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FieldValue(ClarOffsetField(ClarSide::Main), c.answer), c.hz) << c.answer;
    }
}

TEST(ReadClarOffsets, AsksForTheSubSideOnlyInSplit) {
    // Both answers are present, so in the single case the missing "CF101" query shows that the sub
    // side was skipped, not left unanswered.
    const Answers answers{{"CF001", "CF001+0150"}, {"CF101", "CF101-0300"}};
    RecordingRadio single(answers);
    ClarifierOpening opening = ReadClarOffsets(single, false);
    EXPECT_EQ(opening.mainOffsetHz, 150);
    EXPECT_EQ(opening.subOffsetHz, 0);
    EXPECT_EQ(single.heard, (std::vector<Heard>{{"?CF001", false}}));

    RecordingRadio split(answers);
    opening = ReadClarOffsets(split, true);
    EXPECT_EQ(opening.mainOffsetHz, 150);
    EXPECT_EQ(opening.subOffsetHz, -300);
    EXPECT_EQ(split.heard, (std::vector<Heard>{{"?CF001", false}, {"?CF101", false}}));

    // A radio with no answers gives 0 on both sides, not an error.
    RecordingRadio silent;
    opening = ReadClarOffsets(silent, true);
    EXPECT_EQ(opening.mainOffsetHz, 0);
    EXPECT_EQ(opening.subOffsetHz, 0);
}

TEST(SendClarState, BothSwitchesToTheMainSideAndInSplitTheSubSidePaused) {
    struct Case {
        bool split;
        bool rxOn;
        bool txOn;
        std::vector<Heard> sent;
    };
    // The switch command puts the Rx digit first and the Tx digit second, between "CF000" and
    // "000": Rx on and Tx off gives "CF00010000". In split the same pair also goes to "CF100", and
    // every command is sent paused.
    const Case cases[] = {
        {false, true, true, {{"CF00011000", true}}},
        {false, true, false, {{"CF00010000", true}}},
        {false, false, true, {{"CF00001000", true}}},
        {false, false, false, {{"CF00000000", true}}},
        {true, true, true, {{"CF00011000", true}, {"CF10011000", true}}},
        {true, false, true, {{"CF00001000", true}, {"CF10001000", true}}},
    };
    for (const Case& c : cases) {
        RecordingRadio radio;
        SendClarState(radio, c.split, c.rxOn, c.txOn);
        EXPECT_EQ(radio.heard, c.sent) << c.split << c.rxOn << c.txOn;
        EXPECT_FALSE(radio.paused);
    }
}

// Reset touches only the side it is given. After each call, polling is no longer paused.
TEST(ResetClarOffset, SendsZeroToItsSideAlonePaused) {
    RecordingRadio radio;
    ResetClarOffset(radio, ClarSide::Main);
    EXPECT_EQ(radio.heard, (std::vector<Heard>{{"CF001+0000", true}}));
    EXPECT_FALSE(radio.paused);
    radio.heard.clear();
    ResetClarOffset(radio, ClarSide::Sub);
    EXPECT_EQ(radio.heard, (std::vector<Heard>{{"CF101+0000", true}}));
    EXPECT_FALSE(radio.paused);
}

// "ON" is padded with a space on each side to stand in for the extra letter of "OFF". The two
// labels differ by one character, which is why they are only about as wide.
TEST(OnOffLabel, KeepsBothStatesAboutAsWide) {
    EXPECT_EQ(OnOffLabel("Rx Clar", true), "Rx Clar  ON ");
    EXPECT_EQ(OnOffLabel("Rx Clar", false), "Rx Clar OFF");
    EXPECT_EQ(OnOffLabel("Tx Clar", true), "Tx Clar  ON ");
    EXPECT_EQ(OnOffLabel("Processor", false), "Processor OFF");
}

}  // namespace
}  // namespace popup_test
