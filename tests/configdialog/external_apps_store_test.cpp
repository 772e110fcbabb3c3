// The External Apps page's statements against a real database file with the default rows.
#include "configdialog/external_apps_store.h"

#include <gtest/gtest.h>

#include "tests/support/store_fixture.h"

namespace {

using namespace configdialog;

class ExternalAppsStore : public testsupport::OpenStoreFixture {
protected:
    // Formats each listed mode as group number and name joined by a bar, so the seeded default
    // group reads "-1|Default"; ListExternalModes returns only the current configuration's groups.
    static std::vector<std::string> Modes() {
        std::vector<std::string> modes;
        for (const ExternalMode& mode : ListExternalModes()) {
            modes.push_back(std::to_string(mode.groupNo) + "|" + mode.name);
        }
        return modes;
    }

    // Each app's name and start order, in start order.
    static std::vector<std::string> Orders(int group) {
        // The expectations show Rows joining the named columns of each row with a bar, so each
        // entry reads like "flrig|0".
        return Rows(
            "SELECT app_name, start_order FROM external_apps WHERE group_no = ? ORDER "
            "BY start_order",
            {"app_name", "start_order"}, {std::to_string(group)});
    }

    // Adds one ext_cmd_list row with number 0 for the group. ext_cmd_list has no configuration
    // column, so these rows are shared across configurations by group number alone.
    static void MenuSetting(int group, const std::string& command) {
        Sql("INSERT INTO ext_cmd_list (ext_number, number, radio_cmd) VALUES (?, 0, ?)",
            {std::to_string(group), command});
    }
};

TEST_F(ExternalAppsStore, GroupsTakeTheNextNumberOfTheirConfiguration) {
    EXPECT_EQ(Modes(), (std::vector<std::string>{"-1|Default"}));
    // Default holds -1, so the first added group gets 0, then 1, then 2.
    EXPECT_EQ(NextGroupNumber(), 0);  // after Default
    ASSERT_TRUE(AddExternalMode("RTTY"));
    ASSERT_TRUE(AddExternalMode("Digital"));
    EXPECT_EQ(Modes(), (std::vector<std::string>{"-1|Default", "0|RTTY", "1|Digital"}));

    // Another configuration numbers its own groups and lists only them.
    Sql("INSERT INTO configuration DEFAULT VALUES");
    // The row just inserted becomes configuration entry 2, which has no default group, so its
    // numbering also starts at 0.
    Store().currentEntry = 2;
    EXPECT_TRUE(Modes().empty());
    EXPECT_EQ(NextGroupNumber(), 0);
    ASSERT_TRUE(AddExternalMode("Contest"));
    EXPECT_EQ(Modes(), (std::vector<std::string>{"0|Contest"}));
    Store().currentEntry = 1;
    // Entry 1 still holds 0 and 1, so its next number is 2, whatever entry 2 holds.
    EXPECT_EQ(NextGroupNumber(), 2);
}

TEST_F(ExternalAppsStore, DeletingAGroupTakesItsPortsAppsAndMenuSettings) {
    ASSERT_TRUE(AddExternalMode("RTTY"));     // 0
    ASSERT_TRUE(AddExternalMode("Digital"));  // 1
    ExtPortGrid ports;
    ports[0] = {"/dev/ttyUSB1", "9600", "None", "1", "8"};
    ASSERT_TRUE(SaveExternalPorts(1, ports));
    ASSERT_TRUE(SaveExternalPorts(0, ports));
    ASSERT_TRUE(AddExternalApp(1, {"fldigi", "/usr/bin/fldigi", 2, false}));
    ASSERT_TRUE(AddExternalApp(0, {"flrig", "/usr/bin/flrig", 0, false}));
    MenuSetting(1, "EX0301012");
    MenuSetting(0, "EX0301011");
    // Menu settings for three groups, so the delete below can be checked to remove only group 1's
    // row.
    MenuSetting(-1, "EX0301010");

    ASSERT_TRUE(DeleteExternalMode(1));
    EXPECT_EQ(Modes(), (std::vector<std::string>{"-1|Default", "0|RTTY"}));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM external_ports WHERE group_no = 1"), "0");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM external_apps WHERE group_no = 1"), "0");
    EXPECT_EQ(Rows("SELECT ext_number FROM ext_cmd_list ORDER BY ext_number", {"ext_number"}),
              (std::vector<std::string>{"-1", "0"}));
    // The five rows left are group 0's ports, untouched by the delete.
    EXPECT_EQ(Count("external_ports"), "5");
    EXPECT_EQ(ListExternalApps(0).size(), 1u);

    // The number comes back for the next group, which starts without the old settings.
    EXPECT_EQ(NextGroupNumber(), 1);
    ASSERT_TRUE(AddExternalMode("PSK"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ext_cmd_list WHERE ext_number = 1"), "0");
    EXPECT_EQ(ReadExternalPorts(1), ExtPortGrid{});
}

TEST_F(ExternalAppsStore, MenuSettingsStayWhileAnotherConfigurationHasTheGroupNumber) {
    ASSERT_TRUE(AddExternalMode("RTTY"));  // 0 of entry 1
    Sql("INSERT INTO configuration DEFAULT VALUES");
    Store().currentEntry = 2;
    ASSERT_TRUE(AddExternalMode("Contest"));  // 0 of entry 2
    MenuSetting(0, "EX0301012");

    // Entry 2 still owns group 0 at this point, so the delete keeps the shared menu-setting row.
    ASSERT_TRUE(DeleteExternalMode(0));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ext_cmd_list WHERE ext_number = 0"), "1");
    Store().currentEntry = 1;
    EXPECT_EQ(Modes(), (std::vector<std::string>{"-1|Default", "0|RTTY"}));
    // Once no configuration has group 0, its menu setting is deleted with the group.
    ASSERT_TRUE(DeleteExternalMode(0));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ext_cmd_list WHERE ext_number = 0"), "0");
}

TEST_F(ExternalAppsStore, PortsSaveAsFiveRowsAndReadBackByType) {
    ASSERT_TRUE(AddExternalMode("RTTY"));
    // A group with no port rows reads back as a grid of empty texts rather than failing.
    EXPECT_EQ(ReadExternalPorts(0), ExtPortGrid{});  // no rows: empty texts

    ExtPortGrid ports;
    ports[0] = {"/dev/ttyUSB1", "38400", "None", "1", "8"};
    ports[3] = {"NONE", "", "", "", ""};
    ports[4] = {"/dev/pts/7", "45", "None", "1.5", "5"};
    ASSERT_TRUE(SaveExternalPorts(0, ports));
    // The grid is saved as five rows in the fixed order cat, ptt, cw, winkey, fsk, so inserting in
    // that order makes ordering by id match.
    EXPECT_EQ(Rows("SELECT port_type FROM external_ports WHERE group_no = 0 AND config_no = 1 "
                   "ORDER BY id",
                   {"port_type"}),
              (std::vector<std::string>{"cat", "ptt", "cw", "winkey", "fsk"}));
    EXPECT_EQ(ReadExternalPorts(0), ports);

    // Saved again: replaced, still five rows; a type stored in capitals is none of the five.
    ports[0][1] = "9600";
    // Only the five lower-case type names count as ports. After the row is renamed to CW, saving
    // writes five fresh rows and leaves the CW row alone, and reading ignores it.
    Sql("UPDATE external_ports SET port_type = 'CW' WHERE port_type = 'cw'");
    ASSERT_TRUE(SaveExternalPorts(0, ports));
    EXPECT_EQ(ReadExternalPorts(0), ports);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM external_ports WHERE port_type != 'CW'"), "5");

    // A group that is not there takes no ports.
    EXPECT_FALSE(SaveExternalPorts(7, ports));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM external_ports WHERE group_no = 7"), "0");
}

TEST_F(ExternalAppsStore, AppsStartInOrderAndReorderToAPlainSequence) {
    ASSERT_TRUE(AddExternalMode("Digital"));
    EXPECT_EQ(NextStartOrder(0), 0);
    ASSERT_TRUE(AddExternalApp(0, {"flrig", "/usr/bin/flrig", 3, true}));
    EXPECT_EQ(NextStartOrder(0), 1);
    ASSERT_TRUE(AddExternalApp(0, {"fldigi", "", 0, false}));  // an empty path is kept
    EXPECT_EQ(NextStartOrder(-1), 0);                          // per group
    // Moves fldigi to 9, so the next start order is the group's highest plus one, 10, not a count
    // of its apps.
    Sql("UPDATE external_apps SET start_order = 9 WHERE app_name = 'fldigi'");
    ASSERT_TRUE(AddExternalApp(0, {"wsjtx", "/opt/wsjtx", 0, false}));
    EXPECT_EQ(Orders(0), (std::vector<std::string>{"flrig|0", "fldigi|9", "wsjtx|10"}));

    const std::vector<AppListRow> apps = ListExternalApps(0);
    ASSERT_EQ(apps.size(), 3u);
    EXPECT_EQ(apps[0].name, "flrig");
    EXPECT_EQ(apps[0].wait, "3");
    EXPECT_TRUE(apps[0].minimized);
    EXPECT_FALSE(apps[1].minimized);

    // The rows are renumbered 0, 1, 2 in the order given, which closes the gap left at 9.
    ASSERT_TRUE(SaveAppOrder({apps[2].row, apps[0].row, apps[1].row}));
    EXPECT_EQ(Orders(0), (std::vector<std::string>{"wsjtx|0", "flrig|1", "fldigi|2"}));
    EXPECT_EQ(NextStartOrder(0), 3);
}

TEST_F(ExternalAppsStore, OneAppReadsClampedSavesAllButItsNameAndDeletes) {
    ASSERT_TRUE(AddExternalMode("Digital"));
    ASSERT_TRUE(AddExternalApp(0, {"flrig", "/usr/bin/flrig", 0, false}));
    const int row = ListExternalApps(0).front().row;
    // Stores values outside the edit form's range: a wait of 75 and a minimized flag of 2.
    Sql("UPDATE external_apps SET wait_after_start = 75, start_minimized = 2");
    const std::optional<AppEntry> stored = ReadExternalApp(row);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->name, "flrig");
    EXPECT_EQ(stored->path, "/usr/bin/flrig");
    // Reading one app caps the wait at 59 and treats any nonzero flag as minimized, while the list
    // above shows the stored text unchanged.
    EXPECT_EQ(stored->waitSeconds, 59);
    EXPECT_TRUE(stored->minimized);
    EXPECT_EQ(ListExternalApps(0).front().wait, "75");  // the list shows it as stored

    // Saving leaves the stored name as it was and keeps the path exactly as given, including the
    // spaces around it.
    ASSERT_TRUE(SaveExternalApp(row, {"renamed", " /opt/flrig/flrig ", 12, false}));
    EXPECT_EQ(Rows("SELECT * FROM external_apps",
                   {"app_name", "app_path", "wait_after_start", "start_minimized", "start_order"}),
              (std::vector<std::string>{"flrig| /opt/flrig/flrig |12|0|0"}));

    ASSERT_TRUE(DeleteExternalApp(row));
    // Reading a deleted row returns an empty optional.
    EXPECT_FALSE(ReadExternalApp(row));
    EXPECT_TRUE(ListExternalApps(0).empty());
}

}  // namespace
