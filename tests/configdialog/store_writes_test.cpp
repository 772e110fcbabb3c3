// The dialog's writes of more than one statement against a real database file that refuses one
// part way, or that another program holds locked: each is stored whole or not at all, says so,
// and waits for a lock once.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "configdialog/external_apps_store.h"
#include "configdialog/mode_edges.h"
#include "configdialog/mode_visibility.h"
#include "configdialog/radio_config_store.h"
#include "configdialog/radio_menu_store.h"
#include "platform/utf8_path.h"
#include "tests/support/store_fixture.h"

namespace {

using namespace configdialog;

std::vector<int> AppRows() {
    std::vector<int> rows;
    for (const AppListRow& app : ListExternalApps(0)) {
        rows.push_back(app.row);
    }
    return rows;
}

PortGrid EditedRadioPorts() {
    PortGrid ports;
    for (auto& row : ports) {
        row = {"/dev/ttyUSB0", "9600", "Even", "2", "7", "RTS"};
    }
    return ports;
}

class StoreWrites : public testsupport::OpenStoreFixture {
protected:
    // Group 0 of the configuration in use with five ports, three apps and its radio menu
    // settings, and settings kept for "Default".
    void StoreGroupWithEverything() {
        ASSERT_TRUE(AddExternalMode("Digital"));
        ExtPortGrid ports;
        for (auto& row : ports) {
            row = {"/dev/ttyUSB1", "9600", "None", "1", "8"};
        }
        ASSERT_TRUE(SaveExternalPorts(0, ports));
        for (const char* app : {"flrig", "fldigi", "wsjtx"}) {
            ASSERT_TRUE(AddExternalApp(0, {app, std::string("/usr/bin/") + app, 0, false}));
        }
        for (int group : {0, -1}) {
            ASSERT_EQ(SaveGroupMenuCommands(group, {"EX010413050", "EX0104151"}), GroupSave::Saved);
        }
    }

    // Starts again from a new file holding the fixture.
    void FreshDatabase() {
        Store().Close();
        ASSERT_TRUE(std::filesystem::remove(platform::PathFromUtf8(dbPath)));
        ASSERT_TRUE(Store().Open(dbPath));
        StoreGroupWithEverything();
    }

    // Its tests open the store through it.
    testsupport::BusyWaitMeter meter;
};

// One write of the dialog, true when it reported success; for a write of more than one
// statement, a refusal that lets its first row through and stops it at the second (for Delete
// Mode: the group, its ports and apps go in the first statement, its settings in the second).
struct Write {
    const char* name;
    std::function<bool()> run;
    const char* table = nullptr;
    const char* event = "";
    int allowed = 0;
};

// What the writes are given is read from the fixture now, before the file may be locked.
std::vector<Write> Writes() {
    const std::vector<int> apps = AppRows();
    std::vector<ModeVisRow> modes = ReadModeTable();
    if (modes.size() >= 2) {
        std::swap(modes[0], modes[1]);
    }
    modes.push_back({"FT4", false, "", false});
    return {
        {"Save of the radio ports", [] { return SaveRadioPorts(EditedRadioPorts()); }, "ports",
         "UPDATE", 1},
        {"Save Ports of a group",
         [] {
             ExtPortGrid ports;
             for (auto& row : ports) {
                 row = {"/dev/ttyS0", "4800", "Odd", "2", "7"};
             }
             return SaveExternalPorts(0, ports);
         },
         "external_ports", "INSERT", 1},
        {"Up or Down of an app",
         [apps] { return SaveAppOrder(std::vector<int>(apps.rbegin(), apps.rend())); },
         "external_apps", "UPDATE", 1},
        {"Delete Mode", [] { return DeleteExternalMode(0); }, "ext_cmd_list", "DELETE", 0},
        {"a change of the mode table", [modes] { return SaveModeRows(modes); }, "mode", "INSERT",
         1},
        {"Save All of the mode edges",
         [] {
             return SaveModeEdges({{"4", "FM", 10000, 11000}, {"C", "DATA-U", 0, 2800}});
         },
         "band_edges", "UPDATE", 1},
        {"Save to Group",
         [] {
             return SaveGroupMenuCommands(-1, {"EX010413060", "EX0104150", "EX0104071"}) ==
                    GroupSave::Saved;
         },
         "ext_cmd_list", "INSERT", 1},
        // One insert each, after a read of the number it takes.
        {"Add Mode", [] { return AddExternalMode("PSK"); }},
        {"New App",
         [] {
             return AddExternalApp(0, {"js8call", "/usr/bin/js8call", 2, true});
         }},
    };
}

// The refused write says so and leaves every table of the file as it was, byte for byte. Once
// the file takes everything, the same write goes through and changes it.
TEST_F(StoreWrites, ARowRefusedPartWayLeavesEveryTableAsItWas) {
    const std::size_t count = Writes().size();
    for (std::size_t i = 0; i < count; ++i) {
        FreshDatabase();
        const Write write = Writes()[i];
        if (write.table == nullptr) {
            continue;
        }
        SCOPED_TRACE(write.name);
        RefuseRowsAfter(write.table, write.event, write.allowed);
        const Content before = DatabaseContent();
        EXPECT_FALSE(write.run());
        EXPECT_EQ(ChangesSince(before), std::vector<std::string>{});

        StopRefusing();
        const Content refusedNoMore = DatabaseContent();
        EXPECT_TRUE(write.run());
        EXPECT_FALSE(ChangesSince(refusedNoMore).empty());
    }
}

// A configuration without port rows gets them inserted by the radio ports' save: the second
// insert refused, none of them stays.
TEST_F(StoreWrites, RadioPortsInsertedForANewConfigurationGoInTogether) {
    Sql("INSERT INTO configuration DEFAULT VALUES");
    Store().currentEntry = 2;
    RefuseRowsAfter("ports", "INSERT", 1);
    const Content before = DatabaseContent();
    EXPECT_FALSE(SaveRadioPorts(EditedRadioPorts()));
    EXPECT_EQ(ChangesSince(before), std::vector<std::string>{});
    StopRefusing();
    EXPECT_TRUE(SaveRadioPorts(EditedRadioPorts()));
    EXPECT_EQ(ReadRadioPorts(), EditedRadioPorts());
}

// Another program holding the file: every write fails after one wait for the lock, as long as
// a single statement's however many statements it has, and stores nothing.
TEST_F(StoreWrites, ALockedFileIsWaitedForOncePerWrite) {
    StoreGroupWithEverything();
    const std::vector<Write> writes = Writes();
    ASSERT_EQ(AppRows().size(), 3u);
    const Content before = DatabaseContent();
    {
        testsupport::HeldLock lock(dbPath);
        meter.Reset();
        EXPECT_FALSE(Store().Execute("DELETE FROM mode"));
        const long long oneWait = meter.AskedMicroseconds();
        ASSERT_GT(oneWait, 0);
        for (const Write& write : writes) {
            SCOPED_TRACE(write.name);
            meter.Reset();
            EXPECT_FALSE(write.run());
            EXPECT_EQ(meter.AskedMicroseconds(), oneWait);
        }
    }
    EXPECT_EQ(ChangesSince(before), std::vector<std::string>{});
}

}  // namespace
