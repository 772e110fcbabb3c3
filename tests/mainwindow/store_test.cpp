// The main window's window-free parts over a real database file.
#include <gtest/gtest.h>

#include "mainwindow/band_plan_store.h"
#include "mainwindow/config_document.h"
#include "mainwindow/server_control.h"
#include "platform/executable_path.h"
#include "tests/support/store_fixture.h"

namespace mainwindow {
namespace {

using StoreTest = testsupport::OpenStoreFixture;

using ConfigDocument = StoreTest;

// A fresh database has no named ports, so "ports" is empty, and only the Default group, keyed
// "-1", appears in "ext_groups".
TEST_F(ConfigDocument, FreshDatabaseHoldsOnlyTheDefaultGroup) {
    EXPECT_EQ(BuildServerConfigJson(), R"({"ports":{},"ext_groups":{"-1":{"name":"Default"}}})");
}

TEST_F(ConfigDocument, NamedPortsGoOutWithTheWritersDefaults) {
    // The default ptt row has no baud rate; the cat row keeps its 38400 and parity None.
    Sql("UPDATE ports SET port_name = ? WHERE port_type = 'cat'", {"/dev/pts/7"});
    Sql("UPDATE ports SET port_name = ? WHERE port_type = 'ptt'", {"ttyUSB1"});
    // The fsk row's baud text "45;x" still goes out as 38400 in the expected document, beside
    // FSK's own 5 data bits and 1.5 stop bits.
    Sql("UPDATE ports SET port_name = ?, baud_rate = ? WHERE port_type = 'fsk'", {"ttyS0", "45;x"});
    EXPECT_EQ(BuildServerConfigJson(),
              R"({"ports":{"CAT":{"port":"/dev/pts/7","baud":38400,"bytesize":"8",)"
              R"("parity":"none","stopbits":"1","flow":"None"},)"
              R"("PTT":{"port":"ttyUSB1","baud":38400,"bytesize":"8","parity":"none",)"
              R"("stopbits":"1","flow":"DTR"},)"
              R"("FSK":{"port":"ttyS0","baud":38400,"bytesize":"5","parity":"none",)"
              R"("stopbits":"1.5","flow":"None"}},)"
              R"("ext_groups":{"-1":{"name":"Default"}}})");
}

TEST_F(ConfigDocument, GroupsOfTheCurrentEntryInTextOrderWithTheirPorts) {
    for (const char* group : {"10", "2", "1"}) {
        Sql("INSERT INTO externals (group_no, group_name, config_no) VALUES (?, ?, 1)",
            {group, std::string("G") + group + ";\"\\"});
    }
    // Another entry's group stays out.
    Sql("INSERT INTO configuration DEFAULT VALUES");
    Sql("INSERT INTO externals (group_no, group_name, config_no) VALUES (3, 'Other', 2)");
    // Five port types go to group 1 in scrambled order, and the document lists them
    // alphabetically: cat, cw, fsk, ptt, winkey.
    for (const char* type : {"winkey", "ptt", "cat", "fsk", "cw"}) {
        Sql("INSERT INTO external_ports (group_no, config_no, port_type, port_name, baud_rate) "
            "VALUES (1, 1, ?, ?, 4800)",
            {type, std::string("v") + type});
    }
    // Group 2's only port is named 'NONE', and the expected document gives group "2" its name and
    // no ports.
    Sql("INSERT INTO external_ports (group_no, config_no, port_type, port_name) "
        "VALUES (2, 1, 'cat', 'NONE')");
    // currentEntry picks whose groups are written. Entry 1 gets Default, 1, 10 and 2; entry 2 gets
    // only group 3, without the Default group.
    Store().currentEntry = 1;
    const auto port = [](const char* name) {
        return std::string(R"({"port":"v)") + name +
               R"(","baud":4800,"bytesize":"8","parity":"none","stopbits":"1","flow":"DTR"})";
    };
    EXPECT_EQ(BuildServerConfigJson(),
              std::string(R"({"ports":{},"ext_groups":{"-1":{"name":"Default"},)") +
                  R"("1":{"name":"G1\u003b\"\\","cat":)" + port("cat") + R"(,"cw":)" + port("cw") +
                  R"(,"fsk":)" + port("fsk") + R"(,"ptt":)" + port("ptt") + R"(,"winkey":)" +
                  port("winkey") + "}," +
                  R"("10":{"name":"G10\u003b\"\\"},"2":{"name":"G2\u003b\"\\"}}})");

    Store().currentEntry = 2;
    EXPECT_EQ(BuildServerConfigJson(), R"({"ports":{},"ext_groups":{"3":{"name":"Other"}}})");
}

// A document missing what the store could not give would close the server's ports.
TEST_F(ConfigDocument, NothingFromAStoreThatCannotBeRead) {
    // A readable store gives a document first, so the nullopt below comes from the lock and not
    // from the database's contents.
    ASSERT_TRUE(BuildServerConfigJson());
    {
        // While the lock is held, building fails as a whole with nullopt rather than giving a
        // document with parts left out.
        testsupport::HeldLock lock(dbPath);
        EXPECT_EQ(BuildServerConfigJson(), std::nullopt) << "a locked file";
    }
    // Once the lock is released, the same store reads again.
    ASSERT_TRUE(BuildServerConfigJson());
    Store().Close();
    EXPECT_EQ(BuildServerConfigJson(), std::nullopt) << "a closed store";
}

using BandPlanStore = StoreTest;

