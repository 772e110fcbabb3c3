/*
 * Tests for the contour logic. `ContourControl` queries the switch, sends its opposite, then reads
 * three row values from the radio, using defaults for answers it cannot read and clamping the rest
 * to range. Toggling after that flips what it last sent without asking the radio again. The row
 * table's formats turn slider values into labels and commands.
 */
#include "popups/contour_logic.h"

#include <gtest/gtest.h>

#include "popups/value_texts.h"
#include "recording_radio.h"

namespace popups {
namespace {

using popup_test::Answers;
using popup_test::Heard;
using popup_test::RecordingRadio;
using Values = std::array<int, 3>;

TEST(ContourControl, OpeningSendsTheOppositeOfTheSwitch) {
    struct Case {
        const char* answer;
        const char* sent;
        bool on;
        const char* label;
    };
    // An empty answer or a short one like "CO00" counts as off, so opening sends "CO000001" and
    // the control shows On.
    const Case cases[] = {
        {"CO000001", "CO000000", false, "Contour: Off"},
        {"CO000000", "CO000001", true, "Contour: On"},
        {"", "CO000001", true, "Contour: On"},      // no answer counts as off
        {"CO00", "CO000001", true, "Contour: On"},  // nor does a short one
    };
    for (const Case& c : cases) {
        RecordingRadio radio(Answers{{"CO00", c.answer}});
        const ContourControl control(radio);
        // The order is fixed: the switch query, the opposite switch command, then the "CO01",
        // "EX030203" and "EX030202" queries.
        EXPECT_EQ(radio.heard, (std::vector<Heard>{
                                   {"?CO00"}, {c.sent}, {"?CO01"}, {"?EX030203"}, {"?EX030202"}}))
            << c.answer;
        EXPECT_EQ(control.on(), c.on) << c.answer;
        EXPECT_EQ(control.ButtonLabel(), c.label) << c.answer;
        EXPECT_FALSE(radio.paused) << c.answer;
    }
}

TEST(ContourControl, ReadsTheRowsWithDefaultsAndLimits) {
    struct Case {
        const char* what;
        Answers answers;
        Values values;
    };
    // The defaults are 1000, 5 and 0. The ranges are 10 to 3200 Hz, 1 to 11, and -40 to 20 dB, so
    // "CO010005" reads 5 and becomes 10, and "+25" becomes 20.
    const Case cases[] = {
        {"real answers",
         {{"CO01", "CO011500"}, {"EX030203", "EX03020307"}, {"EX030202", "EX030202-12"}},
         {1500, 7, -12}},
        {"positive level with its sign", {{"EX030202", "EX030202+05"}}, {1000, 5, 5}},
        {"no answers: the defaults", {}, {1000, 5, 0}},
        {"short answers",
         {{"CO01", "CO01"}, {"EX030203", "EX030203"}, {"EX030202", "EX03020"}},
         {1000, 5, 0}},
        {"unreadable answers",
         {{"CO01", "CO01abcd"}, {"EX030203", "EX030203--"}, {"EX030202", "EX030202+x"}},
         {1000, 5, 0}},
        {"below the ranges",
         {{"CO01", "CO010005"}, {"EX030203", "EX03020300"}, {"EX030202", "EX030202-50"}},
         {10, 1, -40}},
        {"above the ranges",
         {{"CO01", "CO013500"}, {"EX030203", "EX03020312"}, {"EX030202", "EX030202+25"}},
         {3200, 11, 20}},
        {"at the ends",
         {{"CO01", "CO013200"}, {"EX030203", "EX03020301"}, {"EX030202", "EX030202-40"}},
         {3200, 1, -40}},
    };
    for (const Case& c : cases) {
        RecordingRadio radio(c.answers);
        const ContourControl control(radio);
        EXPECT_EQ(control.values(), c.values) << c.what;
    }
}

TEST(ContourControl, TheButtonSendsTheOppositeOfWhatItLastSentPaused) {
    RecordingRadio radio(Answers{{"CO00", "CO000001"}});
    ContourControl control(radio);
    radio.heard.clear();
    // Clearing the answers shows that `Toggle` works from the control's own state. The radio said
    // on, opening sent off, so the first `Toggle` sends on.
    radio.answers.clear();  // the radio is not asked again
    control.Toggle();
    EXPECT_TRUE(control.on());
    EXPECT_EQ(control.ButtonLabel(), "Contour: On");
    control.Toggle();
    EXPECT_FALSE(control.on());
    EXPECT_EQ(control.ButtonLabel(), "Contour: Off");
    EXPECT_EQ(radio.heard, (std::vector<Heard>{{"CO000001", true}, {"CO000000", true}}));
    EXPECT_FALSE(radio.paused);
}

TEST(ContourRows, LabelsAndCommandsOfTheSliderValues) {
    struct Case {
        std::size_t row;
        int value;
        const char* label;
        const char* command;
    };
    // Row 0 prints four digits with " Hz" and row 1 prints two digits with no unit. Row 2 prints a
    // signed two-digit level with " dB", so zero is "+0 dB" and the command ends in "+00".
    const Case cases[] = {
        {0, 10, "10 Hz", "CO010010"},     {0, 1000, "1000 Hz", "CO011000"},
        {0, 3200, "3200 Hz", "CO013200"}, {1, 1, "1", "EX03020301"},
        {1, 11, "11", "EX03020311"},      {2, -40, "-40 dB", "EX030202-40"},
        {2, -5, "-5 dB", "EX030202-05"},  {2, 0, "+0 dB", "EX030202+00"},
        {2, 5, "+5 dB", "EX030202+05"},   {2, 20, "+20 dB", "EX030202+20"},
    };
    for (const Case& c : cases) {
        // `at` throws for a row index past the table, which would end the test with an exception
        // instead of reading past the array.
        const ContourRow& row = kContourRows.at(c.row);
        EXPECT_EQ(Printed(row.labelFormat, c.value), c.label) << row.name << " " << c.value;
        EXPECT_EQ(Printed(row.commandFormat, c.value), c.command) << row.name << " " << c.value;
    }
}

}  // namespace
}  // namespace popups
