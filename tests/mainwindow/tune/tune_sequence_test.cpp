#include "mainwindow/tune/tune_sequence.h"

#include <gtest/gtest.h>

namespace mainwindow {
namespace {

// The default Morse table's letters and digits that the cases below use.
const MorseUnits kMorse{{'E', 1}, {'T', 3}, {'W', 9}, {'1', 17}, {'A', 5}};

TEST(CallSignSendMs, UnitsAtThirtyFiveWordsPerMinutePlusHalfASecond) {
    struct Case {
        const char* callSign;
        int ms;
    };
    const Case cases[] = {
        {"ET", 740},     // 1 + 3 + 3 gaps = 7 units of 240/7 ms
        {"E", 534},      // one character, no gap: 34.3 ms truncated
        {"", 500},       // nothing to send still waits the tail
        {"E?", 877},     // a character not in the table counts 7: 1 + 7 + 3 = 11
        {"e", 740},      // case counts: lower-case e is not E
        {"W1AW", 2180},  // 9 + 17 + 5 + 9 + 3 * 3 = 49 units
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CallSignSendMs(c.callSign, kMorse), c.ms) << c.callSign;
    }
}

TEST(ApplyTuneSettingsRows, ReadsTheFirstRowLeniently) {
    struct Case {
        core::TextRow row;
        std::string tunePower;
        int tunerType;
        std::string callSign;
    };
    // Each case starts from tuner type 5 and call sign "OLD".
    const Case cases[] = {
        {{{"tune_power", "25"}, {"use_internal_tuner", "0"}, {"call_sign", "  DL1ABC "}},
         "025",
         0,
         "DL1ABC"},
        {{{"tune_power", ""}, {"use_internal_tuner", ""}, {"call_sign", ""}}, "010", 5, ""},
        {{{"tune_power", "abc"}, {"use_internal_tuner", "x"}}, "010", 5, ""},
        {{}, "010", 0, ""},  // every column missing: "10", "0", empty
        {{{"tune_power", " 7W"}, {"use_internal_tuner", "2"}, {"call_sign", "\tK1 "}},
         "007",
         2,
         "\tK1"},
        // The radio takes 5 to 100 W; anything else would be sent cut to three characters.
        {{{"tune_power", "5"}}, "005", 0, ""},
        {{{"tune_power", "100"}}, "100", 0, ""},
        {{{"tune_power", "4"}}, "010", 0, ""},
        {{{"tune_power", "101"}}, "010", 0, ""},
        {{{"tune_power", "1000"}}, "010", 0, ""},
        {{{"tune_power", "0"}}, "010", 0, ""},
        {{{"tune_power", "-5"}}, "010", 0, ""},
    };
    for (const Case& c : cases) {
        TuneSettings settings;
        settings.tunerType = 5;
        settings.callSign = "OLD";
        ApplyTuneSettingsRows(settings, {c.row, {{"tune_power", "99"}}});
        EXPECT_EQ(settings.tunePower, c.tunePower) << ::testing::PrintToString(c.row);
        EXPECT_EQ(settings.tunerType, c.tunerType);
        EXPECT_EQ(settings.callSign, c.callSign);
    }

    TuneSettings untouched;
    untouched.tunePower = "050";
    untouched.tunerType = 1;
    untouched.callSign = "OLD";
    ApplyTuneSettingsRows(untouched, {});
    EXPECT_EQ(untouched.tunePower, "050");
    EXPECT_EQ(untouched.tunerType, 1);
    EXPECT_EQ(untouched.callSign, "OLD");
}

TEST(MorseUnitsFromRows, FirstCharacterKeysAndSevenForNoNumber) {
    const MorseUnits units = MorseUnitsFromRows({{{"character", "A"}, {"units", "5"}},
                                                 {{"character", "B"}, {"units", "x"}},
                                                 {{"character", "CH"}, {"units", "15"}},
                                                 {{"character", "C"}, {"units", "11"}},
                                                 {{"character", ""}, {"units", "3"}},
                                                 {{"units", "4"}}});
    EXPECT_EQ(units, (MorseUnits{{'A', 5}, {'B', 7}, {'C', 11}}));
}

TEST(RefusesTune, ExternalTunersOnly) {
    EXPECT_FALSE(RefusesTune(0));
    EXPECT_TRUE(RefusesTune(1));
    EXPECT_TRUE(RefusesTune(2));
    EXPECT_FALSE(RefusesTune(3));
}

TEST(CarrierAndRestore, CommandsAndPauses) {
    EXPECT_EQ(CarrierStartCommands("010", false),
              (CommandSequence{{"PC010", 0}, {"MD03", 100}, {"BI1", 100}}));
    EXPECT_EQ(CarrierStartCommands("100", true),
              (CommandSequence{{"PC100", 0}, {"MD13", 100}, {"BI1", 100}}));

    EXPECT_EQ(RestoreCommands({5, '2', 0, false}),
              (CommandSequence{{"TX0", 50}, {"PC005", 0}, {"BI0", 0}, {"MD02", 0}}));
    EXPECT_EQ(RestoreCommands({100, 'C', 1, true}),
              (CommandSequence{{"TX0", 50}, {"PC100", 0}, {"BI1", 0}, {"MD1C", 0}}));
    // No mode, or no power, had been read at the press.
    EXPECT_EQ(RestoreCommands({50, 0, 0, false}),
              (CommandSequence{{"TX0", 50}, {"PC050", 0}, {"BI0", 0}}));
    EXPECT_EQ(RestoreCommands({0, '2', 1, false}),
              (CommandSequence{{"TX0", 50}, {"BI1", 0}, {"MD02", 0}}));
}

TEST(IdentificationCommands, SendsTheCallSignThenPutsTheKeyerBack) {
    EXPECT_EQ(IdentificationCommands("ET", kMorse, {"KS025", "KM5CQ TEST", "EX0202101"}),
              (CommandSequence{{"EX0202100", 50},
                               {"KS035", 50},
                               {"KM5de ET", 100},
                               {"KYA", 740, true},  // only once the memory holds the call sign
                               {"KS025", 50},
                               {"KM5CQ TEST", 50},
                               {"EX0202101", 0}}));
    // An empty memory is not written back; its pause stays.
    EXPECT_EQ(IdentificationCommands("E", kMorse, {"KS020", "KM5", "EX0202100"}),
              (CommandSequence{{"EX0202100", 50},
                               {"KS035", 50},
                               {"KM5de E", 100},
                               {"KYA", 534, true},
                               {"KS020", 100},
                               {"EX0202100", 0}}));
    // A menu that could not be read is put back as 0.
    EXPECT_EQ(IdentificationCommands("E", kMorse, {"KS020", "KM5X", ""}).back(),
              (TimedCommand{"EX0202100", 0}));
    EXPECT_EQ(IdentificationCommands("E", kMorse, {"KS020", "KM5X", "EX020210"}).back(),
              (TimedCommand{"EX0202100", 0}));
}

TEST(IdentificationCommands, NothingWhenSpeedOrMemoryCouldNotBeRead) {
    const IdAnswers failed[] = {
        {"", "KM5CQ", "EX0202101"},
        {"KS", "KM5CQ", "EX0202101"},  // no speed after the echo
        {"KS025", "", "EX0202101"},
        {"", "", ""},
    };
    for (const IdAnswers& answers : failed) {
        EXPECT_TRUE(IdentificationCommands("ET", kMorse, answers).empty())
            << answers.keyerSpeed << " / " << answers.keyerMessage;
    }
}

}  // namespace
}  // namespace mainwindow
