// What a new preset stores, from a copy of the radio's state and the dialog's check boxes.
#include "mainwindow/preset_commands.h"

#include <gtest/gtest.h>

namespace mainwindow {
namespace {

using Commands = std::vector<std::string>;

// VFO A main on 20 m in USB, every cell read from the radio.
PresetSnapshot UsbOn20() {
    // Only the cells a test varies are set; the rest keep their initial values, so VFO A stays
    // main, split stays off and the main mode gives "MD02", as the "initial values" case shows.
    PresetSnapshot radio;
    radio.vfoAHz = 14074000;
    radio.vfoBHz = 7074000;
    radio.power = 50;
    radio.preamp = 1;
    radio.attenuator = 2;
    radio.processorOn = 1;
    radio.processorLevel = 35;
    radio.roofingCode = '7';
    radio.agc = 3;
    return radio;
}

// Each expected list keeps one order: VS, ST, the MD commands, FA, FB, GT, PC, PA, RA, PR, PL, RF.
// A command drops out when its box is cleared or its value was never read.
TEST(PresetCommands, ListForEachStateAndChoice) {
    struct Case {
        const char* name;
        PresetSnapshot radio;
        PresetChoices choices;
        Commands commands;
    };
    std::vector<Case> cases;
    const PresetSnapshot usb = UsbOn20();
    // With every box checked, the preset stores the whole state, the frequencies zero-padded to
    // nine digits (14074000 becomes 014074000).
    cases.push_back({"USB, boxes as loaded",
                     usb,
                     DefaultPresetChoices(usb),
                     {"VS0", "ST0", "MD02", "FA014074000", "FB007074000", "GT03", "PC050", "PA01",
                      "RA02", "PR01", "PL035", "RF07"}});

    // With VFO B main, "VS0" still makes VFO A main. The main frequency 7074000 goes to FA,
    // 14074000 goes to FB, and the mode code comes from modeSub.
    PresetSnapshot bMain = usb;
    bMain.vfoAIsMain = 0;
    bMain.modeSub = 'C';
    // Swap comes checked: VFO B's frequency goes to VFO A, and the main VFO's mode is VFO B's.
    cases.push_back({"VFO B main",
                     bMain,
                     DefaultPresetChoices(bMain),
                     {"VS0", "ST0", "MD0C", "FB014074000", "FA007074000", "GT03", "PC050", "PA01",
                      "RA02", "PR01", "PL035", "RF07"}});

    // Split adds "MD1" with the transmit mode (modeSub) after the receive mode, and the processor
    // follows the transmit mode.
    PresetSnapshot split = usb;
    split.split = 1;
    split.modeMain = '3';  // CW on receive, USB on transmit: the processor still applies
    cases.push_back({"split saved",
                     split,
                     DefaultPresetChoices(split),
                     {"VS0", "ST1", "MD03", "MD12", "FA014074000", "FB007074000", "GT03", "PC050",
                      "PA01", "RA02", "PR01", "PL035", "RF07"}});
    // With Save Split cleared, "ST1" is still sent but neither MD command is, while the processor
    // commands stay.
    PresetChoices noSplit = DefaultPresetChoices(split);
    noSplit.saveSplit = false;
    cases.push_back({"split without Save Split",
                     split,
                     noSplit,
                     {"VS0", "ST1", "FA014074000", "FB007074000", "GT03", "PC050", "PA01", "RA02",
                      "PR01", "PL035", "RF07"}});

    // The processor does not apply in CW without split, so neither PR nor PL is sent.
    PresetSnapshot cw = usb;
    cw.modeMain = '3';
    cases.push_back({"CW",
                     cw,
                     DefaultPresetChoices(cw),
                     {"VS0", "ST0", "MD03", "FA014074000", "FB007074000", "GT03", "PC050", "PA01",
                      "RA02", "RF07"}});

    // A roofing code of 0 means never read, and only the RF command is left out.
    PresetSnapshot noRoofing = usb;
    noRoofing.roofingCode = 0;
    cases.push_back({"roofing filter never read",
                     noRoofing,
                     DefaultPresetChoices(noRoofing),
                     {"VS0", "ST0", "MD02", "FA014074000", "FB007074000", "GT03", "PC050", "PA01",
                      "RA02", "PR01", "PL035"}});
    PresetSnapshot noMode = usb;
    noMode.modeMain = 0;  // its command would carry no code; no processor without a mode
    cases.push_back(
        {"mode never read",
         noMode,
         DefaultPresetChoices(noMode),
         {"VS0", "ST0", "FA014074000", "FB007074000", "GT03", "PC050", "PA01", "RA02", "RF07"}});

    // With every box cleared, the list still holds VS (here "VS1", since VFO A is not made main),
    // the split state and the main mode.
    PresetChoices nothing;
    nothing.makeVfoAMain = false;
    nothing.saveVfoA = nothing.saveVfoB = nothing.saveSplit = nothing.savePower = false;
    nothing.savePreampAtt = nothing.saveRoofing = nothing.saveAgc = nothing.saveProcessor = false;
    cases.push_back({"every box cleared", usb, nothing, {"VS1", "ST0", "MD02"}});

    // A default snapshot has no roofing code, so there is no RF, and the processor applies to its
    // initial mode.
    PresetSnapshot loaded;  // a dialog before any poll: the initial values
    cases.push_back({"initial values",
                     loaded,
                     DefaultPresetChoices(loaded),
                     {"VS0", "ST0", "MD02", "FA000000000", "FB000000000", "GT04", "PC100", "PA00",
                      "RA00", "PR00", "PL050"}});

    // The case name is streamed so a failure shows which row broke.
    for (const Case& c : cases) {
        EXPECT_EQ(BuildPresetCommands(c.radio, c.choices), c.commands) << c.name;
    }
}

// Swap comes checked only when VFO B is main, and MainVfoHz follows the same flag.
TEST(PresetCommands, DefaultsFollowTheMainVfoAndTransmitMode) {
    PresetSnapshot radio = UsbOn20();
    EXPECT_FALSE(DefaultPresetChoices(radio).swap);
    EXPECT_EQ(MainVfoHz(radio), 14074000);
    radio.vfoAIsMain = 0;
    EXPECT_TRUE(DefaultPresetChoices(radio).swap);
    EXPECT_EQ(MainVfoHz(radio), 7074000);

    struct Case {
        int split;
        int modeMain;
        int modeSub;
        bool applies;
    };
    // Without split, the receive mode decides whether the processor applies; with split, the
    // transmit mode decides. Codes '1' and '2' apply; '3', 'C' and an unread 0 do not.
    const Case cases[] = {
        {0, '1', '3', true}, {0, '2', '3', true},  {0, '3', '2', false},
        {1, '3', '2', true}, {1, '2', 'C', false}, {0, 0, 0, false},
    };
    for (const Case& c : cases) {
        radio.split = c.split;
        radio.modeMain = c.modeMain;
        radio.modeSub = c.modeSub;
        EXPECT_EQ(ProcessorApplies(radio), c.applies)
            << c.split << ' ' << static_cast<char>(c.modeMain) << static_cast<char>(c.modeSub);
    }
}

// Anything not above zero shows dashes, and other values get a comma every three digits from the
// right.
TEST(FormatPresetFrequency, GroupsOfThreeOrDashes) {
    struct Case {
        std::int64_t hz;
        const char* text;
    };
    const Case cases[] = {
        {0, "---"},
        {-14074000, "---"},
        {1, "1"},
        {999, "999"},
        {1000, "1,000"},
        {14074000, "14,074,000"},
        {999999, "999,999"},
        {123456789012, "123,456,789,012"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatPresetFrequency(c.hz), c.text) << c.hz;
    }
}

// Two or three digits after "PL" are the level ("PL07" gives 7). A shorter answer or non-digits
// return the level passed in.
TEST(ProcessorLevelFromAnswer, ValueAfterThePlOrTheKeptLevel) {
    EXPECT_EQ(ProcessorLevelFromAnswer("PL035", 50), 35);
    EXPECT_EQ(ProcessorLevelFromAnswer("PL100", 50), 100);
    EXPECT_EQ(ProcessorLevelFromAnswer("PL07", 50), 7);
    for (const char* answer : {"", "PL", "PL0", "PLxyz"}) {
        EXPECT_EQ(ProcessorLevelFromAnswer(answer, 42), 42) << '"' << answer << '"';
    }
}

// "M" follows the band, and each text longer than 200 characters is cut to 200 with an ellipsis.
TEST(DuplicatePresetText, NamesModeAndBand) {
    EXPECT_EQ(DuplicatePresetText("14,074,000", "USB", "20"),
              "A preset named '14,074,000' already exists for USB on 20M.");
    EXPECT_EQ(DuplicatePresetText("Net", "FT8", "??"),
              "A preset named 'Net' already exists for FT8 on ??M.");
    // A name pasted at any length is shown cut, and the sentence still ends.
    EXPECT_EQ(DuplicatePresetText(std::string(5000, 'n'), std::string(300, 'M'), "40"),
              "A preset named '" + std::string(200, 'n') + "\u2026' already exists for " +
                  std::string(200, 'M') + "\u2026 on 40M.");
}

}  // namespace
}  // namespace mainwindow
