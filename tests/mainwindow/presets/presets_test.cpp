// The mode buttons' presets over a real database file, and a recall through the radio link.
#include "mainwindow/presets/presets.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "core/radio_link.h"
#include "tests/support/scripted_peer.h"
#include "tests/support/store_fixture.h"
#include "tests/support/wait_until.h"

namespace mainwindow {
namespace {

using namespace std::chrono_literals;

// Each test runs on an open database file. AddPreset writes the preferred_freq and pref_cmds rows
// with plain SQL, so the presets functions are checked only as readers, deleters and senders.
class Presets : public testsupport::OpenStoreFixture {
protected:
    // Adds a preset with its commands; returns its row number.
    int AddPreset(const std::string& band, const std::string& mode, const std::string& freq,
                  const std::string& name, const std::vector<std::string>& commands) {
        // The cmd column is left empty because a preset's commands live in pref_cmds, linked
        // through pref_col to this row's row_no.
        Sql("INSERT INTO preferred_freq (band, mode, freq, cmd, name) VALUES (?, ?, ?, '', ?)",
            {band, mode, freq, name});
        // The row just added is read back as the largest row_no in the table.
        const int rowNo = std::stoi(Scalar("SELECT MAX(row_no) FROM preferred_freq"));
        // Commands go in one row each, in the order given, which is the order the recall test
        // expects on the wire.
        for (const std::string& command : commands) {
            Sql("INSERT INTO pref_cmds (pref_col, cmd) VALUES (?, ?)",
                {std::to_string(rowNo), command});
        }
        return rowNo;
    }
};

TEST_F(Presets, VisibleModesInTheirOrder) {
    // Every mode is hidden first, so exactly the three named ones are visible and the expected
    // count is 3.
    Sql("UPDATE mode SET show = '0'");
    Sql("UPDATE mode SET show = '1' WHERE mode_name IN ('AM', 'FM', 'USB')");
    const auto names = VisibleModeNames();
    // The expected order comes from the mode table's number column, so the check holds whatever
    // order the names sort in.
    const auto numbered =
        Rows("SELECT mode_name FROM mode WHERE show = '1' ORDER BY number", {"mode_name"});
    EXPECT_EQ(names, numbered);
    EXPECT_EQ(names.size(), 3u);
}

TEST_F(Presets, ListedByNumericFrequencyWithBandAndName) {
    AddPreset("20", "USB", "14074000", "FT8", {});
    AddPreset("40", "USB", "7074000", "Net", {});
    AddPreset("160", "USB", "1840000", "Top", {});
    AddPreset("20", "CW", "14030000", "QRS", {});
    std::vector<std::string> texts;
    for (const PresetItem& item : PresetsOfMode("USB")) {
        texts.push_back(item.text);
    }
    // The sort is numeric: 1840000 < 7074000 < 14074000. Sorted as text, "14074000" would come
    // before "1840000". Each text is the band, "M: ", then the name. The CW preset stays out of
    // the USB list.
    EXPECT_EQ(texts, (std::vector<std::string>{"160M: Top", "40M: Net", "20M: FT8"}));
    EXPECT_EQ(PresetsOfMode("CW").at(0).name, "QRS");
    EXPECT_TRUE(PresetsOfMode("AM").empty());
}

TEST_F(Presets, DeletingTakesTheCommandsAlong) {
    const int kept = AddPreset("20", "USB", "14074000", "FT8", {"MD02", "FA014074000"});
    const int gone = AddPreset("40", "USB", "7074000", "Net", {"MD01", "FA007074000", "PC050"});
    EXPECT_EQ(PresetCommands(gone), (std::vector<std::string>{"MD01", "FA007074000", "PC050"}));
    EXPECT_TRUE(DeletePresetRow(gone));
    EXPECT_TRUE(PresetCommands(gone).empty());
    // Of the five commands stored, only the kept preset's two remain.
    EXPECT_EQ(Count("pref_cmds"), "2");
    EXPECT_EQ(PresetCommands(kept), (std::vector<std::string>{"MD02", "FA014074000"}));
    ASSERT_EQ(PresetsOfMode("USB").size(), 1u);
}

TEST_F(Presets, RecallSendsInStoredOrderApartWithPollingPaused) {
    const int rowNo = AddPreset("20", "USB", "14074000", "FT8", {"MD02", "FA014074000", "PC025"});
    core::RadioLink& link = core::RadioLink::Instance();
    std::atomic<bool> pausedAtFirst{false};
    // The peer records whether polling was paused when the first command arrived.
    testsupport::ScriptedPeer peer([&](testsupport::ScriptedPeer& p, const std::string&) {
        if (p.Received().size() == 1) {
            pausedAtFirst = link.pollPaused.load();
        }
    });
    ASSERT_TRUE(link.Connect("127.0.0.1", peer.port()));

    const auto start = std::chrono::steady_clock::now();
    StartPresetRecall(rowNo);
    ASSERT_TRUE(peer.WaitForCount(3));
    EXPECT_EQ(peer.Received(), (std::vector<std::string>{"MD02", "FA014074000", "PC025"}));
    EXPECT_TRUE(pausedAtFirst);
    // Polling resumes only after every command, the last one too, has had its 50 ms.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !link.pollPaused.load(); }));
    // Three commands at 50 ms each make at least 150 ms from the start of the recall.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 150ms);
    link.Disconnect();
}

}  // namespace
}  // namespace mainwindow
