// New presets over a real database file: the band of a frequency, the duplicate check, and
// storing the preset with its commands as one.
#include "mainwindow/presets/new_preset.h"

#include <gtest/gtest.h>

#include <atomic>

#include "core/radio_link.h"
#include "mainwindow/presets/presets.h"
#include "tests/support/scripted_peer.h"
#include "tests/support/store_fixture.h"

namespace mainwindow {
namespace {

using NewPresetTest = testsupport::OpenStoreFixture;

NewPreset Preset(const std::string& mode, const std::string& band, const std::string& name) {
    return {mode, band, name, 14074000, {"VS0", "ST0", "MD02", "FA014074000", "GT03"}};
}

TEST_F(NewPresetTest, BandOfTheFirstSegmentHoldingTheFrequency) {
    struct Case {
        std::int64_t hz;
        const char* band;
    };
    // The default segments of every licence class; limits count as inside.
    const Case cases[] = {
        {14074000, "20"}, {1800000, "160"}, {2000000, "160"}, {14350000, "20"},
        {3573000, "80"},  {28074000, "10"}, {50313000, "0"},  {14350001, "??"},
        {5357000, "??"},  {0, "??"},        {-1, "??"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BandForFrequency(c.hz), c.band) << c.hz;
    }

    // Rows whose limits are no numbers are passed over, even when they come first.
    Sql("DELETE FROM freq_list");
    Sql("INSERT INTO freq_list (lower_limit, upper_limit, modes, band) VALUES "
        "('14,000,000x', '14,350,000', '2', 'junk'), ('', '14,350,000', '2', 'empty'), "
        "('14,000,000', '14,350,000', '2', '20'), ('14,000,000', '14,350,000', '2', 'later')");
    EXPECT_EQ(BandForFrequency(14074000), "20");
    Sql("DROP TABLE freq_list");
    EXPECT_EQ(BandForFrequency(14074000), "??");
}

TEST_F(NewPresetTest, StoresThePresetWithItsCommandsInOrder) {
    ASSERT_EQ(SavePreset(Preset("USB", "20", "14,074,000")), PresetSave::Saved);
    EXPECT_EQ(Rows("SELECT band, mode, freq, cmd, name FROM preferred_freq",
                   {"band", "mode", "freq", "cmd", "name"}),
              (std::vector<std::string>{"20|USB|14074000|cmd|14,074,000"}));
    const int rowNo = std::stoi(Scalar("SELECT row_no FROM preferred_freq"));
    EXPECT_EQ(PresetCommands(rowNo), Preset("", "", "").commands);
    ASSERT_EQ(PresetsOfMode("USB").size(), 1u);
    EXPECT_EQ(PresetsOfMode("USB").front().text, "20M: 14,074,000");
}

// A mode and a name a Windows program stored in its code page: the windows show them decoded,
// and the preset stays under the mode's own bytes, so the mode's button lists it.
TEST_F(NewPresetTest, AModeStoredInTheCodePageKeepsItsPresets) {
    SqlFromAnotherProgram("INSERT INTO mode (number, mode_name, show, perm) VALUES (99, ?, '1', 0)",
                          {"D\xFCnn"});
    SqlFromAnotherProgram(
        "INSERT INTO preferred_freq (band, mode, freq, cmd, name) "
        "VALUES ('20', ?, '14074000', 'cmd', ?)",
        {"D\xFCnn", "Gr\xFC\xDF"});
    ASSERT_EQ(PresetsOfMode("D\xFCnn").size(), 1u);
    EXPECT_EQ(PresetsOfMode("D\xFCnn").front().name, "Gr\xC3\xBC\xC3\x9F");

    ASSERT_EQ(SavePreset(Preset("D\xC3\xBCnn", "40", "Abend")), PresetSave::Saved);
    EXPECT_EQ(PresetsOfMode("D\xFCnn").size(), 2u);
    // A name typed the same as the stored one is the same preset.
    EXPECT_EQ(SavePreset(Preset("D\xC3\xBCnn", "20", "Gr\xC3\xBC\xC3\x9F")), PresetSave::Duplicate);
}

TEST_F(NewPresetTest, ANameTakenForTheModeAndBandIsRefused) {
    ASSERT_EQ(SavePreset(Preset("USB", "20", "Net")), PresetSave::Saved);
    EXPECT_EQ(SavePreset(Preset("USB", "20", "Net")), PresetSave::Duplicate);
    EXPECT_EQ(Count("preferred_freq"), "1");
    EXPECT_EQ(Count("pref_cmds"), "5");
    // The same name on another band or for another mode is another preset.
    EXPECT_EQ(SavePreset(Preset("USB", "40", "Net")), PresetSave::Saved);
    EXPECT_EQ(SavePreset(Preset("FT8", "20", "Net")), PresetSave::Saved);
    EXPECT_EQ(SavePreset(Preset("USB", "20", "net")), PresetSave::Saved);
    EXPECT_EQ(Count("preferred_freq"), "4");
}

TEST_F(NewPresetTest, AFailedCommandLeavesNothingBehindToBlockTheName) {
    // The fourth command's insert fails, after the preset row and three commands went in.
    Sql("CREATE TRIGGER refuse BEFORE INSERT ON pref_cmds WHEN NEW.cmd = 'FA014074000' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_EQ(SavePreset(Preset("USB", "20", "Net")), PresetSave::Failed);
    EXPECT_EQ(Count("preferred_freq"), "0");
    EXPECT_EQ(Count("pref_cmds"), "0");

    Sql("DROP TRIGGER refuse");
    EXPECT_EQ(SavePreset(Preset("USB", "20", "Net")), PresetSave::Saved);
    EXPECT_EQ(Count("pref_cmds"), "5");

    Store().Close();
    EXPECT_EQ(SavePreset(Preset("USB", "20", "Other")), PresetSave::Failed);
}

TEST_F(NewPresetTest, ProcessorLevelIsAskedForAndKeptWhenUnanswered) {
    std::atomic<bool> answer{true};
    testsupport::ScriptedPeer peer([&](testsupport::ScriptedPeer& p, const std::string& message) {
        if (message == "PL" && answer) {
            p.Send("PL035;");
        } else if (message == "PL") {
            p.Send("ERRPL;");
        }
    });
    core::RadioLink link;
    EXPECT_EQ(TakePresetSnapshot(link, 50).processorLevel, 50);  // no link at all
    ASSERT_TRUE(link.Connect("127.0.0.1", peer.port()));
    const PresetSnapshot radio = TakePresetSnapshot(link, 50);
    EXPECT_EQ(radio.processorLevel, 35);
    // Nothing polled yet: the cells' own initial values.
    EXPECT_EQ(radio.vfoAHz, 0);
    EXPECT_EQ(radio.vfoAIsMain, 1);
    EXPECT_EQ(radio.modeMain, 0);
    answer = false;
    EXPECT_EQ(TakePresetSnapshot(link, 35).processorLevel, 35);
    EXPECT_EQ(peer.Received(), (std::vector<std::string>{"PL", "PL"}));
}

}  // namespace
}  // namespace mainwindow
