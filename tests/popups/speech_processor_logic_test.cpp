/*
 * Checks the speech processor logic against a RecordingRadio that answers from a table and records
 * each command it hears with its flag. ReadProcessor is judged by the on state, the level and the
 * exact queries it asked. The switch and level senders are judged by the commands heard, in order,
 * and by the radio's pause flag afterwards. Levels come out clamped to 1..100, whether read from
 * the radio or remembered.
 */
#include "popups/speech_processor_logic.h"

#include <gtest/gtest.h>

#include "recording_radio.h"

namespace popup_test {
namespace {

using namespace popups;

TEST(ReadProcessor, AsksForTheLevelOnlyWhenTheProcessorIsOn) {
    struct Case {
        const char* what;
        Answers answers;
        int remembered;
        bool on;
        int level;
        std::vector<Heard> asked;
    };
    // Only "PR0" is asked when its answer is missing, unreadable or says off; "PL" follows only an
    // answer of "PR01".
    const std::vector<Heard> switchOnly{{"?PR0", false}};
    const std::vector<Heard> both{{"?PR0", false}, {"?PL", false}};
    // Any unusable "PL" answer falls back to the remembered level, clamped. Remembered 250 with no
    // level gives 100 and remembered -5 gives 1, while a radio level of 150 gives 100 and one of
    // 000 gives 1.
    const Case cases[] = {
        {"off", {{"PR0", "PR00"}, {"PL", "PL050"}}, 1, false, 1, switchOnly},
        {"on", {{"PR0", "PR01"}, {"PL", "PL050"}}, 1, true, 50, both},
        {"no answer", {}, 37, false, 37, switchOnly},
        {"short answer", {{"PR0", "PR0"}}, 37, false, 37, switchOnly},
        {"no number", {{"PR0", "PR0X"}}, 37, false, 37, switchOnly},
        {"on without a level", {{"PR0", "PR01"}}, 37, true, 37, both},
        {"on with a short level", {{"PR0", "PR01"}, {"PL", "PL"}}, 37, true, 37, both},
        {"on with no number", {{"PR0", "PR01"}, {"PL", "PL--"}}, 37, true, 37, both},
        {"a level above 100", {{"PR0", "PR01"}, {"PL", "PL150"}}, 37, true, 100, both},
        {"a level of 0", {{"PR0", "PR01"}, {"PL", "PL000"}}, 37, true, 1, both},
        {"a remembered 0", {{"PR0", "PR00"}}, 0, false, 1, switchOnly},
        {"a remembered -5", {{"PR0", "PR00"}}, -5, false, 1, switchOnly},
        {"a remembered 250", {{"PR0", "PR00"}}, 250, false, 100, switchOnly},
        {"on and no level, remembered 250", {{"PR0", "PR01"}}, 250, true, 100, both},
    };
    for (const Case& c : cases) {
        RecordingRadio radio(c.answers);
        const ProcessorOpening opening = ReadProcessor(radio, c.remembered);
        EXPECT_EQ(opening.on, c.on) << c.what;
        EXPECT_EQ(opening.level, c.level) << c.what;
        EXPECT_EQ(radio.heard, c.asked) << c.what;
    }
}

TEST(SwitchProcessor, OnRestoresTheRememberedLevelOffSendsOnlyTheSwitch) {
    struct Case {
        int remembered;
        const char* level;
        int shown;
    };
    // The remembered level is clamped before it is sent and returned: 0 goes out as "PL001" and
    // shows 1, and 150 goes out as "PL100" and shows 100.
    const Case cases[] = {{37, "PL037", 37}, {0, "PL001", 1}, {150, "PL100", 100}};
    for (const Case& c : cases) {
        RecordingRadio radio;
        EXPECT_EQ(SwitchProcessorOn(radio, c.remembered), c.shown);
        // The switch goes first and then the level, both heard with the flag set, and radio.paused
        // is false again afterwards.
        EXPECT_EQ(radio.heard, (std::vector<Heard>{{"PR01", true}, {c.level, true}}));
        EXPECT_FALSE(radio.paused);
    }
    RecordingRadio radio;
    SwitchProcessorOff(radio);
    EXPECT_EQ(radio.heard, (std::vector<Heard>{{"PR00", true}}));
    EXPECT_FALSE(radio.paused);
}

TEST(SendProcessorLevel, TheLevelThenTheSwitchWhenOffLeavingThePauseAlone) {
    // Each command carries the pause state the radio already had, and SendProcessorLevel leaves
    // that state unchanged.
    for (bool paused : {false, true}) {
        RecordingRadio radio;
        radio.paused = paused;
        SendProcessorLevel(radio, 64, false);
        // With the third argument true the level is followed by "PR01"; with false the level goes
        // alone.
        SendProcessorLevel(radio, 5, true);
        SendProcessorLevel(radio, 100, false);
        EXPECT_EQ(radio.heard,
                  (std::vector<Heard>{
                      {"PL064", paused}, {"PL005", paused}, {"PR01", paused}, {"PL100", paused}}));
        EXPECT_EQ(radio.paused, paused);
    }
    // Levels are zero-padded to three digits.
    EXPECT_EQ(ProcessorLevelCommand(1), "PL001");
}

}  // namespace
}  // namespace popup_test
