/*
 * Tests for the APF logic, run against a `RecordingRadio` that answers queries from a table and
 * records what it hears. Queries are recorded with a leading '?'. Commands carry a flag, and the
 * tests expect it to be true when the command went out with polling paused.
 */
#include "popups/apf_logic.h"

#include <gtest/gtest.h>

#include "recording_radio.h"

namespace popups {
namespace {

using popup_test::Answers;
using popup_test::Heard;
using popup_test::RecordingRadio;

TEST(OpenApf, TogglesTheApfAndReadsTheStep) {
    struct Case {
        const char* what;
        Answers answers;
        std::vector<Heard> heard;
        int width;
        int step;
    };
    // Opening reads the switch with "CO02" and sends the opposite state. Switching on also sets
    // medium width with "EX0302011"; switching off leaves the width alone. The step is always
    // queried with "CO03", with 25 when there is no answer.
    const Case cases[] = {
        {"on: switched off",
         {{"CO02", "CO020001"}, {"CO03", "CO030037"}},
         {{"?CO02"}, {"CO020000"}, {"?CO03"}},
         kApfOff,
         37},
        {"off: switched on with medium width",
         {{"CO02", "CO020000"}, {"CO03", "CO030000"}},
         {{"?CO02"}, {"CO020001"}, {"EX0302011"}, {"?CO03"}},
         kApfMedium,
         0},
        // The radio's state is unknown: switching on would overwrite the width menu setting.
        {"no answer: nothing sent, the defaults shown", {}, {{"?CO02"}, {"?CO03"}}, kApfOff, 25},
        {"no answer to the switch, the step read all the same",
         {{"CO03", "CO030050"}},
         {{"?CO02"}, {"?CO03"}},
         kApfOff,
         50},
        {"a short switch answer that does not end in 1 counts as off",
         {{"CO02", "CO02"}, {"CO03", "CO030025"}},
         {{"?CO02"}, {"CO020001"}, {"EX0302011"}, {"?CO03"}},
         kApfMedium,
         25},
    };
    // Every case uses a fresh radio, and `paused` must end up false. So `OpenApf` never leaves
    // polling paused, even when it sends a command.
    for (const Case& c : cases) {
        RecordingRadio radio(c.answers);
        const ApfOpening opening = OpenApf(radio);
        EXPECT_EQ(radio.heard, c.heard) << c.what;
        EXPECT_EQ(opening.width, c.width) << c.what;
        EXPECT_EQ(opening.step, c.step) << c.what;
        EXPECT_FALSE(radio.paused) << c.what;
    }
}

TEST(OpenApf, StepAnswersThatAreShortUnreadableOrOutOfRange) {
    struct Case {
        const char* answer;
        int step;
    };
    // The step is clamped to 0 through 50: 51, 99 and 9912 all become 50, and -5 becomes 0.
    // Answers shorter than 8 characters, such as "CO03003", or unreadable ones fall back to 25.
    const Case cases[] =
        {
            {"CO030037", 37},   {"CO0300", 25},   {"CO03003", 25},  {"CO03", 25},
            {"CO0300ab", 25},   {"CO030051", 50}, {"CO030099", 50}, {"CO0300-5", 0},
            {"CO03009912", 50},  // a longer number than the radio sends, limited as well
        };
    for (const Case& c : cases) {
        RecordingRadio radio(Answers{{"CO02", "CO020001"}, {"CO03", c.answer}});
        EXPECT_EQ(OpenApf(radio).step, c.step) << c.answer;
    }
    // Limited before it is shown, the label says what the slider's end means.
    RecordingRadio radio(Answers{{"CO03", "CO030077"}});
    // This radio has no "CO02" answer, so the switch stays untouched. The step 77 is clamped to
    // 50, and the label shows that as +250 Hz.
    EXPECT_EQ(ApfStepLabel(OpenApf(radio).step), "+250 Hz");
}

TEST(SelectApfWidth, SwitchesAndSetsTheWidthWithPollingPaused) {
    struct Case {
        int width;
        std::vector<Heard> heard;
    };
    // Off sends only "CO020000". Each width switches on first and then sends "EX030201" with 0, 1
    // or 2, all while paused. Widths outside 0 through 3 send nothing.
    const Case cases[] = {
        {kApfOff, {{"CO020000", true}}},
        {kApfNarrow, {{"CO020001", true}, {"EX0302010", true}}},
        {kApfMedium, {{"CO020001", true}, {"EX0302011", true}}},
        {kApfWide, {{"CO020001", true}, {"EX0302012", true}}},
        {4, {}},
        {-1, {}},
    };
    for (const Case& c : cases) {
        RecordingRadio radio;
        SelectApfWidth(radio, c.width);
        EXPECT_EQ(radio.heard, c.heard) << c.width;
        EXPECT_FALSE(radio.paused) << c.width;
    }
}

TEST(ApfStep, LabelIsTheOffsetFromTheCentreAndTheCommandTwoDigits) {
    struct Case {
        int step;
        const char* label;
        const char* command;
    };
    // The label is (step − 25) × 10 Hz with a sign, so 37 gives +120 Hz and 0 gives -250 Hz. Zero
    // is shown as "+0 Hz". The command pads the step to two digits after "CO0300".
    const Case cases[] = {
        {0, "-250 Hz", "CO030000"},  {5, "-200 Hz", "CO030005"}, {24, "-10 Hz", "CO030024"},
        {25, "+0 Hz", "CO030025"},   {30, "+50 Hz", "CO030030"}, {37, "+120 Hz", "CO030037"},
        {50, "+250 Hz", "CO030050"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ApfStepLabel(c.step), c.label) << c.step;
        EXPECT_EQ(ApfStepCommand(c.step), c.command) << c.step;
    }
}

}  // namespace
}  // namespace popups
