// The access layer of the configuration store and how it fails.
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/store_fixture.h"

namespace core_tests {
namespace {

using store = testsupport::StoreFixture;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

// Each foreign key with ON DELETE CASCADE removes its children, and a child with no parent is
// refused.
TEST_F(store, CascadesFollowTheirParentRows) {
    ASSERT_TRUE(Store().Open(dbPath));
    // A second entry whose port must survive the deletion of entry 1.
    ASSERT_TRUE(Store().Execute("INSERT INTO configuration DEFAULT VALUES"));
    ASSERT_TRUE(
        Store().Execute("INSERT INTO ports (config_id, port_type) VALUES (?, ?)", {"2", "cat"}));
    ASSERT_TRUE(Store().Execute(
        "INSERT INTO preferred_freq (band, mode, freq, cmd, name) VALUES (?, ?, ?, ?, ?)",
        {"20", "2", "14200000", "FA014200000", "SSB net"}));
    // MAX(row_no) is the preset just inserted, and its commands point to it.
    const std::string preset = Scalar("SELECT MAX(row_no) FROM preferred_freq");
    for (const char* cmd : {"MD02", "SH0000", "NB00"}) {
        ASSERT_TRUE(
            Store().Execute("INSERT INTO pref_cmds (pref_col, cmd) VALUES (?, ?)", {preset, cmd}));
    }
    // Group 3 of entry 1 becomes the parent of the external_ports and external_apps rows that
    // follow, through their group_no and config_no keys.
    ASSERT_TRUE(
        Store().Execute("INSERT INTO externals (group_no, group_name, config_no) VALUES (?, ?, ?)",
                        {"3", "FT8", "1"}));
    ASSERT_TRUE(Store().Execute(
        "INSERT INTO external_ports (group_no, config_no, port_type) VALUES (?, ?, ?)",
        {"3", "1", "cat"}));
    ASSERT_TRUE(Store().Execute(
        "INSERT INTO external_apps (group_no, app_name, app_path, config_no) VALUES (?, ?, ?, ?)",
        {"3", "WSJT-X", "C:\\WSJT\\wsjtx.exe", "1"}));
    // A child without its parent row is refused.
    EXPECT_FALSE(
        Store().Execute("INSERT INTO pref_cmds (pref_col, cmd) VALUES (?, ?)", {"999", "MD01"}));
    Store().Close();

    // The pragma that makes the cascades work belongs to each new connection.
    ASSERT_TRUE(Store().Open(dbPath));
    // Entry 1's five default ports go with it, while entry 2's single port stays.
    ASSERT_TRUE(Store().Execute("DELETE FROM configuration WHERE entry = ?", {"1"}));
    EXPECT_EQ(Count("ports WHERE config_id = 1"), "0");
    EXPECT_EQ(Count("ports WHERE config_id = 2"), "1");

    ASSERT_TRUE(Store().Execute("DELETE FROM preferred_freq WHERE row_no = ?", {preset}));
    EXPECT_EQ(Count("pref_cmds"), "0");

    // external_ports and external_apps each reference externals on both group_no and config_no, so
    // deleting group 3 of entry 1 removes both children.
    ASSERT_TRUE(
        Store().Execute("DELETE FROM externals WHERE group_no = ? AND config_no = ?", {"3", "1"}));
    EXPECT_EQ(Count("external_ports"), "0");
    EXPECT_EQ(Count("external_apps"), "0");
    EXPECT_EQ(Count("externals"), "1");  // the "Default" group has no children and stays
}

TEST_F(store, GetConfigGivesTheDefaultForNothingToRead) {
    ASSERT_TRUE(Store().Open(dbPath));
    struct Case {
        const char* name;
        const char* setSql;  // run first, with the current entry as its one parameter
        const char* column;
        const char* expected;
    };
    // NULL, empty text and an unknown column all give the fallback rather than an error. A stored
    // number comes back as its text, "25".
    const Case cases[] = {
        {"stored value", "UPDATE configuration SET call_sign = 'DL1ABC' WHERE entry = ?",
         "call_sign", "DL1ABC"},
        {"NULL", "UPDATE configuration SET call_sign = NULL WHERE entry = ?", "call_sign",
         "fallback"},
        {"empty text", "UPDATE configuration SET call_sign = '' WHERE entry = ?", "call_sign",
         "fallback"},
        {"unknown column", nullptr, "no_such_column", "fallback"},
        {"number", "UPDATE configuration SET tune_power = 25 WHERE entry = ?", "tune_power", "25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.setSql != nullptr) {
            ASSERT_TRUE(Store().Execute(c.setSql, {"1"}));
        }
        EXPECT_EQ(Store().GetConfig(c.column, "fallback"), c.expected);
    }

    // An entry without a row reads defaults and writes nothing, which still counts as success.
    Store().currentEntry = 99;
    EXPECT_EQ(Store().GetConfig("radio_com_host", "fallback"), "fallback");
    // The UPDATE matches no row for entry 99, yet SetConfig still reports success.
    EXPECT_TRUE(Store().SetConfig("call_sign", "X"));
    EXPECT_EQ(Count("configuration WHERE call_sign = 'X'"), "0");
}

// Another program holds the file locked for a moment, as a backup or a sqlite3 shell does.
class BriefLock {
public:
    // Takes an exclusive lock on the file through a separate SQLite connection and returns while
    // still holding it; a thread commits after 300 ms and so releases the lock.
    explicit BriefLock(const std::string& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        release_ = std::thread([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        });
    }
    // The join must come before sqlite3_close, because the release thread still uses db_.
    ~BriefLock() {
        release_.join();
        sqlite3_close(db_);
    }
    BriefLock(const BriefLock&) = delete;
    BriefLock& operator=(const BriefLock&) = delete;

private:
    sqlite3* db_ = nullptr;
    std::thread release_;
};

// The store's calls must succeed while another connection holds the file for 300 ms, so a busy
// file has to be waited out rather than treated as a failure.
TEST_F(store, BrieflyLockedFileIsWaitedFor) {
    ASSERT_TRUE(Store().Open(dbPath));
    ASSERT_TRUE(Store().SetConfig("radio_com_port", "5000"));
    Store().Close();
    {
        BriefLock lock(dbPath);
        ASSERT_TRUE(Store().Open(dbPath));
        EXPECT_EQ(Store().GetConfig("radio_com_port", "4532"), "5000");
    }
    {
        BriefLock lock(dbPath);
        // This time the store is already open when the lock is taken, so the write itself has to
        // wait.
        EXPECT_TRUE(Store().SetConfig("call_sign", "DL1ABC"));
    }
    EXPECT_EQ(Store().GetConfig("call_sign", ""), "DL1ABC");
}

TEST_F(store, SetConfigBindsTheValue) {
    ASSERT_TRUE(Store().Open(dbPath));
    // Quotes and statement text stay literal when the value is bound. Mode still has 18 rows
    // afterwards, which shows no DROP ran.
    const std::string awkward = "O'Neil\"; DROP TABLE mode; --";
    EXPECT_TRUE(Store().SetConfig("call_sign", awkward));
    EXPECT_EQ(Store().GetConfig("call_sign", ""), awkward);
    EXPECT_EQ(Count("mode"), "18");
    // Unlike GetConfig, which falls back on an unknown column, SetConfig reports it as a failure.
    EXPECT_FALSE(Store().SetConfig("no_such_column", "1"));
}

TEST_F(store, SavePortUpdatesOnlyTheGivenColumns) {
    ASSERT_TRUE(Store().Open(dbPath));
    ASSERT_TRUE(Store().SavePort("cat", {{"port_name", "/dev/ttyUSB0"}, {"baud_rate", "9600"}}));
    // GetPort's row has exactly these six keys; id, config_id, port_type and flow_control are not
    // in it.
    EXPECT_EQ(Store().GetPort("cat"), (core::ConfigRow{{"baud_rate", "9600"},
                                                       {"data_bits", "8"},
                                                       {"parity", "None"},
                                                       {"port_name", "/dev/ttyUSB0"},
                                                       {"signal_mode", "None"},
                                                       {"stop_bits", "1"}}));
    // Still five rows: the existing cat row was updated in place, not inserted again.
    EXPECT_EQ(Count("ports"), "5");
    // The other ports are untouched.
    EXPECT_EQ(Store().GetPort("winkey").at("baud_rate"), "1200");
}

TEST_F(store, SavePortInsertsAMissingRow) {
    ASSERT_TRUE(Store().Open(dbPath));
    ASSERT_TRUE(Store().Execute("DELETE FROM ports WHERE port_type = 'cw'"));
    EXPECT_TRUE(Store().GetPort("cw").empty());

    // Columns not given take the table defaults (data_bits 8, parity None, stop_bits 1,
    // flow_control None, baud_rate NULL), and config_id comes from currentEntry 1.
    ASSERT_TRUE(Store().SavePort("cw", {{"port_name", "COM7"}, {"signal_mode", "RTS"}}));
    EXPECT_EQ(Rows("SELECT * FROM ports WHERE port_type = 'cw'",
                   {"config_id", "port_name", "baud_rate", "data_bits", "parity", "stop_bits",
                    "signal_mode", "flow_control"}),
              (std::vector<std::string>{"1|COM7||8|None|1|RTS|None"}));

    // Saving again updates the row just made instead of adding another.
    ASSERT_TRUE(Store().SavePort("cw", {{"signal_mode", "DTR"}}));
    EXPECT_EQ(Count("ports WHERE port_type = 'cw'"), "1");
    EXPECT_EQ(Store().GetPort("cw").at("signal_mode"), "DTR");
    EXPECT_EQ(Store().GetPort("cw").at("port_name"), "COM7");
}

TEST_F(store, SavePortFailures) {
    ASSERT_TRUE(Store().Open(dbPath));
    // Neither statement knows the column.
    EXPECT_FALSE(Store().SavePort("cat", {{"no_such_column", "1"}}));
    // A port row needs its configuration row.
    Store().currentEntry = 42;
    // No configuration row 42 exists, so the foreign key on config_id refuses the insert.
    EXPECT_FALSE(Store().SavePort("cat", {{"port_name", "COM1"}}));
    EXPECT_EQ(Count("ports"), "5");
    EXPECT_TRUE(Store().GetPort("cat").empty());
}

TEST_F(store, QueryRowsAndTheirNames) {
    ASSERT_TRUE(Store().Open(dbPath));
    // When two columns share a name, the later value wins ('x' over NULL). NULL reads as empty
    // text.
    EXPECT_EQ(Store().Query("SELECT NULL AS a, 1 AS b, 'x' AS a"),
              (std::vector<core::ConfigRow>{{{"a", "x"}, {"b", "1"}}}));
    EXPECT_EQ(Store().Query("SELECT NULL AS a"), (std::vector<core::ConfigRow>{{{"a", ""}}}));
    // Unaliased columns are named by their expression text, such as "COUNT(*)".
    EXPECT_EQ(Store().Query("SELECT COUNT(*), MAX(entry) FROM configuration"),
              (std::vector<core::ConfigRow>{{{"COUNT(*)", "1"}, {"MAX(entry)", "1"}}}));
    // An embedded NUL survives both binding and reading; the string is 3 bytes long.
    EXPECT_EQ(Store().Query("SELECT ? AS v", {std::string("a\0b", 3)}).front().at("v"),
              std::string("a\0b", 3));
    // An error and empty SQL both give an empty list, which cannot be told from a query with no
    // rows; TryQuery makes that difference visible.
    EXPECT_TRUE(Store().Query("SELECT * FROM no_such_table").empty());
    EXPECT_TRUE(Store().Query("").empty());
}

TEST_F(store, QueryKeepsTheRowsReadBeforeAStepError) {
    ASSERT_TRUE(Store().Open(dbPath));
    ASSERT_TRUE(Store().Execute("CREATE TABLE numbers (n INTEGER)"));
    for (const char* n : {"1", "2", "3", "4", "5"}) {
        ASSERT_TRUE(Store().Execute("INSERT INTO numbers (n) VALUES (?)", {n}));
    }
    // abs() of the smallest 64-bit integer fails while stepping, at the fourth row.
    const auto rows = Rows(
        "SELECT CASE WHEN n < 4 THEN n ELSE abs(n - n - 9223372036854775807 - 1) END AS v "
        "FROM numbers",
        {"v"});
    EXPECT_EQ(rows, (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(store, TryQueryTellsAFailedReadFromAnEmptyOne) {
    ASSERT_TRUE(Store().Open(dbPath));
    ASSERT_TRUE(Store().Execute("CREATE TABLE numbers (n INTEGER)"));
    for (const char* n : {"1", "2", "3", "4", "5"}) {
        ASSERT_TRUE(Store().Execute("INSERT INTO numbers (n) VALUES (?)", {n}));
    }
    struct Case {
        const char* sql;
        std::optional<std::vector<std::string>> values;  // of column n; nothing for a failure
    };
    // A query with no rows gives an engaged empty list. Failures give nullopt, and a step error
    // midway gives no partial rows, unlike Query.
    const Case cases[] = {
        {"SELECT n FROM numbers WHERE n < 3", std::vector<std::string>{"1", "2"}},
        {"SELECT n FROM numbers WHERE n > 9", std::vector<std::string>{}},
        {"SELECT n FROM no_such_table", std::nullopt},
        {"", std::nullopt},
        // abs() of the smallest 64-bit integer fails while stepping, at the fourth row.
        {"SELECT CASE WHEN n < 4 THEN n ELSE abs(n - n - 9223372036854775807 - 1) END AS n "
         "FROM numbers",
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const auto rows = Store().TryQuery(c.sql);
        ASSERT_EQ(rows.has_value(), c.values.has_value());
        if (rows) {
            std::vector<std::string> values;
            for (const core::ConfigRow& row : *rows) {
                values.push_back(row.at("n"));
            }
            EXPECT_EQ(values, *c.values);
        }
    }
    ASSERT_TRUE(Store().TryGetPort("cat"));
    EXPECT_EQ(Store().TryGetPort("cat")->at("baud_rate"), "38400");
    // An unknown port type is a successful read with an empty row; only a failed read, as after
    // Close, gives nullopt.
    EXPECT_EQ(Store().TryGetPort("no such type"), core::ConfigRow());

    Store().Close();
    EXPECT_EQ(Store().TryQuery("SELECT 1"), std::nullopt);
    EXPECT_EQ(Store().TryGetPort("cat"), std::nullopt);
}

TEST_F(store, ExecuteRunsOneStatementToItsEnd) {
    ASSERT_TRUE(Store().Open(dbPath));
    // Only the first statement of a text runs.
    EXPECT_TRUE(Store().Execute("DELETE FROM ext_cmd_list; DROP TABLE mode"));
    // Query also runs only the first statement; mode still has 18 rows afterwards, so neither DROP
    // ran.
    EXPECT_EQ(Store().Query("SELECT 1 AS one; DROP TABLE mode").size(), 1U);
    EXPECT_EQ(Count("mode"), "18");

    // Execute fails on a statement that yields a row, since it must step to completion.
    EXPECT_FALSE(Store().Execute("SELECT entry FROM configuration"));  // yields a row
    EXPECT_FALSE(Store().Execute("INSERT INTO nowhere VALUES (1)"));
    // The new l_index 7 is free, but "US:Extra" collides with the default row through the UNIQUE
    // license constraint.
    EXPECT_FALSE(Store().Execute("INSERT INTO license_type (l_index, license) VALUES (?, ?)",
                                 {"7", "US:Extra"}));  // UNIQUE
    EXPECT_FALSE(Store().Execute(""));
    // A value without its placeholder is refused rather than dropped.
    EXPECT_FALSE(Store().Execute("INSERT INTO ext_cmd_list (number) VALUES (?)", {"1", "2"}));
    // The refused insert left no row behind.
    EXPECT_EQ(Count("ext_cmd_list"), "0");
    // Values keep their text; numeric text in a number column is stored as a number.
    EXPECT_TRUE(
        Store().Execute("INSERT INTO ext_cmd_list (ext_number, number, radio_cmd) "
                        "VALUES (?, ?, ?)",
                        {"2", "7", "EX0301010;"}));
    EXPECT_EQ(Rows("SELECT typeof(number) AS t, radio_cmd FROM ext_cmd_list", {"t", "radio_cmd"}),
              (std::vector<std::string>{"integer|EX0301010;"}));
}

TEST_F(store, TransactionStoresAllOrNothing) {
    ASSERT_TRUE(Store().Open(dbPath));
    using Transaction = core::ConfigStore::Transaction;
    // A preset and its commands: the commands name the row the first insert made.
    const auto addPreset = [](Transaction& t, const std::string& name) {
        return t.Execute("INSERT INTO preferred_freq (band, mode, cmd, name) VALUES (?, ?, ?, ?)",
                         {"20", "USB", "cmd", name}) &&
               t.Execute("INSERT INTO pref_cmds (pref_col, cmd) VALUES (?, 'MD02')",
                         {t.Query("SELECT last_insert_rowid() AS id").at(0).at("id")});
    };
    EXPECT_TRUE(Store().InTransaction([&](Transaction& t) { return addPreset(t, "kept"); }));
    EXPECT_EQ(Rows("SELECT name, pref_cmds.cmd AS c FROM preferred_freq JOIN pref_cmds "
                   "ON pref_col = preferred_freq.row_no",
                   {"name", "c"}),
              (std::vector<std::string>{"kept|MD02"}));

    // Work that gives up, a statement that fails, work that throws: nothing of it stays.
    EXPECT_FALSE(Store().InTransaction([&](Transaction& t) {
        addPreset(t, "given up");
        return false;
    }));
    EXPECT_FALSE(Store().InTransaction([&](Transaction& t) {
        return addPreset(t, "failed") && t.Execute("INSERT INTO nowhere VALUES (1)");
    }));
    EXPECT_FALSE(Store().InTransaction([&](Transaction& t) -> bool {
        addPreset(t, "thrown");
        throw std::runtime_error("x");
    }));
    // Only the "kept" preset and its single command remain.
    EXPECT_EQ(Count("preferred_freq"), "1");
    EXPECT_EQ(Count("pref_cmds"), "1");

    // The connection is left outside any transaction: a later statement is committed alone.
    EXPECT_TRUE(Store().Execute("UPDATE preferred_freq SET name = 'renamed'"));
    Store().Close();
    ASSERT_TRUE(Store().Open(dbPath));
    EXPECT_EQ(Scalar("SELECT name FROM preferred_freq"), "renamed");

    Store().Close();
    bool ran = false;
    // With no connection, InTransaction returns false without calling the work.
    EXPECT_FALSE(Store().InTransaction([&](Transaction&) { return ran = true; }));
    EXPECT_FALSE(ran);
}

TEST_F(store, StatementListTransactionKeepsAllOrNothing) {
    ASSERT_TRUE(Store().Open(dbPath));
    const auto insert = [](const char* number) {
        return core::SqlStatement{
            "INSERT INTO ext_cmd_list (ext_number, number, radio_cmd) VALUES (?, ?, ?)",
            {"3", number, std::string("EX") + number}};
    };
    EXPECT_TRUE(Store().ExecuteInTransaction({insert("0"), insert("1"), insert("2")}));
    EXPECT_EQ(Count("ext_cmd_list"), "3");

    // A failure anywhere leaves the table as it was.
    const std::vector<std::vector<core::SqlStatement>> failing = {
        {{"DELETE FROM ext_cmd_list", {}}, insert("5"), {"INSERT INTO nowhere VALUES (1)", {}}},
        {insert("6"), {"SELECT 1", {}}},  // yields a row
        {insert("7"), {"INSERT INTO ext_cmd_list (number) VALUES (?)", {"1", "2"}}},
    };
    for (const auto& statements : failing) {
        EXPECT_FALSE(Store().ExecuteInTransaction(statements)) << statements.back().sql;
        EXPECT_EQ(Rows("SELECT number FROM ext_cmd_list ORDER BY number", {"number"}),
                  (std::vector<std::string>{"0", "1", "2"}))
            << statements.back().sql;
    }
    // The connection is not left inside a transaction: what comes next is committed.
    EXPECT_TRUE(Store().ExecuteInTransaction({}));
    ASSERT_TRUE(Store().Execute("DELETE FROM ext_cmd_list WHERE number = 0"));
    Store().Close();
    ASSERT_TRUE(Store().Open(dbPath));
    // 3 - 1 = 2 after the reopen shows that the plain DELETE was committed.
    EXPECT_EQ(Count("ext_cmd_list"), "2");
}

// IsEmpty treats a missing table like an empty one, and GetMaxEntry then gives 1.
TEST_F(store, EmptyOrUnreadableConfigurationTable) {
    ASSERT_TRUE(Store().Open(dbPath));
    ASSERT_TRUE(Store().Execute("DELETE FROM configuration"));
    EXPECT_TRUE(Store().IsEmpty());
    EXPECT_EQ(Store().GetMaxEntry(), 1);
    ASSERT_TRUE(Store().Execute("DROP TABLE configuration"));
    EXPECT_TRUE(Store().IsEmpty());
    EXPECT_EQ(Store().GetMaxEntry(), 1);
}

TEST_F(store, EveryCallFailsQuietlyWithoutAConnection) {
    // Runs the same calls both on a store that never opened and on one that was opened and then
    // closed twice.
    for (bool openedBefore : {false, true}) {
        SCOPED_TRACE(openedBefore ? "after Close" : "never opened");
        if (openedBefore) {
            ASSERT_TRUE(Store().Open(dbPath));
            Store().Close();
            Store().Close();  // a second Close is harmless
        }
        EXPECT_FALSE(Store().Execute("CREATE TABLE t (x)"));
        EXPECT_TRUE(Store().Query("SELECT 1").empty());
        EXPECT_EQ(Store().GetConfig("license", "fallback"), "fallback");
        EXPECT_FALSE(Store().SetConfig("license", "1"));
        EXPECT_TRUE(Store().GetPort("cat").empty());
        EXPECT_FALSE(Store().SavePort("cat", {{"port_name", "COM1"}}));
        EXPECT_FALSE(Store().ExecuteInTransaction({}));
        EXPECT_TRUE(Store().IsEmpty());
        EXPECT_EQ(Store().GetMaxEntry(), 1);
    }
}

TEST_F(store, OpenRefusesWhatIsNotAUsableDatabaseFile) {
    const std::string junk =
        "This is a list of frequencies, not a database.\n" + std::string(2048, 'x');
    const auto notDatabase = folder.Path() / "notes.sqlite";
    WriteBytes(notDatabase, junk);
    const auto regularFile = folder.Path() / "plain.txt";
    WriteBytes(regularFile, "keep me");
    std::filesystem::create_directory(folder.Path() / "folder");

    struct Case {
        const char* name;
        std::string path;
    };
    const Case cases[] = {
        {"not a database", notDatabase.string()},
        {"parent missing", (folder.Path() / "missing" / "db.sqlite").string()},
        {"parent is a file", (regularFile / "db.sqlite").string()},
        {"a folder", (folder.Path() / "folder").string()},
        {"empty path", ""},
        {"NUL inside", dbPath + std::string(1, '\0') + "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an open store, so the checks after the failure show that the
        // earlier connection is gone too.
        ASSERT_TRUE(Store().Open(dbPath));
        Store().currentEntry = 1;
        EXPECT_FALSE(Store().Open(c.path));
        // The failed attempt leaves no connection behind, and the entry is left as it was.
        EXPECT_TRUE(Store().Query("SELECT 1").empty());
        EXPECT_EQ(Store().currentEntry, 1);
    }
    // A failed Open writes nothing: the junk file keeps its bytes, no missing parent folder is
    // created, and the folder stays a folder.
    EXPECT_EQ(ReadBytes(notDatabase), junk);
    EXPECT_EQ(ReadBytes(regularFile), "keep me");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "missing"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "folder"));

    // The good file still opens afterwards with its data.
    ASSERT_TRUE(Store().Open(dbPath));
    EXPECT_EQ(Count("mode"), "18");
}

}  // namespace
}  // namespace core_tests
