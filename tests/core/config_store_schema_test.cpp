// The tables a new database gets and the default rows written into it.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/support/store_fixture.h"

namespace core_tests {
namespace {

using store = testsupport::StoreFixture;

struct TableShape {
    std::string name;
    // name, type, then NOT NULL, DEFAULT and KEY as declared
    std::vector<std::string> columns;
    std::vector<std::string> uniqueKeys;   // column lists of UNIQUE constraints
    std::vector<std::string> foreignKeys;  // "from->table(to) on delete"
    bool autoincrement;
};

// The order of this list must match the order in which the tables are created, because the first
// test compares the names against sqlite_master in rowid order. Defaults appear as SQL literal
// text, so text defaults keep their quotes ('NONE'), and an explicit DEFAULT NULL shows up as
// NULL.
const std::vector<TableShape> kTables = {
    {"configuration",
     {"entry INTEGER KEY",
      "date TEXT DEFAULT ''",
      "title TEXT DEFAULT ''",
      "version TEXT DEFAULT '2.0.0'",
      "license INTEGER DEFAULT NULL",
      "max_power INTEGER DEFAULT 80",
      "optional_filter_installed INTEGER DEFAULT 0",
      "use_internal_tuner INTEGER DEFAULT 0",
      "tune_power INTEGER DEFAULT 10",
      "max_threads INTEGER DEFAULT 8",
      "guard_limit INTEGER DEFAULT 100",
      "refresh_rate REAL DEFAULT 0.1",
      "timeout_in_band REAL DEFAULT 0.05",
      "timeout_out_band REAL DEFAULT 0.05",
      "multiple_write_delay REAL DEFAULT 0.01",
      "multiple_read_delay REAL DEFAULT 0.02",
      "update_cache_time REAL DEFAULT 0.2",
      "hide_time REAL DEFAULT 10.0",
      "radio_com_host TEXT DEFAULT 'localhost'",
      "radio_com_port INTEGER DEFAULT 4532",
      "mousewheel_freq_step INTEGER DEFAULT 100",
      "call_sign TEXT DEFAULT ''",
      "contour_center INTEGER DEFAULT 1500"},
     {},
     {},
     true},
    {"ports",
     {"id INTEGER KEY", "config_id INTEGER NOT NULL", "port_type TEXT NOT NULL",
      "port_name TEXT DEFAULT 'NONE'", "baud_rate INTEGER", "data_bits INTEGER DEFAULT 8",
      "parity TEXT DEFAULT 'None'", "stop_bits TEXT DEFAULT '1'", "signal_mode TEXT DEFAULT 'None'",
      "flow_control TEXT DEFAULT 'None'"},
     {"config_id,port_type"},
     {"config_id->configuration(entry) CASCADE"},
     true},
    {"band_edges",
     {"mode_number TEXT NOT NULL KEY", "mode_name TEXT NOT NULL", "lower_limit INTEGER NOT NULL",
      "upper_limit INTEGER NOT NULL"},
     {},
     {},
     false},
    {"freq_list",
     {"entry_no INTEGER KEY", "lower_limit TEXT NOT NULL", "upper_limit TEXT NOT NULL",
      "modes TEXT NOT NULL", "band TEXT NOT NULL DEFAULT '0'", "int_lower_limit INTEGER",
      "band_no TEXT", "license INTEGER"},
     {},
     {},
     true},
    {"license_type", {"l_index INTEGER KEY", "license TEXT NOT NULL"}, {"license"}, {}, true},
    {"mode",
     {"number INTEGER", "mode_name TEXT NOT NULL KEY", "y_mode TEXT NOT NULL DEFAULT '0'",
      "show TEXT DEFAULT '0'", "mode_code TEXT DEFAULT '0'", "perm INTEGER NOT NULL"},
     {},
     {},
     false},
    {"preferred_freq",
     {"row_no INTEGER KEY", "band TEXT NOT NULL", "mode TEXT NOT NULL",
      "freq INTEGER NOT NULL DEFAULT 0", "cmd TEXT NOT NULL", "name TEXT"},
     {},
     {},
     true},
    {"pref_cmds",
     {"row_no INTEGER KEY", "pref_col INTEGER NOT NULL", "cmd TEXT NOT NULL"},
     {},
     {"pref_col->preferred_freq(row_no) CASCADE"},
     true},
    {"externals",
     {"row_no INTEGER KEY", "group_no INTEGER NOT NULL DEFAULT 0", "app TEXT",
      "group_name TEXT NOT NULL DEFAULT 'None'", "auto_start INTEGER DEFAULT 0",
      "config_no INTEGER NOT NULL"},
     {"group_no,config_no"},
     {},
     true},
    {"external_ports",
     {"id INTEGER KEY", "group_no INTEGER NOT NULL", "config_no INTEGER NOT NULL",
      "port_type TEXT NOT NULL", "port_name TEXT DEFAULT 'NONE'", "baud_rate INTEGER",
      "data_bits INTEGER DEFAULT 8", "parity TEXT DEFAULT 'None'", "stop_bits TEXT DEFAULT '1'",
      "signal_mode TEXT"},
     {"group_no,config_no,port_type"},
     {"group_no->externals(group_no) CASCADE", "config_no->externals(config_no) CASCADE"},
     true},
    {"external_apps",
     {"row INTEGER KEY", "group_no INTEGER NOT NULL", "app_name TEXT NOT NULL",
      "app_path TEXT NOT NULL", "wait_after_start INTEGER NOT NULL DEFAULT 0",
      "start_order INTEGER NOT NULL DEFAULT 0", "start_minimized INTEGER NOT NULL DEFAULT 0",
      "config_no INTEGER NOT NULL", "extern_no INTEGER"},
     {},
     {"group_no->externals(group_no) CASCADE", "config_no->externals(config_no) CASCADE"},
     true},
    {"ext_cmd_list",
     {"p_key INTEGER KEY", "ext_number INTEGER NOT NULL DEFAULT -1", "number INTEGER",
      "radio_cmd TEXT"},
     {},
     {},
     true},
    {"scan",
     {"row INTEGER KEY", "name TEXT NOT NULL", "freq1 INTEGER NOT NULL", "freq2 INTEGER NOT NULL",
      "is_vfo_a INTEGER NOT NULL", "is_scan_up INTEGER NOT NULL", "mode TEXT NOT NULL",
      "step INTEGER NOT NULL", "rate REAL NOT NULL", "s_min INTEGER NOT NULL"},
     {"name"},
     {},
     true},
    {"morse", {"character TEXT NOT NULL KEY", "units INTEGER NOT NULL"}, {}, {}, false},
};

std::vector<std::string> DeclaredColumns(const std::string& table) {
    std::vector<std::string> columns;
    for (const auto& row :
         core::ConfigStore::Instance().Query("PRAGMA table_info(" + table + ")")) {
        std::string column = row.at("name") + " " + row.at("type");
        if (row.at("notnull") == "1") {
            column += " NOT NULL";
        }
        if (!row.at("dflt_value").empty()) {
            column += " DEFAULT " + row.at("dflt_value");
        }
        if (row.at("pk") != "0") {
            column += " KEY";
        }
        columns.push_back(column);
    }
    return columns;
}

// Lists the UNIQUE constraints of a table as comma-joined column lists, for example
// "config_id,port_type" for ports.
std::vector<std::string> UniqueKeys(const std::string& table) {
    auto& db = core::ConfigStore::Instance();
    std::vector<std::string> keys;
    for (const auto& index : db.Query("PRAGMA index_list(" + table + ")")) {
        // Origin "u" marks an index SQLite made for a UNIQUE constraint; indexes from CREATE INDEX
        // ("c") and from primary keys ("pk") are skipped.
        if (index.at("origin") != "u") {
            continue;
        }
        std::string key;
        for (const auto& column : db.Query("PRAGMA index_info(" + index.at("name") + ")")) {
            // Columns are joined in the order index_info reports them, without a leading comma.
            key += (key.empty() ? "" : ",") + column.at("name");
        }
        keys.push_back(key);
    }
    // Sorting makes the comparison independent of the order in which index_list reports the
    // indexes.
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::vector<std::string> ForeignKeys(const std::string& table) {
    std::vector<std::string> keys;
    for (const auto& row :
         core::ConfigStore::Instance().Query("PRAGMA foreign_key_list(" + table + ")")) {
        keys.push_back(row.at("from") + "->" + row.at("table") + "(" + row.at("to") + ") " +
                       row.at("on_delete"));
    }
    return keys;
}

TEST_F(store, NewFileGetsEveryTableAsDeclared) {
    ASSERT_TRUE(Store().Open(dbPath));

    // sqlite_sequence is left out because SQLite creates it itself for the AUTOINCREMENT tables,
    // not the schema script.
    std::vector<std::string> expectedNames;
    for (const auto& table : kTables) {
        expectedNames.push_back(table.name);
    }
    // The schema script creates the tables in this order.
    EXPECT_EQ(Rows("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                   "name <> 'sqlite_sequence' ORDER BY rowid",
                   {"name"}),
              expectedNames);

    for (const auto& table : kTables) {
        // Labels every failure below with the table it belongs to.
        SCOPED_TRACE(table.name);
        EXPECT_EQ(DeclaredColumns(table.name), table.columns);
        EXPECT_EQ(UniqueKeys(table.name), table.uniqueKeys);
        EXPECT_EQ(ForeignKeys(table.name), table.foreignKeys);
        const std::string sql =
            Scalar("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?", {table.name});
        // AUTOINCREMENT is read from the CREATE text; a plain search is enough because no column
        // or table name contains that word.
        EXPECT_EQ(sql.find("AUTOINCREMENT") != std::string::npos, table.autoincrement);
    }
}

TEST_F(store, NewFileGetsTheDefaultRowCounts) {
    ASSERT_TRUE(Store().Open(dbPath));
    // A new file gets exactly one configuration row, entry 1, and Open makes it the current entry.
    EXPECT_EQ(Store().currentEntry, 1);
    EXPECT_FALSE(Store().IsEmpty());
    EXPECT_EQ(Store().GetMaxEntry(), 1);
    // The column default for license is NULL, and GetConfig would then give "unset"; reading "0"
    // shows that the default row writes the licence class explicitly.
    EXPECT_EQ(Store().GetConfig("license", "unset"), "0");

    // Counts are compared as text, because Count returns a string. The 61 segments split as
    // 18+18+18+7 by class (checked below), and the 37 Morse rows are 26 letters, 10 digits and
    // "/".
    const std::map<std::string, std::string> expected = {
        {"configuration", "1"},  {"ports", "5"},         {"band_edges", "15"},
        {"freq_list", "61"},     {"license_type", "4"},  {"mode", "18"},
        {"preferred_freq", "0"}, {"pref_cmds", "0"},     {"externals", "1"},
        {"external_ports", "0"}, {"external_apps", "0"}, {"ext_cmd_list", "0"},
        {"scan", "0"},           {"morse", "37"},
    };
    for (const auto& [table, count] : expected) {
        EXPECT_EQ(Count(table), count) << table;
    }
    // The single configuration row holds entry 1, which matches currentEntry above.
    EXPECT_EQ(Scalar("SELECT entry FROM configuration"), "1");
}

TEST_F(store, DefaultConfigurationPortsAndGroup) {
    ASSERT_TRUE(Store().Open(dbPath));

    // Configuration columns the program reads keep their declared defaults.
    EXPECT_EQ(Store().GetConfig("radio_com_host", "x"), "localhost");
    EXPECT_EQ(Store().GetConfig("radio_com_port", "x"), "4532");
    EXPECT_EQ(Store().GetConfig("tune_power", "x"), "10");
    EXPECT_EQ(Store().GetConfig("contour_center", "x"), "1500");
    EXPECT_EQ(Store().GetConfig("version", "x"), "2.0.0");

    // Rows joins the chosen columns with '|' and shows NULL as an empty field, which is why ptt
    // and cw have nothing between "NONE|" and "|8".
    EXPECT_EQ(Rows("SELECT * FROM ports ORDER BY id",
                   {"config_id", "port_type", "port_name", "baud_rate", "data_bits", "parity",
                    "stop_bits", "signal_mode", "flow_control"}),
              (std::vector<std::string>{
                  "1|cat|NONE|38400|8|None|1|None|None",
                  "1|ptt|NONE||8|None|1|DTR|None",
                  "1|cw|NONE||8|None|1|DTR|None",
                  "1|winkey|NONE|1200|8|None|2|DTR|None",
                  "1|fsk|NONE|45|5|None|1.5|None|None",
              }));
    EXPECT_EQ(Count("ports WHERE baud_rate IS NULL"), "2");  // NULL, not the text "NULL"

    // Licence classes 0 to 3 line up with the license numbers used in configuration and freq_list.
    EXPECT_EQ(Rows("SELECT * FROM license_type ORDER BY l_index", {"l_index", "license"}),
              (std::vector<std::string>{"0|US:Extra", "1|US:Advanced", "2|US:General",
                                        "3|US:Technician"}));
    // One "Default" group with group_no -1 belongs to entry 1.
    EXPECT_EQ(Rows("SELECT * FROM externals",
                   {"group_no", "app", "group_name", "auto_start", "config_no"}),
              (std::vector<std::string>{"-1|Default|Default|0|1"}));
}

TEST_F(store, DefaultModesAndBandEdges) {
    ASSERT_TRUE(Store().Open(dbPath));
    const std::vector<std::string> modeColumns = {"number", "mode_name", "y_mode",
                                                  "show",   "mode_code", "perm"};
    // Of the 18 modes, 15 are radio modes with perm 1; SSB, CW and FT8 have perm 0 and show 1.
    const auto modes = Rows("SELECT * FROM mode ORDER BY number", modeColumns);
    ASSERT_EQ(modes.size(), 18U);
    EXPECT_EQ(modes[0], "1|LSB|1|0|1|1");
    EXPECT_EQ(modes[9], "10|DATA-FM|A|0|A|1");
    EXPECT_EQ(modes[14], "15|DATA-FM-N|F|0|F|1");
    EXPECT_EQ(modes[15], "16|SSB|12|1|0|0");
    EXPECT_EQ(modes[16], "17|CW|37|1|0|0");
    EXPECT_EQ(modes[17], "18|FT8|C|1|C|0");
    // The fifteen radio modes stand for their own one-character code.
    EXPECT_EQ(Count("mode WHERE perm = 1 AND show = '0' AND y_mode = mode_code"), "15");

    // mode_number is TEXT, so ORDER BY sorts by text: "1" to "9" and then "A" to "F". That only
    // works because every code is a single character.
    const auto edges = Rows("SELECT * FROM band_edges ORDER BY mode_number",
                            {"mode_number", "mode_name", "lower_limit", "upper_limit"});
    EXPECT_EQ(edges, (std::vector<std::string>{
                         "1|LSB|3000|0", "2|USB|0|3000", "3|CW-U|0|500", "4|FM|12500|12500",
                         "5|AM|3000|3000", "6|RTTY-L|0|3000", "7|CW-L|500|0", "8|DATA-L|3000|0",
                         "9|RTTY-U|1000|1000", "A|DATA-FM|3000|3000", "B|FM-N|6025|6025",
                         "C|DATA-U|0|3000", "D|AM-N|2000|2000", "E|PSK|1000|1000",
                         "F|DATA-FM-N|1500|1500"}));
    // Mode numbers of the edges are the mode codes of the radio modes.
    EXPECT_EQ(Count("band_edges JOIN mode ON mode.mode_code = band_edges.mode_number AND "
                    "mode.mode_name = band_edges.mode_name AND mode.perm = 1"),
              "15");
}

TEST_F(store, DefaultBandSegments) {
    ASSERT_TRUE(Store().Open(dbPath));
    // Classes 0 to 2 get 18 segments each and class 3 gets 7, for the 61 rows counted earlier.
    EXPECT_EQ(Rows("SELECT license, COUNT(*) AS n FROM freq_list GROUP BY license ORDER BY license",
                   {"license", "n"}),
              (std::vector<std::string>{"0|18", "1|18", "2|18", "3|7"}));

    // Inserted class by class, each in band order.
    const auto order = Rows("SELECT license, int_lower_limit FROM freq_list ORDER BY entry_no",
                            {"license", "int_lower_limit"});
    // Each row such as "0|1800000" is split at the first '|' and both parts are parsed as numbers.
    // Comparing as text would put 14,000,000 before 3,500,000.
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end(), [](const auto& a, const auto& b) {
        const auto key = [](const std::string& row) {
            const auto bar = row.find('|');
            return std::make_pair(std::stoi(row.substr(0, bar)), std::stoll(row.substr(bar + 1)));
        };
        return key(a) < key(b);
    }));

