// The Options menu's tables and the commands its radio items send.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mainwindow/bar/readouts.h"
#include "mainwindow/menus/menu_marks.h"
#include "mainwindow/menus/options_menu_table.h"
#include "mainwindow/menus/radio_settings.h"

namespace mainwindow {
namespace {

// The menu as one line per row: "label #id" for items with their own identifier, "label >" for
// submenus, "label [x]" for check items, "--" for separators.
std::vector<std::string> Outline() {
    std::vector<std::string> lines;
    for (const OptionsMenuRow& row : kOptionsMenu) {
        std::string line(row.label);
        switch (row.kind) {
            case ItemKind::Separator:
                line = "--";
                break;
            case ItemKind::Submenu:
                line += " >";
                break;
            // "[x]" marks a checkable item, not a checked one; the table says nothing of state.
            case ItemKind::Check:
                line += " [x]";
                break;
            case ItemKind::Normal:
                break;
        }
        // Positive ids print as numbers and kStandardExit as "#exit". Any other id prints nothing,
        // which is how items without their own identifier appear in the expected outline.
        if (row.id > 0) {
            line += " #" + std::to_string(row.id);
        } else if (row.id == kStandardExit) {
            line += " #exit";
        }
        lines.push_back(line);
    }
    return lines;
}

TEST(OptionsMenu, ItemsInOrderWithTheirIdentifiersAndSeparators) {
    // Doubled separators stand as the table holds them, so adding or dropping one changes this
    // list.
    const std::vector<std::string> expected{
        "Quit #exit",
        "Hide #6159",
        "Next Monitor #6001",
        "--",
        "Configuration",
        "Change Server...",
        "Change Database...",
        "Radio Server >",
        "--",
        "About",
        "--",
        "--",
        "Mode...",
        "Band >",
        "Frequency",
        "Split [x] #6100",
        "Quick Split (5K shift)",
        "Swap VFO A/B",
        "Mouse Wheel Freq. Step >",
        "--",
        "--",
        "APF... [x] #6105",
        "Contour... [x] #6106",
        "Shift/Width... [x] #6102",
        "Clarifier... [x] #6107",
        "Notch [x] #6108",
        "Auto Notch (DNF) [x] #6101",
        "--",
        "--",
        "Speech Processor [x] #6109",
        "Break In [x] #6103",
        "Fine Tuning [x] #6104",
        "Roofing Filter >",
        "Attenuator >",
        "IPO (Preamp) >",
        "AGC >",
        "--",
        "--",
        "Active App Group >",
    };
    EXPECT_EQ(Outline(), expected);
}

// Each submenu row becomes "label #id", followed by " ?help" only when the help text is not empty.
std::vector<std::string> Describe(const std::vector<SubmenuRow>& rows) {
    std::vector<std::string> lines;
    for (const SubmenuRow& row : rows) {
        lines.push_back(row.label + " #" + std::to_string(row.id) +
                        (row.help.empty() ? "" : " ?" + row.help));
    }
    return lines;
}

TEST(OptionsMenu, SubmenusOfRadioItems) {
    const auto band = Describe(SubmenuRows(OptionsAction::Band));
    ASSERT_EQ(band.size(), 11u);
    // Band rows carry consecutive ids 6110 to 6120 and their two-digit band index as help, "00" to
    // "10".
    EXPECT_EQ(band.front(), "160M #6110 ?00");
    EXPECT_EQ(band.back(), " 6M #6120 ?10");  // the leading blank stays

    const auto steps = Describe(SubmenuRows(OptionsAction::WheelStep));
    EXPECT_EQ(steps, (std::vector<std::string>{"1 Hz #6132", "5 Hz #6133", "10 Hz #6134",
                                               "20 Hz #6135", "50 Hz #6136", "100 Hz #6137",
                                               "200 Hz #6138", "500 Hz #6139", "1000 Hz #6140"}));
    // Row 5 is the sixth of the nine steps listed above.
    EXPECT_EQ(InitialWheelStepRow(), 5);  // 100 Hz

    EXPECT_EQ(
        Describe(SubmenuRows(OptionsAction::RoofingFilter)),
        (std::vector<std::string>{"12 kHz #6141", "3 kHz #6142", "500 Hz #6143", "300 Hz #6144"}));
    EXPECT_EQ(Describe(SubmenuRows(OptionsAction::Attenuator)),
              (std::vector<std::string>{"Off #6145", "6 dB #6146", "12 dB #6147", "18 dB #6148"}));
    EXPECT_EQ(Describe(SubmenuRows(OptionsAction::Preamp)),
              (std::vector<std::string>{"Off #6149", "Amp1 #6150", "Amp2 #6151"}));
    EXPECT_EQ(Describe(SubmenuRows(OptionsAction::Agc)),
              (std::vector<std::string>{"Off #6152", "Fast #6153", "Mid #6154", "Slow #6155",
                                        "Auto #6156"}));
    // Items without a submenu give no rows.
    EXPECT_TRUE(SubmenuRows(OptionsAction::Split).empty());
}

// row is -1 for items without a submenu row. needsConnection and paused are checked against the
// action's rule whether or not a command comes back.
struct SettingCase {
    const char* what;
    OptionsAction action;
    RadioSnapshot radio;
    int row;
    bool checked;
    const char* command;  // nullptr: nothing is sent
    bool needsConnection;
    bool paused;
};

// Starts from a default snapshot and applies one change, so each case differs from idle in a
// single field.
RadioSnapshot With(void (*change)(RadioSnapshot&)) {
    RadioSnapshot radio;
    change(radio);
    return radio;
}

TEST(RadioSettings, CommandsAndRulesOfEachItem) {
    const RadioSnapshot idle;
    // The fine-tuning pair shows the toggle is taken from the cache: both pass checked false, yet
    // send FN0 and FN1. Band row 11 is one past the eleven rows, AGC row -1 is below its five, and
    // About is not a radio item; each of these sends nothing.
    const SettingCase cases[] = {
        {"split on toggles off", OptionsAction::Split,
         With([](RadioSnapshot& r) { r.split = true; }), -1, false, "ST0", true, false},
        {"split off toggles on", OptionsAction::Split, idle, -1, true, "ST1", true, false},
        {"quick split", OptionsAction::QuickSplit, idle, -1, false, "QS", false, false},
        {"swap with A selected", OptionsAction::SwapVfo, idle, -1, false, "VS1", true, false},
        {"swap with B selected", OptionsAction::SwapVfo,
         With([](RadioSnapshot& r) { r.vfoAIsMain = false; }), -1, false, "VS0", true, false},
        {"band 6M", OptionsAction::Band, idle, 10, false, "BS10", false, false},
        {"band out of range", OptionsAction::Band, idle, 11, false, nullptr, false, false},
        // Auto notch follows the item's mark, not the cache.
        {"auto notch marked", OptionsAction::AutoNotch,
         With([](RadioSnapshot& r) { r.autoNotchOn = true; }), -1, true, "BC01", false, true},
        {"auto notch unmarked", OptionsAction::AutoNotch, idle, -1, false, "BC00", false, true},
        {"break in on", OptionsAction::BreakIn, With([](RadioSnapshot& r) { r.breakInOn = true; }),
         -1, false, "BI0", true, true},
        {"break in off", OptionsAction::BreakIn, idle, -1, true, "BI1", true, true},
        {"fine tuning on", OptionsAction::FineTuning,
         With([](RadioSnapshot& r) { r.fineTuningOn = true; }), -1, false, "FN0", true, true},
        {"fine tuning off", OptionsAction::FineTuning, idle, -1, false, "FN1", true, true},
        {"roofing 500 Hz", OptionsAction::RoofingFilter, idle, 2, false, "RF09", false, true},
        {"roofing 300 Hz", OptionsAction::RoofingFilter, idle, 3, false, "RF0A", false, true},
        {"attenuator 18 dB", OptionsAction::Attenuator, idle, 3, false, "RA03", false, true},
        {"preamp Amp2", OptionsAction::Preamp, idle, 2, false, "PA02", false, true},
        {"AGC auto", OptionsAction::Agc, idle, 4, false, "GT04", false, true},
        {"AGC below range", OptionsAction::Agc, idle, -1, false, nullptr, false, true},
        {"not a radio item", OptionsAction::About, idle, -1, false, nullptr, false, false},
    };
    for (const SettingCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The rule is checked separately below, so an action that sends nothing still has its
        // connection and polling flags compared.
        const auto command = RadioSettingCommand(c.action, c.radio, c.row, c.checked);
        if (c.command == nullptr) {
            EXPECT_FALSE(command.has_value());
        } else {
            // value_or turns a missing command into a failed comparison with readable text rather
            // than an exception.
            EXPECT_EQ(command.value_or("<none>"), c.command);
        }
        const RadioSettingRule rule = RadioSettingRuleOf(c.action);
        EXPECT_EQ(rule.needsConnection, c.needsConnection);
        EXPECT_EQ(rule.pausesPolling, c.paused);
    }
}

// Roofing code '9' maps to row 2, the same row that sends RF09 above. The attenuator, preamp and
// AGC values in this case equal their row numbers.
TEST(MenuMarks, FollowTheCache) {
    RadioSnapshot radio;
    radio.split = true;
    radio.autoNotchOn = true;
    radio.breakInOn = true;
    radio.roofingCode = '9';
    radio.attenuator = 2;
    radio.preamp = 1;
    radio.agc = 4;
    const MenuMarks marks = MenuMarksOf(radio);
    EXPECT_TRUE(marks.split);
    EXPECT_TRUE(marks.autoNotch);
    EXPECT_FALSE(marks.notch);
    EXPECT_TRUE(marks.breakIn);
    EXPECT_FALSE(marks.fineTuning);
    EXPECT_EQ(marks.roofingRow, 2);
    EXPECT_EQ(marks.attenuatorRow, 2);
    EXPECT_EQ(marks.preampRow, 1);
    EXPECT_EQ(marks.agcRow, 4);

    // Values outside their tables leave those submenus alone.
    RadioSnapshot odd;
    // Each value lies outside its submenu: attenuator has rows 0 to 3, preamp rows 0 to 2, AGC
    // rows 0 to 4. A roofing code of 0 matches no row, so each submenu reports -1 and is left
    // unmarked.
    odd.roofingCode = 0;
    odd.attenuator = 4;
    odd.preamp = -1;
    odd.agc = 5;
    const MenuMarks none = MenuMarksOf(odd);
    EXPECT_EQ(none.roofingRow, -1);
    EXPECT_EQ(none.attenuatorRow, -1);
    EXPECT_EQ(none.preampRow, -1);
    EXPECT_EQ(none.agcRow, -1);
    // 'B' is not one of the roofing codes, so it too gives -1.
    odd.roofingCode = 'B';
    EXPECT_EQ(MenuMarksOf(odd).roofingRow, -1);
}

TEST(MenuMarks, SpeechProcessorOnlyForATransmitVfoInSideband) {
    struct Case {
        bool vfoAIsMain;
        bool split;
        char modeMain;
        char modeSub;
        bool enabled;
    };
    // The transmit VFO's mode is the sub mode when "VFO A selected" equals "split".
    const Case cases[] = {
        {true, false, '2', '3', true},   // main USB
        {true, false, '3', '2', false},  // main CW
        {true, true, '3', '1', true},    // split: sub LSB
        {true, true, '1', '3', false},  {false, false, '3', '2', true},
        {false, true, '2', '3', true},  {true, false, 0, 0, false},  // nothing polled yet
    };
    // Worked cases: with VFO B selected and no split, vfoAIsMain false equals split false, so
    // modeSub '2' (USB) is used and the item is enabled. With split on and B selected, modeMain
    // '2' is used instead. Mode 0, before any poll, disables it.
    for (const Case& c : cases) {
        RadioSnapshot radio;
        radio.vfoAIsMain = c.vfoAIsMain;
        radio.split = c.split;
        radio.modeMain = c.modeMain;
        radio.modeSub = c.modeSub;
        radio.processorOn = true;
        const MenuMarks marks = MenuMarksOf(radio);
        EXPECT_EQ(marks.processorEnabled, c.enabled)
            << c.vfoAIsMain << c.split << c.modeMain << c.modeSub;
        // The processor mark follows processorOn even when the item is disabled.
        EXPECT_TRUE(marks.processor);
    }
}

}  // namespace
}  // namespace mainwindow