TEST_F(BandPlanStore, DefaultRowsOfTheConfiguredClass) {
    // A fresh configuration has licence class 0 (US:Extra).
    BandPlan plan = ReadBandPlan();
    EXPECT_EQ(plan.segments.size(), 18u);
    EXPECT_EQ(plan.edges.size(), 15u);
    EXPECT_FALSE(IsOutOfPrivilege(14074000, 'C', plan.segments, plan.edges));
    EXPECT_TRUE(IsOutOfPrivilege(14074000, '2', plan.segments, plan.edges));
    // The pair 14146999 and 14147000 pins the upper end of mode 'C''s privilege to the single
    // hertz between them.
    EXPECT_FALSE(IsOutOfPrivilege(14146999, 'C', plan.segments, plan.edges));
    EXPECT_TRUE(IsOutOfPrivilege(14147000, 'C', plan.segments, plan.edges));

    // US:Technician has no 20 m segment at all.
    ASSERT_TRUE(Store().SetConfig("license", "3"));
    plan = ReadBandPlan();
    EXPECT_EQ(plan.segments.size(), 7u);
    EXPECT_TRUE(IsOutOfPrivilege(14074000, 'C', plan.segments, plan.edges));
}

TEST_F(BandPlanStore, MissingClassFallsBackToClassOneAndUnknownClassHasNoSegments) {
    ASSERT_TRUE(Store().SetConfig("license", ""));
    // Empty licence text reads as class 1, which also has 18 rows.
    EXPECT_EQ(ReadBandPlan().segments.size(), 18u);  // US:Advanced
    // 14,150,000-14,175,000 is Extra only: out for class 1.
    const BandPlan advanced = ReadBandPlan();
    EXPECT_TRUE(IsOutOfPrivilege(14160000, '2', advanced.segments, advanced.edges));

    ASSERT_TRUE(Store().SetConfig("license", "9"));
    const BandPlan none = ReadBandPlan();
    // With no segments at all, IsOutOfPrivilege answers false, so nothing counts as out of
    // privilege.
    EXPECT_TRUE(none.segments.empty());
    EXPECT_FALSE(IsOutOfPrivilege(14074000, '2', none.segments, none.edges));
}

TEST_F(BandPlanStore, EditedRowsAreReadAsTheRuleExpects) {
    Sql("DELETE FROM freq_list");
    // The first row has its limits reversed and is not kept: the plan holds one segment, with
    // modes "1". The second row's comma-grouped limit text is read as numbers.
    Sql("INSERT INTO freq_list (lower_limit, upper_limit, modes, license) VALUES "
        "('7,300,000', '7,125,000', '2', 0), ('7,000,000', '7,100,000', '1', 0)");
    // The edge entry is keyed by the first character of the code 'Z2', with guards 250 and 750.
    Sql("INSERT INTO band_edges VALUES ('Z2', 'custom', 250, 750)");
    const BandPlan plan = ReadBandPlan();
    ASSERT_EQ(plan.segments.size(), 1u);
    EXPECT_EQ(plan.segments[0].modes, "1");
    ASSERT_TRUE(plan.edges.count('Z'));
    EXPECT_EQ(plan.edges.at('Z').lowerGuard, 250);
    EXPECT_EQ(plan.edges.at('Z').upperGuard, 750);
    // LSB's 3000 Hz below the dial: the lower limit plus 3000 is out, one more in.
    EXPECT_TRUE(IsOutOfPrivilege(7003000, '1', plan.segments, plan.edges));
    EXPECT_FALSE(IsOutOfPrivilege(7003001, '1', plan.segments, plan.edges));
    // 7,200,000 lies only in the dropped reversed row's span, so mode '2' is out there.
    EXPECT_TRUE(IsOutOfPrivilege(7200000, '2', plan.segments, plan.edges));
}

using ServerAddress = StoreTest;

TEST_F(ServerAddress, HostComesFromTheSettingsBeforeTheConfiguration) {
    // With no remote host in the user settings and no stored host, the host is "localhost" and the
    // port text is "4532".
    EXPECT_EQ(ConfiguredServerHost(), "localhost");
    EXPECT_EQ(ConfiguredServerPortText(), "4532");
    EXPECT_TRUE(IsServerLocal());

    // The comparison with "localhost" ignores case, and any other name counts as not local.
    ASSERT_TRUE(Store().SetConfig("radio_com_host", "LocalHost"));
    EXPECT_TRUE(IsServerLocal());
    ASSERT_TRUE(Store().SetConfig("radio_com_host", "shack-pc"));
    EXPECT_FALSE(IsServerLocal());
    ASSERT_TRUE(Store().SetConfig("radio_com_host", ""));  // empty: the default
    EXPECT_TRUE(IsServerLocal());

    core::UserSettings::Instance().remote_host = "127.0.0.2";
    EXPECT_EQ(ConfiguredServerHost(), "127.0.0.2");
    EXPECT_FALSE(IsServerLocal());
    core::UserSettings::Instance().remote_host = "::1";
    EXPECT_TRUE(IsServerLocal());

    // The port text comes back as stored, with no check that it is a number.
    ASSERT_TRUE(Store().SetConfig("radio_com_port", "abc"));
    EXPECT_EQ(ConfiguredServerPortText(), "abc");
}

TEST(ServerProgramPath, NamesTheServerBesideThisProgram) {
    const std::string path = ServerProgramPath();
    const std::string self = platform::ExecutablePath();
    ASSERT_FALSE(self.empty());
    // The path is this executable's folder, up to its last '/', followed by "/Capstan".
    EXPECT_EQ(path, self.substr(0, self.rfind('/')) + "/Capstan");
}

}  // namespace
}  // namespace mainwindow
