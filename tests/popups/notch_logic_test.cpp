/*
 * Checks NotchControl and the notch step helpers against a RecordingRadio, which answers queries
 * from a map and notes each query and send with the poll pause as it stood. Constructing a
 * NotchControl reads the switch with BP00, sends the opposite state with polling paused, then
 * reads the width with EX030204 and the step with BP01 unpaused. The tables show how each answer
 * is parsed, what stands in for missing or malformed text, and which commands the toggle and width
 * buttons send afterwards.
 */
#include "popups/notch_logic.h"

#include <gtest/gtest.h>

#include "recording_radio.h"

namespace popups {
namespace {

using popup_test::Answers;
using popup_test::Heard;
using popup_test::RecordingRadio;

TEST(NotchControl, OpeningSendsTheOppositeOfTheSwitchPaused) {
    struct Case {
        const char* answer;
        const char* sent;
        bool on;
        const char* label;
    };
    // The digits after "BP00" decide: any number but zero reads as on, while empty, short or
    // non-numeric text reads as off, so opening sends BP00001.
    const Case cases[] = {
        {"BP00001", "BP00000", false, "Notch OFF"},
        {"BP00000", "BP00001", true, "Notch  ON "},
        {"", "BP00001", true, "Notch  ON "},      // no answer counts as off
        {"BP00", "BP00001", true, "Notch  ON "},  // nor does a short one
        {"BP00abc", "BP00001", true, "Notch  ON "},
        {"BP00002", "BP00000", false, "Notch OFF"},  // any number but 0 is on
    };
    for (const Case& c : cases) {
        RecordingRadio radio(Answers{{"BP00", c.answer}});
        const NotchControl control(radio);
        // Paused for the send alone: the queries after it let polling run again.
        EXPECT_EQ(radio.heard,
                  (std::vector<Heard>{{"?BP00"}, {c.sent, true}, {"?EX030204"}, {"?BP01"}}))
            << c.answer;
        // on() reports the state just sent, the opposite of the answer.
        EXPECT_EQ(control.on(), c.on) << c.answer;
        // The labels are compared exactly, spaces included.
        EXPECT_EQ(control.ToggleLabel(), c.label) << c.answer;
        EXPECT_FALSE(radio.paused) << c.answer;
    }
}

TEST(NotchControl, ReadsTheWidthFromItsOneDigit) {
    struct Case {
        const char* answer;
        bool wide;
    };
    // Only the ninth character counts: any digit but 0 is wide, so "EX03020401" is narrow and
    // "EX03020410" wide, and a missing or non-digit character is narrow.
    const Case cases[] = {
        {"EX0302041", true},  {"EX0302040", false}, {"", false},           {"EX030204", false},
        {"EX030204x", false}, {"EX0302042", true},  {"EX03020401", false},  // one digit only
        {"EX03020410", true},
    };
    for (const Case& c : cases) {
        RecordingRadio radio(Answers{{"EX030204", c.answer}});
        EXPECT_EQ(NotchControl(radio).wide(), c.wide) << c.answer;
    }
}

TEST(NotchControl, ReadsTheStepWithItsDefaultAndLimits) {
    struct Case {
        const char* answer;
        int step;
    };
    // Three digits after "BP01", limited to 1 to 320: "000" gives 1 and "999" gives 320; a short
    // or non-numeric answer gives 160.
    const Case cases[] = {
        {"BP01200", 200}, {"BP01320", 320}, {"BP01001", 1}, {"BP01000", 1},
        {"BP01999", 320}, {"", 160},        {"BP01", 160},  {"BP01abc", 160},
    };
    for (const Case& c : cases) {
        RecordingRadio radio(Answers{{"BP01", c.answer}});
        EXPECT_EQ(NotchControl(radio).step(), c.step) << c.answer;
    }
}

TEST(NotchControl, ToggleAndWidthSendPaused) {
    RecordingRadio radio(Answers{{"BP00", "BP00001"}});
    NotchControl control(radio);
    // Drops the opening's exchanges so only the button sends are compared.
    radio.heard.clear();
    control.SetOn(true);
    EXPECT_EQ(control.ToggleLabel(), "Notch  ON ");
    control.SelectWidth(0);
    control.SelectWidth(1);
    control.SetOn(false);
    EXPECT_EQ(control.ToggleLabel(), "Notch OFF");
    // Each send is paused on its own, and the pause is lifted after the last.
    EXPECT_EQ(radio.heard,
              (std::vector<Heard>{
                  {"BP00001", true}, {"EX0302040", true}, {"EX0302041", true}, {"BP00000", true}}));
    EXPECT_FALSE(radio.paused);
}

TEST(NotchStep, LabelInHzAndTheCommandThreeDigits) {
    struct Case {
        int step;
        const char* label;
        const char* command;
    };
    // The label is the step times ten in Hz, and the command pads the step to three digits: 1
    // becomes "10 Hz" and "BP01001".
    const Case cases[] = {
        {1, "10 Hz", "BP01001"},
        {160, "1600 Hz", "BP01160"},
        {200, "2000 Hz", "BP01200"},
        {320, "3200 Hz", "BP01320"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NotchStepLabel(c.step), c.label) << c.step;
        EXPECT_EQ(NotchStepCommand(c.step), c.command) << c.step;
    }
}

}  // namespace
}  // namespace popups