    // Every row: the number column matches its text, is stored as a number, and the segment
    // is not empty.
    EXPECT_EQ(Count("freq_list WHERE typeof(int_lower_limit) <> 'integer' OR "
                    "int_lower_limit <> CAST(REPLACE(lower_limit, ',', '') AS INTEGER) OR "
                    "CAST(REPLACE(upper_limit, ',', '') AS INTEGER) <= int_lower_limit"),
              "0");
    // The two 6 m slots of each class have neither band nor band number.
    EXPECT_EQ(Count("freq_list WHERE band_no IS NULL"), "8");
    // 8 is two 6 m rows for each of the four classes; the 50,000,000 threshold confirms that the
    // rows without a band number are exactly those.
    EXPECT_EQ(Count("freq_list WHERE band = '0' AND band_no IS NULL AND "
                    "int_lower_limit >= 50000000"),
              "8");

    const std::vector<std::string> columns = {"lower_limit", "upper_limit", "modes", "band",
                                              "band_no"};
    // Returns the one matching row, or "<n rows>", so a missing or duplicated segment shows up in
    // the failure message. Class 3 has no 1,800,000 segment, so it gives "<0 rows>".
    const auto segment = [&](const std::string& license, const std::string& lower) {
        const auto rows = Rows("SELECT * FROM freq_list WHERE license = ? AND lower_limit = ?",
                               columns, {license, lower});
        return rows.size() == 1 ? rows.front() : "<" + std::to_string(rows.size()) + " rows>";
    };
    EXPECT_EQ(segment("0", "1,800,000"), "1,800,000|2,000,000|1273C65E|160|00");
    EXPECT_EQ(segment("0", "14,150,000"), "14,150,000|14,350,000|12735D|20|05");
    EXPECT_EQ(segment("0", "28,300,000"), "28,300,000|29,700,000|1273B5|10|09");
    EXPECT_EQ(segment("1", "3,700,000"), "3,700,000|4,000,000|12735|80|01");
    EXPECT_EQ(segment("1", "14,175,000"), "14,175,000|14,350,000|12735|20|05");
    EXPECT_EQ(segment("2", "7,175,000"), "7,175,000|7,300,000|12735|40|03");
    EXPECT_EQ(segment("2", "21,275,000"), "21,275,000|21,450,000|12735|15|07");
    EXPECT_EQ(segment("3", "3,525,000"), "3,525,000|3,600,000|73|80|01");
    EXPECT_EQ(segment("3", "28,300,000"), "28,300,000|28,500,000|1273|10|09");
    // The 6 m row has band '0', and its NULL band_no shows as an empty last field.
    EXPECT_EQ(segment("3", "50,100,000"), "50,100,000|54,000,000|12738C6945E|0|");
    EXPECT_EQ(segment("3", "1,800,000"), "<0 rows>");
}

TEST_F(store, DefaultMorseLengthsCountDotUnits) {
    // International Morse code; a dot is one unit, a dash three, one unit between elements.
    const std::map<std::string, std::string> patterns = {
        {"A", ".-"},    {"B", "-..."},  {"C", "-.-."},  {"D", "-.."},   {"E", "."},
        {"F", "..-."},  {"G", "--."},   {"H", "...."},  {"I", ".."},    {"J", ".---"},
        {"K", "-.-"},   {"L", ".-.."},  {"M", "--"},    {"N", "-."},    {"O", "---"},
        {"P", ".--."},  {"Q", "--.-"},  {"R", ".-."},   {"S", "..."},   {"T", "-"},
        {"U", "..-"},   {"V", "...-"},  {"W", ".--"},   {"X", "-..-"},  {"Y", "-.--"},
        {"Z", "--.."},  {"0", "-----"}, {"1", ".----"}, {"2", "..---"}, {"3", "...--"},
        {"4", "....-"}, {"5", "....."}, {"6", "-...."}, {"7", "--..."}, {"8", "---.."},
        {"9", "----."}, {"/", "-..-."},
    };
    ASSERT_TRUE(Store().Open(dbPath));
    std::map<std::string, std::string> stored;
    for (const auto& row : Store().Query("SELECT character, units FROM morse")) {
        stored[row.at("character")] = row.at("units");
    }
    std::map<std::string, std::string> expected;
    for (const auto& [character, pattern] : patterns) {
        // A pattern of n elements has n-1 one-unit gaps, and each element adds 1 or 3. For "C"
        // ("-.-."), that is 3 gaps plus 3+1+3+1, which makes 11.
        int units = static_cast<int>(pattern.size()) - 1;
        for (char element : pattern) {
            units += element == '.' ? 1 : 3;
        }
        expected[character] = std::to_string(units);
    }
    EXPECT_EQ(stored, expected);
    // Inserted A to Z, 0 to 9, then "/".
    const auto order = Rows("SELECT character FROM morse ORDER BY rowid", {"character"});
    ASSERT_EQ(order.size(), 37U);
    EXPECT_EQ(order.front(), "A");
    EXPECT_EQ(order[25], "Z");
    EXPECT_EQ(order[26], "0");
    EXPECT_EQ(order.back(), "/");
}

TEST_F(store, ReopeningWritesNoDefaultsAndTakesTheNewestEntry) {
    ASSERT_TRUE(Store().Open(dbPath));
    // Two more rows get entries 2 and 3.
    ASSERT_TRUE(Store().Execute("INSERT INTO configuration DEFAULT VALUES"));
    ASSERT_TRUE(Store().Execute("INSERT INTO configuration DEFAULT VALUES"));
    ASSERT_TRUE(Store().Execute("DELETE FROM mode WHERE mode_name = ?", {"FT8"}));
    Store().Close();

    // Resetting currentEntry shows that Open reads the entry from the file rather than keeping the
    // earlier value.
    Store().currentEntry = 1;
    ASSERT_TRUE(Store().Open(dbPath));
    // Open takes the highest existing entry.
    EXPECT_EQ(Store().currentEntry, 3);
    EXPECT_EQ(Store().GetMaxEntry(), 3);
    EXPECT_EQ(Count("configuration"), "3");
    EXPECT_EQ(Count("ports"), "5");
    // 17 modes remain: since configuration rows exist, reopening writes no defaults, so the
    // deleted FT8 is not restored.
    EXPECT_EQ(Count("mode"), "17");
    EXPECT_EQ(Count("freq_list"), "61");
    EXPECT_EQ(Count("externals"), "1");
}

// The shared tables keep what the user made of them when the configuration rows are gone; the
// new entry gets its own ports, licence class and "Default" group.
TEST_F(store, EmptyConfigurationBesideFilledTablesGetsANewEntryOnly) {
    ASSERT_TRUE(Store().Open(dbPath));
    // These edits to shared tables must survive the reopen below.
    ASSERT_TRUE(Store().Execute("UPDATE mode SET show = '1' WHERE mode_name = 'LSB'"));
    // Removing the 7 class 3 segments and adding one leaves 61 - 7 + 1 = 55 rows, as checked at
    // the end.
    ASSERT_TRUE(Store().Execute("DELETE FROM freq_list WHERE license = 3"));
    ASSERT_TRUE(Store().Execute(
        "INSERT INTO freq_list (lower_limit, upper_limit, modes, int_lower_limit, license) "
        "VALUES (?, ?, ?, ?, ?)",
        {"5,351,500", "5,366,500", "73C", "5351500", "0"}));
    ASSERT_TRUE(
        Store().Execute("UPDATE license_type SET license = ? WHERE l_index = 2", {"DL:Class E"}));
    ASSERT_TRUE(Store().Execute("DELETE FROM configuration"));
    // Deleting the configuration rows removes all ports through the ON DELETE CASCADE on
    // config_id.
    EXPECT_EQ(Count("ports"), "0");  // cascade
    Store().Close();

    Store().currentEntry = 1;
    ASSERT_TRUE(Store().Open(dbPath));
    // AUTOINCREMENT never hands out entry 1 again.
    EXPECT_EQ(Store().currentEntry, 2);
    EXPECT_EQ(Rows("SELECT entry, license FROM configuration", {"entry", "license"}),
              (std::vector<std::string>{"2|0"}));
    // The new entry gets its five default ports again.
    EXPECT_EQ(Count("ports WHERE config_id = 2"), "5");
    EXPECT_EQ(Count("ports"), "5");
    // externals has no foreign key to configuration, so the old group for entry 1 stays beside the
    // new one for entry 2.
    EXPECT_EQ(Rows("SELECT group_no, config_no FROM externals ORDER BY config_no",
                   {"group_no", "config_no"}),
              (std::vector<std::string>{"-1|1", "-1|2"}));

    EXPECT_EQ(Count("license_type"), "4");
    EXPECT_EQ(Scalar("SELECT license FROM license_type WHERE l_index = 2"), "DL:Class E");
    EXPECT_EQ(Count("mode"), "18");
    EXPECT_EQ(Scalar("SELECT show FROM mode WHERE mode_name = 'LSB'"), "1");
    EXPECT_EQ(Count("band_edges"), "15");
    EXPECT_EQ(Count("morse"), "37");
    // The edited band plan stays as it was: no second copy of the default segments.
    EXPECT_EQ(Count("freq_list"), "55");
    EXPECT_EQ(Count("freq_list WHERE license = 3"), "0");
    EXPECT_EQ(Count("freq_list WHERE lower_limit = '5,351,500'"), "1");
}

// Unlike the test above, here both configuration and freq_list are empty, and Open then writes all
// 61 default segments again.
TEST_F(store, EmptyConfigurationAndEmptyBandPlanGetTheDefaultSegments) {
    ASSERT_TRUE(Store().Open(dbPath));
    ASSERT_TRUE(Store().Execute("DELETE FROM configuration"));
    ASSERT_TRUE(Store().Execute("DELETE FROM freq_list"));
    Store().Close();
    ASSERT_TRUE(Store().Open(dbPath));
    EXPECT_EQ(Count("freq_list"), "61");
}

}  // namespace
}  // namespace core_tests
